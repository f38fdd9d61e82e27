"""Pick-ups, the level's entrance and exit, the HUD, the currency bar, the gift-overflow popup and the joystick.

The HUD and the two extra screens are nodes of the level's screen registry (see services.py); the rest are
templates of their own.
"""
import endscreens


CURRENCIES = ["Cash", "Gems", "Skulls", "BossSkulls", "SkullCoins", "Keys", "ADTickets",
              "HelmTickets", "ChestTickets", "MedsTickets", "FoodTickets", "ToolsTickets", "ShoesTickets"]
COIN_LOOK = {"Cash": (0.96, 0.77, 0.19), "Gems": (0.26, 0.71, 0.94), "Skulls": (0.94, 0.92, 0.88),
             "BossSkulls": (0.9, 0.3, 0.25), "SkullCoins": (0.79, 0.76, 0.69), "Keys": (0.85, 0.7, 0.3),
             "ADTickets": (0.69, 0.44, 0.94)}
RARITY_COLORS = [(0.85, 0.85, 0.85), (0.31, 1.0, 0.24), (0.24, 0.72, 1.0), (0.71, 0.24, 1.0),
                 (1.0, 0.53, 0.24), (1.0, 0.15, 0.15), (1.0, 0.85, 0.2)]
COIN_SOUND = {"Cash": "event:/SFX/Pickup/Coin", "Gems": "event:/SFX/Pickup/Gem", "Skulls": "event:/SFX/Pickup/Skull"}
BEAMS = ["CommonLoot", "UncommonLoot", "RareLoot", "EpicLoot", "LegendaryLoot", "AstralLoot"]
SPRITES = ["joystick_ring", "joystick_knob", "pip_past", "pip_current", "pip_future", "slot_frame", "slot_empty",
           "star", "weak", "dial", "slot_active", "slot_dim", "coin_cash", "coin_gem", "coin_skull", "coin_ticket",
           "coin_skullcoin", "panel", "button"]

JOYSTICK = "templates/ui/hud/PlayerMovementIndicatorCanvas.json"
MANHOLE = "templates/world/ManholeEntrance.json"
EXIT_HOLE = "templates/world/ExitHole.json"
SKULL = "templates/pickups/Skull.json"
ITEM_PICKUPS = {"WeaponDropLootPrefab": "templates/pickups/WeaponPickup.json",
                "ArmorDropLootPrefab": "templates/pickups/ArmorPickup.json",
                "LootDropLootPrefab": "templates/pickups/LootPickup.json",
                "CharmDropLootPrefab": "templates/pickups/CharmPickup.json"}

HUD_ID, OVERFLOW_ID, BAR_ID = 21, 19001, 19002
# The gift-overflow popup's rewarded-ad placement, as the ad layer and analytics hear it.
OVERFLOW_PLACEMENT = "GiftOverflow"


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def v2(x, y):
    return {"x": x, "y": y}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def ref(i):
    return {"ref": i}


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), cid=None):
    c = {"type": "RectTransform", "fields": {
        "anchorMin": v2(*amin), "anchorMax": v2(*amax), "anchoredPosition": v2(*pos), "sizeDelta": v2(*size),
        "pivot": v2(*pivot)}}
    if cid is not None:
        c["id"] = cid
    return c


def image(sprite=None, rgb=(1, 1, 1), a=1.0, raycast=False, cid=None, **extra):
    fields = {"color": color(*rgb, a), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    fields.update(extra)
    c = {"type": "Image", "fields": fields}
    if cid is not None:
        c["id"] = cid
    return c


def text(value, size, rgb=(1, 1, 1), align=4, cid=None):
    c = {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "richText": True,
                                   "wrap": False, "color": color(*rgb)}}
    if cid is not None:
        c["id"] = cid
    return c


def ui(name, components, children=None, oid=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if oid is not None:
        n["id"] = oid
    if not active:
        n["active"] = False
    return n


def mesh(name, shape, rgb, pos=(0, 0, 0), scale=(1, 1, 1), emission=None, alpha=1.0, oid=None, active=True,
         rotation=None):
    mat = {"color": color(*rgb, alpha)}
    if emission:
        mat["emission"] = color(*emission)
    if alpha < 1.0:
        mat["transparent"] = True
    n = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshFilter", "fields": {"mesh": shape}},
                        {"type": "MeshRenderer", "fields": {"material": mat}}]}
    if rotation:
        n["rotation"] = list(rotation)
    if oid is not None:
        n["id"] = oid
    if not active:
        n["active"] = False
    return n


