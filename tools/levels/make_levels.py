#!/usr/bin/env python3
"""Writes the game's scene files: the loader, the hub and every level scene of the worlds.

Level scenes are walkable floors with walls, a camera and a light until play fills them. Run from the
repository root; the output under assets/ is committed and checked by the data check.
"""
import glob
import importlib.util
import json
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# (world name, puck material, [(level type, scene count), ...]); LevelType: Basic 0, Boss 1, Raid 2.
WORLDS = [
    ("下水道", "materials/puck_sewer.json", [(0, 1), (0, 2), (0, 2), (2, 2), (0, 3), (1, 1)]),
    ("运河", "materials/puck_canal.json", [(0, 2), (0, 2), (2, 3), (0, 2), (0, 3), (1, 1)]),
]
TUTORIAL_SCENES = 2
PERSISTENT = [
    "templates/managers/TimerManager.json",
    "templates/managers/CohortexManager.json",
    "templates/managers/CurrencyManager.json",
    "templates/managers/AudioManager.json",
    "templates/managers/GameObjectReferenceManager.json",
    "templates/managers/TransitionCanvas.json",
    "templates/weapons/WeaponInventoryManager.json",
    "templates/managers/ADManager.json",
    "templates/managers/ArmorInventoryManager.json",
    "templates/managers/GiftManager.json",
]
TIPS = [
    "站在地块上即可付费建造。",
    "合并三件相同的武器，获得更稀有的一件。",
    "靠近战利品，它会自动飞向你。",
    "进入出口洞穴即可完成本关。",
    "升级护甲，生存更久。",
]


def load_addons():
    """Each subsystem adds its own scene content from tools/levels/addons/NAME.py, loaded in name order.

    An addon may define any of:
      persistent() -> [template path]              extra persistent managers for the loader's list
      level_objects(name, rng, info) -> [object]    objects for a level scene (info: world, level, scene,
                                                    scene_count, level_type, tutorial, half_w, half_l)
      hub_objects(rng) -> [object]                  objects for the hub scene
      write_files(write)                            extra templates and data files
    """
    mods = []
    for path in sorted(glob.glob(os.path.join(os.path.dirname(__file__), "addons", "*.py"))):
        found = importlib.util.spec_from_file_location("addon_" + os.path.basename(path)[:-3], path)
        mod = importlib.util.module_from_spec(found)
        found.loader.exec_module(mod)
        mods.append(mod)
    return mods


ADDONS = load_addons()


def addon_calls(fn, *args):
    out = []
    for mod in ADDONS:
        f = getattr(mod, fn, None)
        if f:
            out.extend(f(*args) or [])
    return out


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def box(name, pos, scale, rgb, layer):
    return {
        "name": name, "layer": layer, "position": pos, "scale": scale,
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
            {"type": "MeshRenderer", "fields": {"material": {"color": color(*rgb)}}},
            {"type": "BoxCollider"},
        ],
    }


def camera(pos, rot, background):
    return {
        "name": "Main Camera", "tag": "MainCamera", "position": pos, "rotation": rot,
        "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": color(*background)}}],
    }


def light():
    return {
        "name": "Sun", "rotation": [50, -30, 0],
        "components": [{"type": "Light", "fields": {"intensity": 1.0, "shadows": True}}],
    }


def screen(name, kind, cid, title, rgb):
    node = {"name": name, "active": False, "components": [rect((0, 0), (1, 1)), {"type": kind, "id": cid}]}
    if not title:
        return node  # the HUD's contents come with the HUD itself
    node["children"] = [
        {"name": "Banner", "components": [rect((0.5, 0.72), (0.5, 0.72), size=(640, 160)),
                                          {"type": "Image", "fields": {"color": color(0.08, 0.1, 0.12, 0.8)}}]},
        {"name": "Title", "components": [rect((0.5, 0.72), (0.5, 0.72), size=(640, 160)),
                                         {"type": "Text", "fields": {"text": title, "fontSize": 64, "alignment": 4,
                                                                     "richText": True, "color": color(*rgb)}}]},
    ]
    return node


def level_screens():
    """The level's screen registry with the screens the level flow opens."""
    return {
        "name": "Screens",
        "components": [
            rect((0, 0), (1, 1)),
            {"type": "Canvas", "fields": {"sortOrder": 1, "referenceResolution": {"x": 720, "y": 1280}}},
            {"type": "UICanvasManager", "fields": {"allCanvases": [{"ref": 21}, {"ref": 22}, {"ref": 23}]}},
        ],
        "children": [
            screen("HUD", "InGameUICanvasController", 21, "", (1, 1, 1)),
            screen("Win", "WinGameCanvas", 22, "<b>胜利！</b>", (0.95, 0.82, 0.35)),
            screen("Fail", "FailGameCanvas", 23, "<b>失败</b>", (0.9, 0.35, 0.3)),
        ],
    }


