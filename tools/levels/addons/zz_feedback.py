"""What a level sounds like and the HUD's combo and bars, added to what the other addons wrote.

This module runs after every other addon (hence its name): the guns, bullets, zombies and the player come
from their own subsystems' addons and the HUD from the pick-ups addon, and their files are on disk when this
hook runs. Here they get their sound events (every one in assets/audio/events.json), each skin model the
player's health bar, and each level's HUD the kill-combo widget, the boss bar and the horde bar.
"""
import glob
import json
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets"))

GUN_SOUNDS = {"pistol": "Pistol", "shotgun": "Shotgun", "sniper": "Sniper", "grenadelauncher": "GrenadeLauncher",
              "rocketlauncher": "RocketLauncher", "foamdart": "Pistol", "harpoon": "Sniper"}
BLAST_SOUNDS = {"Grenade": "event:/SFX/Explosion", "Rocket": "event:/SFX/ExplosionBig"}
DEATH_SOUND = "event:/SFX/Zombie/Death"
EQUIP_SOUND = "event:/SFX/Weapons/Equip"

COMBO = "templates/ui/combo/KillCombo.json"
COMBO_ID = 1201
BOSS_BAR = 1300
HORDE_BAR = 1320


def read(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        return json.load(f)


def components(node, kind):
    found = [c for c in node.get("components", []) if c.get("type") == kind]
    for child in node.get("children", []):
        found += components(child, kind)
    return found


def set_fields(rel, kind, fields, write):
    """Adds the fields to every component of that kind in the file; False when the file has none."""
    if not os.path.exists(os.path.join(ASSETS, rel)):
        return False
    data = read(rel)
    found = components(data, kind)
    for c in found:
        c.setdefault("fields", {}).update(fields)
    if found:
        write(rel, data)
    return bool(found)


# ---- the HUD's bars ----

def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), cid=None):
    r = {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": 0.5, "y": 0.5}}}
    if cid is not None:
        r["id"] = cid
    return r


def image(rgb, alpha=1.0):
    return {"type": "Image", "fields": {"color": color(*rgb, alpha), "raycastTarget": False}}


def slider(name, sid, fid, rgb):
    return {"name": name, "components": [
        rect((0, 0), (1, 1)),
        {"type": "Slider", "id": sid, "fields": {"minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                                                 "fillRect": {"ref": fid}}}],
        "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1), cid=fid), image(rgb)]}]}


def bar(name, kind, b, rgb, caption=None):
    """A bar at the top of the screen in the level label's place: the lost part trails in white."""
    children = [
        {"name": "Track", "components": [rect((0.04, 0.12), (0.96, 0.52)), image((0.08, 0.08, 0.1))], "children": [
            slider("Damage", b + 2, b + 3, (0.95, 0.92, 0.85)),
            slider("Health", b + 4, b + 5, rgb)]},
        {"name": "Name", "components": [rect((0, 0.55), (1, 1)), {"type": "Text", "id": b + 6, "fields": {
            "text": caption or "", "fontSize": 32, "alignment": 4, "richText": True, "color": color(1, 0.92, 0.7),
            "raycastTarget": False}}]},
    ]
    return {"name": name, "id": b, "active": False, "components": [
        rect((0.5, 1), (0.5, 1), pos=(0, -86), size=(560, 100)), image((0.1, 0.1, 0.12), 0.85),
        {"type": kind, "id": b + 1, "fields": {"healthSlider": {"ref": b + 4}, "damageSlider": {"ref": b + 2},
                                               "offByDefault": False}}],
        "children": children}


def player_bar():
    """The player's own bar over its head, like the zombies' but always shown."""
    b = 9000
    return {"name": "HealthBar", "position": [0, 2.35, 0], "scale": [0.012, 0.012, 0.012], "components": [
        rect((0.5, 0.5), (0.5, 0.5), size=(110, 14)),
        {"type": "Canvas", "id": b, "fields": {"renderMode": 1}},
        {"type": "Animator", "id": b + 6, "fields": {"controller": PLAYER_BAR_CONTROLLER}},
        {"type": "HealthBarController", "id": b + 1, "fields": {
            "healthSlider": {"ref": b + 4}, "damageSlider": {"ref": b + 2}, "canvas": {"ref": b},
            "offByDefault": False, "anim": {"ref": b + 6}}},
        # Level with the screen whichever way the player turns.
        {"type": "CameraLookAt", "fields": {"hardCameraClamp": True}}],
        "children": [{"name": "Back", "components": [rect((0, 0), (1, 1)), image((0.08, 0.08, 0.08))]},
                     slider("Damage", b + 2, b + 3, (0.95, 0.92, 0.85)),
                     slider("Health", b + 4, b + 5, (0.3, 0.75, 1.0))]}


PLAYER_BAR_CONTROLLER = "data/anim/ui/PlayerHealthBar.json"
BAR_EXIT_LENGTH = 0.3


def player_bar_controller():
    """The bar's exit when the player dies or jumps into the exit: it folds away, then removes itself."""
    def clip(name, points, length, loop, events=()):
        curve = {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in points]}
        return {"name": name, "length": length, "loop": loop,
                "curves": [{"path": part, "property": prop, "curve": curve}
                           for part in ("Back", "Damage", "Health") for prop in (6, 7)],
                "events": [{"time": t, "function": f} for t, f in events]}
    return {"type": "AnimatorController", "fields": {
        "name": "PlayerHealthBar",
        "parameters": [{"name": "Active", "type": 2, "defaultBool": True}],
        "clips": [clip("shown", [(0, 1), (0.1, 1)], 0.1, True),
                  clip("exit", [(0, 1), (BAR_EXIT_LENGTH, 0)], BAR_EXIT_LENGTH, False,
                       events=[(BAR_EXIT_LENGTH - 0.02, "OnExitAnimationCompleted")])],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Shown", "states": [
            {"name": "Shown", "clip": "shown", "transitions": [
                {"destination": "Exit", "hasExitTime": False, "exitTime": 1, "duration": 0,
                 "conditions": [{"parameter": "Active", "mode": 1}]}]},
            {"name": "Exit", "clip": "exit", "transitions": []}]}]}}


def add_player_bar(rel, write):
    data = read(rel)
    gfx = components(data, "PlayerGFXController")
    if not gfx:
        return
    data["children"] = [c for c in data.get("children", []) if c.get("name") != "HealthBar"] + [player_bar()]
    gfx[0].setdefault("fields", {})["HealthBar"] = {"ref": 9001}
    write(rel, data)


def add_to_hud(scene):
    """The combo widget and the two bars in the level's HUD; False for a scene without a HUD."""
    for root in scene["objects"]:
        if root.get("name") != "Screens":
            continue
        for hud in root.get("children", []):
            controller = [c for c in hud.get("components", []) if c.get("type") == "InGameUICanvasController"]
            if not controller:
                continue
            children = [c for c in hud.setdefault("children", [])
                        if c.get("name") not in ("Boss Bar", "Horde Bar", "KillCombo")]
            children += [bar("Boss Bar", "HealthBarController", BOSS_BAR, (0.86, 0.22, 0.2)),
                         bar("Horde Bar", "HordeHealthTracker", HORDE_BAR, (0.95, 0.55, 0.2), "尸潮")]
            children.append({"template": COMBO, "id": COMBO_ID})
            hud["children"] = children
            fields = controller[0].setdefault("fields", {})
            fields.update({"bossHealthBar": {"ref": BOSS_BAR + 1}, "bossName": {"ref": BOSS_BAR + 6},
                           "hordeHealthBar": {"ref": HORDE_BAR + 1}})
            return True
    return False


def write_files(write):
    for path in sorted(glob.glob(os.path.join(ASSETS, "templates", "weapons", "*.json"))):
        name = os.path.basename(path)[:-5]
        kind = GUN_SOUNDS.get(name.split("_")[0])
        if kind:
            set_fields(os.path.relpath(path, ASSETS), "GunController",
                       {"hasSound": True, "shootingSoundEventReference": f"event:/SFX/Weapons/{kind}"}, write)
    for name, sound in BLAST_SOUNDS.items():
        set_fields(f"templates/weapons/projectiles/{name}.json", "BulletController",
                   {"explodeSoundEventReference": sound}, write)
    for path in sorted(glob.glob(os.path.join(ASSETS, "templates", "zombies", "*.json"))):
        set_fields(os.path.relpath(path, ASSETS), "EnemyHealthController",
                   {"playSoundOnDeath": True, "deathSoundReference": DEATH_SOUND}, write)
    set_fields("templates/player/Player.json", "PlayerWeaponManagementController",
               {"equipWeaponSoundEventReference": EQUIP_SOUND}, write)
    write(PLAYER_BAR_CONTROLLER, player_bar_controller())
    for path in sorted(glob.glob(os.path.join(ASSETS, "templates", "player", "skins", "*.json"))):
        add_player_bar(os.path.relpath(path, ASSETS), write)
    for path in sorted(glob.glob(os.path.join(ASSETS, "scenes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        if add_to_hud(scene):
            write(os.path.relpath(path, ASSETS), scene)