def sprites_component():
    return {"type": "HudSprites", "fields": {"sprites": [
        {"name": s, "path": f"textures/hud/{s}.png"} for s in SPRITES]}}


# ---- pick-ups -------------------------------------------------------------------------------------------

def coin(key):
    rgb = COIN_LOOK.get(key, (0.6, 0.8, 0.95))
    return {"name": f"Coin {key}", "layer": 13, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.18}},
        {"type": "Rigidbody", "fields": {"mass": 0.2, "angularDrag": 0.6}},
        {"type": "CollectableCurrency", "fields": {"currency": f"data/currencies/{key}.json",
                                                   "collectSoundEventReference": COIN_SOUND.get(key, COIN_SOUND["Cash"])}}],
        "children": [mesh("Model", "Cylinder", rgb, scale=(0.34, 0.05, 0.34), emission=tuple(c * 0.25 for c in rgb))]}


def skull():
    return {"name": "Skull", "layer": 13, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.22}},
        {"type": "Rigidbody", "fields": {"mass": 0.3, "angularDrag": 0.8}},
        {"type": "CollectableSkull", "fields": {"currency": "data/currencies/Skulls.json",
                                                "collectSoundEventReference": "event:/SFX/Pickup/Skull"}}],
        "children": [mesh("Head", "Sphere", (0.94, 0.92, 0.86), scale=(0.4, 0.36, 0.4)),
                     mesh("Eye L", "Sphere", (0.1, 0.1, 0.1), pos=(-0.08, 0.03, 0.16), scale=(0.1, 0.1, 0.06)),
                     mesh("Eye R", "Sphere", (0.1, 0.1, 0.1), pos=(0.08, 0.03, 0.16), scale=(0.1, 0.1, 0.06))]}


def item_pickup(name, kind, holder_field, fields=None):
    displays = [mesh(f"Rarity {i}", "Cylinder", rgb, pos=(0, -0.28, 0), scale=(0.9, 0.02, 0.9),
                     emission=tuple(c * 0.6 for c in rgb), oid=20 + i, active=i == 0)
                for i, rgb in enumerate(RARITY_COLORS)]
    f = {"rb": ref(1), holder_field: ref(10), "collectSoundEventReference": "event:/SFX/Pickup/Loot", "lootBeamTransform": ref(11),
         "rarityDisplays": [ref(20 + i) for i in range(len(RARITY_COLORS))], "lootObject": ref(12)}
    f.update(fields or {})
    return {"name": name, "layer": 13, "components": [
        {"type": "BoxCollider", "fields": {"size": vec(0.7, 0.6, 0.7)}},
        {"type": "Rigidbody", "id": 1, "fields": {"mass": 0.6, "angularDrag": 2.0}},
        {"type": kind, "fields": f}],
        "children": [{"name": "Shown", "id": 12, "children": [
            {"name": "Holder", "id": 10},
            {"name": "Beam Point", "id": 11, "position": [0, -0.25, 0]}] + displays}]}


def beam(name, rgb):
    return {"name": name, "components": [], "children": [
        mesh("Beam", "Cylinder", rgb, pos=(0, 1.5, 0), scale=(0.18, 1.5, 0.18), emission=rgb, alpha=0.45),
        mesh("Glow", "Cylinder", rgb, pos=(0, 0.02, 0), scale=(0.8, 0.01, 0.8), emission=rgb, alpha=0.5)]}


def skull_aura():
    rgb = (0.75, 0.95, 1.0)
    return {"name": "SkullLoot", "components": [], "children": [
        mesh("Aura", "Cylinder", rgb, pos=(0, -0.2, 0), scale=(0.6, 0.01, 0.6), emission=rgb, alpha=0.5)]}


# ---- entrance and exit ------------------------------------------------------------------------------------