def player(start, with_rig=True):
    # The camera's follow point stands in the scene so the level camera can name it; the player detaches
    # and places it at start.
    body = {
        "template": "templates/player/Player.json", "id": 900, "name": "Player", "position": start,
        "overrides": [{"object": "", "component": "PlayerMovementController",
                       "fields": {"cameraTargetTransform": {"ref": 901}}}],
    }
    follow = {"id": 901, "name": "PlayerFollowPoint", "position": start}
    rig = {
        "name": "Level Camera",
        "components": [{"type": "VirtualCamera", "fields": {
            "follow": {"ref": 901}, "lookAt": {"ref": 901},
            "followOffset": vec(0, 14, -11), "followDamping": 0.15}}],
    }
    return [body, follow, rig] if with_rig else [body, follow]


def level_scene(name, seed, floor_rgb, wall_rgb, with_level_flow=True, info=None):
    rng = random.Random(seed)
    half_w, half_l = 9, 18
    # Level scenes get their camera rig from the level camera's addon; the hub keeps a plain one.
    objects = [camera([0, 24, -24], [45, 0, 0], (0.18, 0.22, 0.26))] if not with_level_flow else []
    objects += [
        light(),
        box("Ground", [0, -0.5, 0], [half_w * 2, 1, half_l * 2], floor_rgb, 3),
        box("Wall West", [-half_w - 0.5, 1, 0], [1, 3, half_l * 2], wall_rgb, 16),
        box("Wall East", [half_w + 0.5, 1, 0], [1, 3, half_l * 2], wall_rgb, 16),
        box("Wall South", [0, 1, -half_l - 0.5], [half_w * 2 + 2, 3, 1], wall_rgb, 16),
        box("Wall North", [0, 1, half_l + 0.5], [half_w * 2 + 2, 3, 1], wall_rgb, 16),
    ]
    for i in range(rng.randint(3, 6)):
        x = round(rng.uniform(-half_w + 2, half_w - 2), 1)
        z = round(rng.uniform(-half_l + 5, half_l - 3), 1)
        objects.append(box(f"Crate {i + 1}", [x, 0.6, z], [1.2, 1.2, 1.2], (0.55, 0.4, 0.25), 16))
    objects.append({"name": "Navigation", "components": [{"type": "NavMeshSurface"}]})
    if not with_level_flow:
        objects[0]["components"].append({"type": "CameraBrain"})
    objects.extend(player([0, 0, -half_l + 3], with_rig=not with_level_flow))
    if with_level_flow:
        objects.append({"name": "Game Manager", "components": [{"type": "GameManager"}]})
        objects.append(level_screens())
        info = dict(info or {}, half_w=half_w, half_l=half_l)
        objects.extend(addon_calls("level_objects", name, random.Random(seed * 7919 + 1), info))
    else:
        objects.extend(addon_calls("hub_objects", random.Random(seed * 7919 + 1)))
    return {"objects": objects}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": pivot[0], "y": pivot[1]}}}


