"""The loader scene "SceneInitialization" written from the world data, and the persistent managers'
templates it loads once."""
import pickups
import zombies
import weapons

REFERENCES = "templates/managers/GameObjectReferenceManager.json"
LEVEL_TYPES = {"Basic": 0, "Boss": 1, "Raid": 2}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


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


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": pivot[0], "y": pivot[1]}}}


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


def loader_scene(world_data):
    def level(scenes, level_type=0):
        return {"AllScenes": [{"SceneName": s} for s in scenes], "LevelType": level_type}

    worlds = [{"WorldName": w["name"], "PuckMaterial": w["puck"],
               "AllLevels": [level(l["scenes"], LEVEL_TYPES[l["type"]]) for l in w["levels"]]}
              for w in world_data["worlds"]]
    tutorial = level(world_data["tutorial"]["scenes"], LEVEL_TYPES[world_data["tutorial"]["type"]])
    canvas = {
        "name": "Loading Screen",
        "components": [
            rect((0, 0), (1, 1)),
            {"type": "Canvas", "fields": {"sortOrder": 10, "referenceResolution": {"x": 720, "y": 1280}}},
            {"type": "LoadScreenControl", "fields": {"fillBarImage": {"ref": 10}, "tipText": {"ref": 11},
                                                    "allTips": world_data["tips"]}},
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
            "singleLoadSceneObjects": world_data["persistent"], "allGameWorlds": worlds, "tutorialLevel": tutorial}}],
    }
    return {"objects": [camera([0, 0, -10], [0, 0, 0], (0.1, 0.13, 0.15)), manager, canvas]}


def write_files(write, world_data):
    write("scenes/SceneInitialization.json", loader_scene(world_data))
    write("templates/managers/TimerManager.json", manager_template("TimerManager", "TimerManager"))
    write("templates/managers/CohortexManager.json", manager_template("CohortexManager", "CohortexManager"))
    write("templates/managers/TransitionCanvas.json", transition_template())
    write("data/anim/Transition.json", transition_controller())
    refs = {"PlayerPrefab": "templates/player/Player.json", "GroundIndicatorPrefab": weapons.GROUND_INDICATOR,
            "SleepingPrefab": zombies.SLEEP_MARKER}
    refs.update(pickups.ITEM_PICKUPS)
    write(REFERENCES, {"name": "GameObjectReferenceManager", "components": [
        {"type": "GameObjectReferenceManager", "fields": refs}]})