def bool_param(name):
    return {"name": name, "type": 2}


def scale_clip(name, path, points, length, loop):
    c = {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in points]}
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": path, "property": p, "curve": c} for p in (6, 8)]}


def two_state_controller(name, param, path, closed, opened):
    def tr(to, mode=None, exit_time=False):
        t = {"destination": to, "hasExitTime": exit_time, "exitTime": 1, "duration": 0, "conditions": []}
        if mode is not None:
            t["conditions"] = [{"parameter": param, "mode": mode}]
        return t
    return {"type": "AnimatorController", "fields": {
        "name": name, "parameters": [bool_param(p) for p in ([param] if param == "Open" else [param, "Open"])],
        "clips": [scale_clip("shut", path, [(0, closed), (0.1, closed)], 0.1, True),
                  scale_clip("opening", path, [(0, closed), (0.4, opened)], 0.4, False),
                  scale_clip("open", path, [(0, opened), (0.1, opened)], 0.1, True),
                  scale_clip("closing", path, [(0, opened), (0.3, closed)], 0.3, False)],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Shut", "states": [
            {"name": "Shut", "clip": "shut", "transitions": [tr("Opening", 0)]},
            {"name": "Opening", "clip": "opening", "transitions": [tr("Open", exit_time=True)]},
            {"name": "Open", "clip": "open", "transitions": [tr("Closing", 1)]},
            {"name": "Closing", "clip": "closing", "transitions": [tr("Shut", exit_time=True)]}]}]}}


def manhole():
    return {"name": "Manhole Entrance", "components": [
        {"type": "Animator", "id": 2, "fields": {"controller": "data/anim/world/Manhole.json"}},
        {"type": "ManholeEntranceController", "fields": {
            "HoleTransform": ref(3), "manholeAnimator": ref(2), "powerLevelSpawnerParent": ref(4)}}],
        "children": [mesh("Rim", "Cylinder", (0.25, 0.26, 0.28), pos=(0, 0.01, 0), scale=(1.8, 0.02, 1.8)),
                     mesh("Hole", "Cylinder", (0.02, 0.02, 0.03), pos=(0, 0.02, 0), scale=(1.5, 0.02, 1.5)),
                     mesh("Lid", "Cylinder", (0.42, 0.4, 0.36), pos=(0, 0.04, 0), scale=(0.0, 0.02, 0.0)),
                     {"name": "Hole Point", "id": 3, "position": [0, 0, 0]},
                     {"name": "Power Weapon Offer", "id": 4, "active": False, "position": [3, 0, 1],
                      "children": [power_weapon_zone()]}]}


def power_weapon_zone():
    """The level-start offer: a weapon lying on a ground ad circle, taken along for a rewarded video."""
    gold = (1.0, 0.83, 0.3)
    return {"name": "Power Weapon Zone", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": vec(3, 2, 3), "center": vec(0, 1, 0)}},
        {"type": "Animator", "id": 51, "fields": {"controller": "data/anim/zones/GroundADCircle.json"}},
        {"type": "PowerWeaponPickup", "fields": {"anim": ref(51), "adButton": ref(52), "groundWeapon": ref(53)}}],
        "children": [
            mesh("Ring", "Cylinder", gold, pos=(0, 0.02, 0), scale=(3.0, 0.01, 3.0), emission=gold),
            mesh("Disc", "Cylinder", (0.12, 0.2, 0.32), pos=(0, 0.03, 0), scale=(2.8, 0.01, 2.8)),
            mesh("Fill", "Cylinder", (0.35, 0.85, 0.4), pos=(0, 0.04, 0), scale=(0.0, 0.01, 0.0)),
            # Held still above the circle until the video is watched.
            {"template": ITEM_PICKUPS["WeaponDropLootPrefab"], "id": 53, "name": "Power Weapon",
             "position": [0, 0.35, 0], "overrides": [
                 {"object": "", "component": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}]},
            {"name": "Power Weapon Button", "components": [
                {"type": "RewardedADButton", "id": 52, "fields": {"ADLocation": "PowerWeaponPickup"}}]}]}