def loader_scene():
    def level(scenes, level_type=0):
        return {"AllScenes": [{"SceneName": s} for s in scenes], "LevelType": level_type}

    worlds = []
    for w, (name, puck, levels) in enumerate(WORLDS):
        all_levels = [level([f"World{w + 1}_Level{l + 1}_{s + 1}" for s in range(count)], t)
                      for l, (t, count) in enumerate(levels)]
        worlds.append({"WorldName": name, "PuckMaterial": puck, "AllLevels": all_levels})
    tutorial = level([f"Tutorial_{s + 1}" for s in range(TUTORIAL_SCENES)])
    canvas = {
        "name": "Loading Screen",
        "components": [
            rect((0, 0), (1, 1)),
            {"type": "Canvas", "fields": {"sortOrder": 10, "referenceResolution": {"x": 720, "y": 1280}}},
            {"type": "LoadScreenControl", "fields": {"fillBarImage": {"ref": 10}, "tipText": {"ref": 11},
                                                    "allTips": TIPS}},
        ],
        "children": [
            {"name": "Backdrop", "components": [rect((0, 0), (1, 1)),
                                                {"type": "Image", "fields": {"color": color(0.1, 0.13, 0.15)}}]},
            {"name": "Title", "components": [rect((0.5, 0.62), (0.5, 0.62), size=(600, 120)),
                                             {"type": "Text", "fields": {"text": "<b>Brackwater</b>", "fontSize": 72,
                                                                         "alignment": 4, "richText": True,
                                                                         "color": color(0.95, 0.82, 0.35)}}]},
            {"name": "Bar", "components": [
                rect((0.5, 0.25), (0.5, 0.25), size=(560, 36)),
                {"type": "Image", "fields": {"color": color(0.22, 0.26, 0.3)}},
                {"type": "Slider", "id": 10, "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                                        "interactable": False, "fillRect": {"ref": 12}}}],
             "children": [
                 {"name": "Fill", "components": [
                     {**rect((0, 0), (1, 1)), "id": 12},
                     {"type": "Image", "fields": {"color": color(0.36, 0.8, 0.42)}}]}]},
            {"name": "Tip", "components": [rect((0.5, 0.17), (0.5, 0.17), size=(640, 90)),
                                           {"type": "Text", "id": 11, "fields": {"text": "", "fontSize": 30,
                                                                                 "alignment": 4, "wrap": True,
                                                                                 "color": color(0.85, 0.88, 0.9)}}]},
        ],
    }
    manager = {
        "name": "SceneLoadManager",
        "components": [{"type": "SceneLoadManager", "fields": {
            "singleLoadSceneObjects": PERSISTENT + addon_calls("persistent"), "allGameWorlds": worlds, "tutorialLevel": tutorial}}],
    }
    return {"objects": [camera([0, 0, -10], [0, 0, 0], (0.1, 0.13, 0.15)), manager, canvas]}


def manager_template(name, component):
    return {"name": name, "components": [{"type": component}]}


def transition_template():
    """The persistent cover: its animator grows a dark panel over the screen and shrinks it away again."""
    return {
        "name": "TransitionCanvas",
        "components": [rect((0, 0), (1, 1)),
                       {"type": "Canvas", "fields": {"sortOrder": 100, "referenceResolution": {"x": 720, "y": 1280}}},
                       {"type": "Animator", "id": 31, "fields": {"controller": "data/anim/Transition.json"}},
                       {"type": "TransitionCanvas", "fields": {"anim": {"ref": 31}}}],
        "children": [{"name": "Cover", "scale": [0, 0, 1], "components": [
            rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": color(0.06, 0.07, 0.09), "raycastTarget": False}}]}],
    }


def curve(points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in points]}


def cover_clip(name, points, length, loop):
    c = curve(points)
    return {"name": name, "length": length, "loop": loop, "curves": [
        {"path": "Cover", "property": 6, "curve": c}, {"path": "Cover", "property": 7, "curve": c}]}


def transition_controller():
    def state(name, clip, to, exit_time=False):
        t = {"destination": to, "hasExitTime": exit_time, "exitTime": 1, "duration": 0, "conditions": []}
        if not exit_time:
            t["conditions"] = [{"parameter": "TransitionOut" if to == "Out" else "TransitionIn", "mode": 0}]
        return {"name": name, "clip": clip, "transitions": [t]}

    return {"type": "AnimatorController", "fields": {
        "name": "Transition",
        "parameters": [{"name": "TransitionOut", "type": 3}, {"name": "TransitionIn", "type": 3}],
        "clips": [cover_clip("clear", [(0, 0), (0.1, 0)], 0.1, True),
                  cover_clip("covered", [(0, 1), (0.1, 1)], 0.1, True),
                  cover_clip("out", [(0, 0), (0.35, 1)], 0.35, False),
                  cover_clip("in", [(0, 1), (0.35, 0)], 0.35, False)],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Clear", "states": [
            state("Clear", "clear", "Out"), state("Out", "out", "Covered", True),
            state("Covered", "covered", "In"), state("In", "in", "Clear", True)]}],
    }}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("scenes/SceneInitialization.json", loader_scene())
    write("scenes/SewerBuilder.json", level_scene("SewerBuilder", 7, (0.33, 0.36, 0.3), (0.4, 0.36, 0.32), with_level_flow=False))
    for s in range(TUTORIAL_SCENES):
        info = {"world": -1, "level": -1, "scene": s, "scene_count": TUTORIAL_SCENES, "level_type": 0, "tutorial": True}
        write(f"scenes/Tutorial_{s + 1}.json",
              level_scene(f"Tutorial_{s + 1}", 100 + s, (0.42, 0.5, 0.38), (0.45, 0.4, 0.35), info=info))
    palettes = [((0.36, 0.42, 0.34), (0.42, 0.38, 0.33)), ((0.3, 0.38, 0.44), (0.35, 0.35, 0.4))]
    for w, (_, _, levels) in enumerate(WORLDS):
        for l, (level_type, count) in enumerate(levels):
            for s in range(count):
                name = f"World{w + 1}_Level{l + 1}_{s + 1}"
                info = {"world": w, "level": l, "scene": s, "scene_count": count, "level_type": level_type,
                        "tutorial": False}
                write(f"scenes/{name}.json", level_scene(name, w * 1000 + l * 10 + s, *palettes[w], info=info))
    write("templates/managers/TimerManager.json", manager_template("TimerManager", "TimerManager"))
    write("templates/managers/CohortexManager.json", manager_template("CohortexManager", "CohortexManager"))
    write("templates/managers/TransitionCanvas.json", transition_template())
    write("data/anim/Transition.json", transition_controller())
    write("templates/managers/GameObjectReferenceManager.json",
          {"name": "GameObjectReferenceManager", "components": [
              {"type": "GameObjectReferenceManager", "fields": {"PlayerPrefab": "templates/player/Player.json"}}]})
    for mod in ADDONS:
        if hasattr(mod, "write_files"):
            mod.write_files(write)


if __name__ == "__main__":
    main()