def exit_hole():
    gold = (1.0, 0.83, 0.3)
    package = {"name": "Gift Package", "id": 5, "position": [0, 0, 2.6], "components": [
        {"type": "ExitHoleBonusPackageController", "id": 6, "fields": {
            "rootTransform": ref(7), "spawnTransform": ref(8),
            "rarityObjects": [ref(40 + i) for i in range(6)]}}],
        "children": [{"name": "Root", "id": 7, "children": [
            {"name": "Spawn", "id": 8, "position": [0, 0.6, 0]},
            mesh("Plinth", "Cube", (0.3, 0.28, 0.26), pos=(0, 0.2, 0), scale=(1.2, 0.4, 1.2))] + [
            mesh(f"Rarity {i}", "Cylinder", rgb, pos=(0, 0.42, 0), scale=(1.3, 0.02, 1.3),
                 emission=rgb, oid=40 + i, active=False) for i, rgb in enumerate(RARITY_COLORS[:6])]}]}
    return {"name": "Exit Hole", "components": [
        {"type": "Animator", "id": 2, "fields": {"controller": "data/anim/world/ExitHole.json"}},
        {"type": "ExitHole", "fields": {"anim": ref(2), "packageController": ref(6),
                                        "giftSound": "event:/SFX/World/Gift"}}],
        "children": [mesh("Rim", "Cylinder", (0.2, 0.2, 0.22), pos=(0, 0.01, 0), scale=(2.6, 0.02, 2.6)),
                     mesh("Hole", "Cylinder", (0.0, 0.0, 0.0), pos=(0, 0.02, 0), scale=(2.2, 0.02, 2.2)),
                     {"name": "Aura", "scale": [0, 1, 0], "children": [
                         mesh("Ring", "Cylinder", gold, pos=(0, 0.03, 0), scale=(3.0, 0.01, 3.0), emission=gold,
                              alpha=0.55),
                         mesh("Column", "Cylinder", gold, pos=(0, 1.2, 0), scale=(2.2, 1.2, 2.2), emission=gold,
                              alpha=0.18)]},
                     package]}


# ---- screens ------------------------------------------------------------------------------------------------

SLOT_CONTROLLER = "data/anim/ui/WeaponSlot.json"
SLOT = 120  # a weapon button's side, in reference pixels


def slot_controller():
    """The held slot rises, grows a little and lights its outline; the others sit dimmed."""
    def clip(name, length, loop, held_from, held_to):
        def keys(off, on):
            return {"keys": [{"time": 0, "value": off + (on - off) * held_from, "inTangent": 0, "outTangent": 0},
                             {"time": length, "value": off + (on - off) * held_to, "inTangent": 0,
                              "outTangent": 0}]}
        curves = [{"path": "Body", "property": p, "curve": keys(1.0, 1.1)} for p in (6, 7)]
        curves.append({"path": "Body", "property": 1, "curve": keys(0.0, 10.0)})
        # The outline and the dimming switch at once (a shrinking outline reads as a glitch); only the body moves.
        lit = 1.0 if held_to else 0.0
        curves += [{"path": "Body/Held Outline", "property": p, "curve": keys(lit, lit)} for p in (6, 7)]
        curves += [{"path": "Body/Dim", "property": p, "curve": keys(1 - lit, 1 - lit)} for p in (6, 7)]
        return {"name": name, "length": length, "loop": loop, "curves": curves}

    def tr(to, mode=None):
        t = {"destination": to, "hasExitTime": mode is None, "exitTime": 1, "duration": 0, "conditions": []}
        if mode is not None:
            t["conditions"] = [{"parameter": "Active", "mode": mode}]
        return t
    return {"type": "AnimatorController", "fields": {
        "name": "WeaponSlot", "parameters": [bool_param("Active")],
        "clips": [clip("idle", 0.1, True, 0, 0), clip("raise", 0.12, False, 0, 1), clip("held", 0.1, True, 1, 1),
                  clip("lower", 0.12, False, 1, 0)],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "idle", "transitions": [tr("Raise", 0)]},
            {"name": "Raise", "clip": "raise", "transitions": [tr("Lower", 1), tr("Held")]},
            {"name": "Held", "clip": "held", "transitions": [tr("Lower", 1)]},
            {"name": "Lower", "clip": "lower", "transitions": [tr("Raise", 0), tr("Idle")]}]}]}}


def slot(name, base, bonus=False):
    """One weapon button; ids from `base`. Everything drawn sits under "Body", which the animator moves."""
    b = base
    frames = [ui(f"Frame {i}", [rect((0, 0), (1, 1)), image("slot_frame", rgb)], oid=b + 20 + i, active=i == 0)
              for i, rgb in enumerate(RARITY_COLORS[:6])]
    # Bottom to top: ammo bar, ammo count, then the icon; the reload dial covers only the icon's square, so
    # the seconds and the count never share a line.
    on = ui("On", [rect((0, 0), (1, 1))], frames + [
        ui("Icon", [rect((0.5, 0.64), (0.5, 0.64), size=(68, 68)), image(None, (1, 1, 1), 1.0, cid=b + 2)]),
        ui("Ammo Bar", [rect((0.5, 0.11), (0.5, 0.11), size=(88, 10)), image(None, (0.1, 0.1, 0.1), 0.8),
                        {"type": "Slider", "id": b + 3, "fields": {"minValue": 0, "maxValue": 1, "value": 1,
                                                                   "interactable": False, "fillRect": ref(b + 4)}}],
           [ui("Fill", [rect((0, 0), (1, 1), cid=b + 4), image(None, (1.0, 0.85, 0.3))])]),
        ui("Ammo", [rect((0.5, 0.25), (0.5, 0.25), size=(100, 26)), text("", 24, cid=b + 5)]),
        ui("Silver Star", [rect((0.2, 0.85), (0.2, 0.85), size=(30, 30)), image("star", (0.8, 0.85, 0.9))],
           oid=b + 6, active=False),
        ui("Gold Star", [rect((0.2, 0.85), (0.2, 0.85), size=(30, 30)), image("star", (1.0, 0.82, 0.2))],
           oid=b + 7, active=False),
        ui("Weak", [rect((0.82, 0.85), (0.82, 0.85), size=(30, 30)), image("weak")], oid=b + 8, active=False),
        ui("Discharge", [rect((0, 0), (1, 1)), image("slot_frame", (1.0, 0.35, 0.2), 0.6)], oid=b + 9,
           active=False),
    ], oid=b + 10)
    reload = ui("Reload", [rect((0, 0), (1, 1))], [
        ui("Dial", [rect((0.5, 0.64), (0.5, 0.64), size=(74, 74)),
                    image("dial", cid=b + 11, type=2, fillMethod=2, fillAmount=1)]),
        ui("Seconds", [rect((0.5, 0.64), (0.5, 0.64), size=(74, 32)), text("", 26, (1, 1, 1), cid=b + 12)]),
    ], oid=b + 13, active=False)
    off = ui("Off", [rect((0, 0), (1, 1)), image("slot_empty")], oid=b + 14)
    held = ui("Held Outline", [rect((0, 0), (1, 1), size=(8, 8)), image("slot_active", (1.0, 0.95, 0.7))])
    dim = ui("Dim", [rect((0, 0), (1, 1)), image("slot_dim")])
    body = ui("Body", [rect((0, 0), (1, 1))], [off, on, reload, dim, held])
    fields = {"ammoCount": ref(b + 5), "reloadTimer": ref(b + 12), "ammoCountSlider": ref(b + 3),
              "weaponDisplayImage": ref(b + 2), "reloadSpinDial": ref(b + 11), "dischargeImage": ref(b + 9),
              "anim": ref(b + 15), "offParent": ref(b + 14), "onParent": ref(b + 10), "reloadParent": ref(b + 13),
              "silverStar": ref(b + 6), "goldStar": ref(b + 7), "weakParent": ref(b + 8),
              "rarityColors": [ref(b + 20 + i) for i in range(6)], "button": ref(b + 1)}
    # The row sizes its children from their layout element: a slot's own rect size is not known to it yet.
    return ui(name, [rect((0, 0), (0, 0), size=(SLOT, SLOT)), image(None, (1, 1, 1), 0.01, raycast=True),
                     {"type": "LayoutElement", "fields": {"preferredWidth": SLOT, "preferredHeight": SLOT}},
                     {"type": "Button", "id": b + 1},
                     {"type": "WeaponSlot", "id": b, "fields": fields},
                     {"type": "Animator", "id": b + 15, "fields": {"controller": SLOT_CONTROLLER}}], [body],
              oid=b + 30, active=not bonus)


def banner(name, oid, label, rgb, y, tid=None):
    return ui(name, [rect((0.5, y), (0.5, y), size=(560, 84)), image("panel", (1, 1, 1), 0.95)],
              [ui("Text", [rect((0, 0), (1, 1)), text(label, 38, rgb, cid=tid)])], oid=oid, active=False)


def hud_node():
    b = 19100
    slots = [slot(f"Weapon {i + 1}", b + 100 + 40 * i) for i in range(4)]
    bonus = slot("Bonus Weapon", 19700, bonus=True)
    pip_t = [ui(n, [rect((0, 0), (0, 0), size=(30, 30)), image(s)], oid=b + 10 + i)
             for i, (n, s) in enumerate([("Pip Past", "pip_past"), ("Pip Current", "pip_current"),
                                         ("Pip Future", "pip_future")])]
    level = ui("Level", [rect((0.5, 1), (0.5, 1), pos=(0, -86), size=(300, 100)), image("panel", (1, 1, 1), 0.9)], [
        ui("Label", [rect((0.5, 0.66), (0.5, 0.66), size=(280, 44)), text("", 34, (1, 0.9, 0.6), cid=b + 2)]),
        ui("Pips", [rect((0.5, 0.26), (0.5, 0.26), size=(260, 30)),
                    {"type": "HorizontalLayoutGroup", "fields": {
                        "spacing": 10, "childAlignment": 4, "childControlWidth": False, "childControlHeight": False,
                        "childForceExpandWidth": False, "childForceExpandHeight": False}}], oid=b + 3),
    ], oid=b + 1)
    weapons = ui("Weapons", [rect((0.5, 0), (0.5, 0), pos=(0, 96), size=(600, SLOT)),
                             {"type": "HorizontalLayoutGroup", "fields": {
                                 "spacing": 14, "childAlignment": 4, "childControlWidth": True,
                                 "childControlHeight": True}}],
                 slots, oid=b + 4)
    bonus_row = ui("Bonus Row", [rect((1, 0), (1, 0), pos=(-86, 250), size=(SLOT, SLOT))], [bonus])
    def slot_id(s):
        return next(c["id"] for c in s["components"] if c["type"] == "WeaponSlot")
    fields = {"weaponSlots": [ref(slot_id(s)) for s in slots],
              "bonusWeaponSlot": ref(slot_id(bonus)), "levelOnDisplayText": ref(b + 2),
              "levelOnParent": ref(b + 1), "subLevelSpawnTransform": ref(b + 3),
              "subLevelIndicatorPastPrefab": ref(b + 10), "subLevelIndicatorCurrentPrefab": ref(b + 11),
              "subLevelIndicatorFuturePrefab": ref(b + 12), "weaponLayoutParent": ref(b + 4),
              "raidWarningParent": ref(b + 20), "hordeKilledParent": ref(b + 21), "bossKilledParent": ref(b + 22),
              "bossKilledText": ref(b + 23), "itemFoundParent": ref(b + 24), "itemFoundText": ref(b + 25),
              "weakWeaponsReminderParent": ref(b + 26), "hordeSound": "event:/SFX/UI/HordeWarning"}
    return ui("HUD", [rect((0, 0), (1, 1)), {"type": "InGameUICanvasController", "id": HUD_ID, "fields": fields}], [
        level, weapons, bonus_row,
        ui("Templates", [rect((0, 0), (0, 0))], pip_t, active=False),
        banner("Raid Warning", b + 20, "<b>尸潮来袭！</b>", (1, 0.45, 0.35), 0.72),
        banner("Horde Killed", b + 21, "<b>尸潮已击退</b>", (0.6, 1, 0.6), 0.72),
        banner("Boss Killed", b + 22, "", (1, 0.85, 0.4), 0.72, tid=b + 23),
        banner("Item Found", b + 24, "", (1, 1, 1), 0.64, tid=b + 25),
        banner("Weak Weapons", b + 26, "武器太弱了，去升级吧！", (1, 0.6, 0.5), 0.22),
    ], active=False)


def currency_bar_node():
    b = 19400
    counters, details, emitters = [], [], []
    for i, (key, sprite) in enumerate([("Cash", "coin_cash"), ("Gems", "coin_gem"), ("Skulls", "coin_skull")]):
        cid, icon = b + 10 + i * 4, b + 11 + i * 4
        counters.append(ui(f"{key} Counter", [rect((1, 1), (1, 1), pos=(-110, -52 - 62 * i), size=(190, 54)),
                                              image("panel", (1, 1, 1), 0.85)], [
            ui("Icon", [rect((0, 0.5), (0, 0.5), pos=(30, 0), size=(44, 44), cid=icon), image(sprite)]),
            ui("Value", [rect((0, 0), (1, 1), pos=(22, 0)),
                         text("0", 30, (1, 1, 1), cid=b + 12 + i * 4),
                         {"type": "SimpleCurrencyDisplayElement", "fields": {
                             "currency": f"data/currencies/{key}.json", "cashText": ref(b + 12 + i * 4)}}]),
        ], oid=cid))
        details.append({"Root": ref(cid), "Currency": f"data/currencies/{key}.json",
                        "DeactivateThisBeforeFirstCollected": key != "Cash", "ShowInLevel": True})
    looks = {"Cash": ((0.96, 0.77, 0.19), b + 11), "Gems": ((0.26, 0.71, 0.94), b + 15),
             "Coins": ((0.79, 0.76, 0.69), b + 11), "Tickets": ((0.69, 0.44, 0.94), b + 11),
             "Skulls": ((0.94, 0.92, 0.88), b + 19)}
    ids = {}
    for j, (name, (rgb, target)) in enumerate(looks.items()):
        ids[name] = b + 40 + j
        emitters.append(ui(f"{name} Burst", [rect((0, 0), (0, 0), size=(10, 10)),
                                             {"type": "UIParticleBurst", "id": b + 40 + j, "fields": {
                                                 "color": color(*rgb), "iconSize": v2(34, 34),
                                                 "target": ref(target)}}]))
    fields = {"CashPayoutParticle": ref(ids["Cash"]), "GemPayoutParticle": ref(ids["Gems"]),
              "CoinPayoutParticle": ref(ids["Coins"]), "ADTicketPayoutParticle": ref(ids["Tickets"]),
              "SkullPayoutParticle": ref(ids["Skulls"]), "group": ref(b + 2), "allDisplayDetails": details}
    return ui("Currency Bar", [rect((0, 0), (1, 1)), {"type": "CanvasGroup", "id": b + 2},
                               {"type": "CurrencyCanvas", "id": BAR_ID, "fields": fields}], counters + emitters)


def overflow_node():
    b = 19600
    rarity = [ui(f"Rarity {i}", [rect((0.5, 0.62), (0.5, 0.62), size=(220, 220)), image("panel", rgb, 0.9)],
                 oid=b + 20 + i, active=False) for i, rgb in enumerate(RARITY_COLORS[:6])]

    def button(name, label, rgb, y, bid, extra=None):
        comps = [rect((0.5, y), (0.5, y), size=(360, 96)), image("button", rgb, raycast=True),
                 {"type": "Button", "id": bid}] + (extra or [])
        return ui(name, comps, [ui("Label", [rect((0, 0), (1, 1)), text(label, 36)])])

    offer = ui("Offer", [rect((0, 0), (1, 1))], [
        ui("Title", [rect((0.5, 0.8), (0.5, 0.8), size=(600, 80)), text("<b>礼物栏已满</b>", 48, (1, 0.85, 0.4))]),
        ui("Body", [rect((0.5, 0.45), (0.5, 0.45), size=(600, 60)), text("观看广告，立即打开这个礼物", 30)]),
        button("Watch", "立即打开", (0.3, 0.75, 0.4), 0.32, b + 5,
               [{"type": "RewardedADButton", "id": b + 6, "fields": {"ADLocation": OVERFLOW_PLACEMENT}}]),
        button("No Thanks", "不用了", (0.55, 0.55, 0.58), 0.2, b + 7),
    ], oid=b + 3)
    opened = ui("Opened", [rect((0, 0), (1, 1))], [
        ui("Title", [rect((0.5, 0.8), (0.5, 0.8), size=(600, 80)), text("<b>礼物已打开</b>", 48, (1, 0.85, 0.4))]),
        ui("Rewards", [rect((0.5, 0.5), (0.5, 0.5), size=(620, 200)),
                       {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 4}}], oid=b + 8),
        ui("Exit Button", [rect((0.5, 0.2), (0.5, 0.2), size=(360, 96)), image("button", (0.3, 0.75, 0.4), raycast=True),
                           {"type": "Button", "id": b + 9}],
           [ui("Label", [rect((0, 0), (1, 1)), text("收下", 36)])], oid=b + 10, active=False),
    ], oid=b + 4, active=False)
    fields = {"allRarityObjects": [ref(b + 20 + i) for i in range(6)], "displayPackage": ref(b + 2),
              "rewardLayoutTransform": ref(b + 8), "baseParent": ref(b + 3), "openGiftParent": ref(b + 4),
              "exitButton": ref(b + 10), "rewardedButton": ref(b + 6), "noThanksButton": ref(b + 7),
              "exitButtonButton": ref(b + 9)}
    fields.update({k: v for k, v in endscreens.card_templates().items() if k != "lootDisplay"})
    return ui("Gift Overflow", [rect((0, 0), (1, 1)), image(None, (0.02, 0.03, 0.04), 0.8, raycast=True),
                                {"type": "CantHoldExtraGiftCanvas", "id": OVERFLOW_ID, "fields": fields}],
              rarity + [ui("Package", [rect((0.5, 0.62), (0.5, 0.62), size=(180, 180)),
                                       image(None, (1, 1, 1), cid=b + 2)]), offer, opened], active=False)


def joystick():
    return {"name": "PlayerMovementIndicatorCanvas", "components": [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "fields": {"sortOrder": 5, "referenceResolution": v2(720, 1280)}},
        sprites_component(),
        {"type": "PlayerMovementIndicatorCanvas", "fields": {
            "rootTransform": ref(2), "backgroundTransform": ref(3), "moverTransform": ref(4)}}],
        "children": [{"name": "Root", "id": 2, "components": [rect((0, 0), (1, 1))], "children": [
            {"name": "Background", "id": 3, "active": False,
             "components": [rect((0, 0), (0, 0), size=(220, 220)), image("joystick_ring")],
             "children": [{"name": "Knob", "id": 4, "components": [rect((0.5, 0.5), (0.5, 0.5), size=(96, 96)),
                                                                   image("joystick_knob")]}]}]}]}


def write_files(write):
    for key in CURRENCIES:
        write(f"templates/pickups/coins/{key}.json", coin(key))
    write(SKULL, skull())
    write(ITEM_PICKUPS["WeaponDropLootPrefab"], item_pickup("Weapon Pick-up", "CollectableWeapon", "weaponTransform"))
    write(ITEM_PICKUPS["ArmorDropLootPrefab"], item_pickup("Armor Pick-up", "CollectableArmor", "lootTransform"))
    write(ITEM_PICKUPS["LootDropLootPrefab"], item_pickup("Loot Pick-up", "CollectableLoot", "lootTransform"))
    write(ITEM_PICKUPS["CharmDropLootPrefab"], item_pickup("Charm Pick-up", "CollectableCharm", "charmTransform"))
    for i, tag in enumerate(BEAMS):
        write(f"templates/pickups/beams/{tag}.json", beam(tag, RARITY_COLORS[i]))
    write("templates/pickups/beams/SkullLoot.json", skull_aura())
    write("data/anim/world/ExitHole.json", two_state_controller("ExitHole", "Aura Active", "Aura", 0, 1))
    write("data/anim/world/Manhole.json", two_state_controller("Manhole", "Open", "Lid", 1.4, 0))
    write(SLOT_CONTROLLER, slot_controller())
    write(MANHOLE, manhole())
    write(EXIT_HOLE, exit_hole())
    write(JOYSTICK, joystick())
