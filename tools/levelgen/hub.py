"""The hub's own templates: its world manager, the exit manhole, the hub's screens (main screen with the
level strip, the currency bar) with the strip's marker, and the world intro's timeline. The hub's description
places them. The currency bar and the sprite sheet are the level's own."""
from pickups import BAR_ID, currency_bar_node, image, mesh, ref, rect, text, ui, v2

MANAGER = "templates/hub/SewerBuilderWorldManager.json"
MANHOLE = "templates/hub/Manhole.json"
MARKER = "templates/hub/LevelMarker.json"
SCREENS = "templates/hub/HubScreens.json"
INTRO = "data/timelines/HubWorldIntro.json"
INTRO_SECONDS = 2.5
HUD_ID = 40


def manager():
    return {"name": "SewerBuilderWorldManager", "components": [{"type": "SewerBuilderWorldManager"}]}


def world_canvas(name, pos, rotation, size, children, scale=0.01):
    node = ui(name, [rect((0.5, 0.5), (0.5, 0.5), size=size), {"type": "Canvas", "fields": {"renderMode": 1}}],
              children)
    node.update({"position": pos, "rotation": rotation, "scale": [scale, scale, scale]})
    return node


def manhole():
    """The zone is a 3 x 3 trigger; the circle lies flat on the ground and the label stands behind it."""
    circle = world_canvas("Circle", [0, 0.06, 0], [90, 0, 0], (300, 300), [
        ui("Ring", [rect((0, 0), (1, 1)), image("joystick_ring", (1, 1, 1), 0.9)]),
        ui("Fill", [rect((0, 0), (1, 1)),
                    image("joystick_knob", (0.35, 0.85, 0.4), 0.85, cid=3, type=2, fillMethod=2, fillOrigin=3,
                          fillClockwise=True, fillAmount=0)]),
    ])
    label = world_canvas("Label", [0, 2.2, 1.2], [30, 0, 0], (360, 90), [
        ui("Back", [rect((0, 0), (1, 1)), image("panel", (1, 1, 1), 0.9)]),
        ui("Text", [rect((0, 0), (1, 1)), text("", 46, (1, 0.9, 0.6), cid=4)]),
    ])
    return {"name": "Exit Manhole", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": {"x": 3, "y": 2, "z": 3},
                                           "center": {"x": 0, "y": 1, "z": 0}}},
        {"type": "LevelStartArea", "fields": {"worldDisplayText": ref(4), "fillCircle": ref(3),
                                              "autoStartTransformPosition": ref(5), "fillTime": 1}}],
        "children": [mesh("Rim", "Cylinder", (0.25, 0.26, 0.28), pos=(0, 0.01, 0), scale=(2.2, 0.02, 2.2)),
                     mesh("Hole", "Cylinder", (0.02, 0.02, 0.03), pos=(0, 0.03, 0), scale=(1.6, 0.02, 1.6)),
                     mesh("Lid", "Cylinder", (0.42, 0.4, 0.36), pos=(1.5, 0.05, -0.4), scale=(1.5, 0.04, 1.5),
                          rotation=(0, 0, 8)),
                     {"name": "Centre", "id": 5, "position": [0, 0, 0]},
                     circle, label]}


def marker():
    """One strip marker: the future dot, over it the past or current dot, and the boss or raid mark above."""
    return ui("Level Marker", [rect((0, 0), (0, 0), size=(56, 84)),
                               {"type": "LayoutElement", "fields": {"preferredWidth": 56, "preferredHeight": 84}},
                               {"type": "SewerLevelDisplayElement", "fields": {
                                   "bossDisplayObject": ref(2), "raidDisplayObject": ref(3),
                                   "currentLevelObject": ref(4), "pastLevelObject": ref(5)}}], [
        ui("Dot", [rect((0.5, 0), (0.5, 0), pos=(0, 28), size=(40, 40)), image("pip_future")]),
        ui("Past", [rect((0.5, 0), (0.5, 0), pos=(0, 28), size=(40, 40)), image("pip_past")], oid=5),
        ui("Current", [rect((0.5, 0), (0.5, 0), pos=(0, 28), size=(54, 54)), image("pip_current")], oid=4),
        ui("Boss", [rect((0.5, 1), (0.5, 1), pos=(0, -12), size=(30, 30)), image("weak")], oid=2),
        ui("Raid", [rect((0.5, 1), (0.5, 1), pos=(0, -12), size=(30, 30)), image("star", (1, 0.55, 0.3))], oid=3),
    ])


def hud():
    b = HUD_ID
    top = ui("Start Level", [rect((0.5, 1), (0.5, 1), pos=(0, -230), size=(460, 250)),
                             image("panel", (1, 1, 1), 0.9)], [
        ui("World", [rect((0.5, 1), (0.5, 1), pos=(0, -34), size=(420, 48)), text("", 40, (1, 0.9, 0.6), cid=b + 2)]),
        ui("Name", [rect((0.5, 1), (0.5, 1), pos=(0, -76), size=(420, 36)), text("", 30, (0.85, 0.9, 0.95), cid=b + 3)]),
        ui("Strip", [rect((0.5, 0), (0.5, 0), pos=(0, 96), size=(400, 84)),
                     {"type": "HorizontalLayoutGroup", "fields": {
                         "spacing": 8, "childAlignment": 4, "childControlWidth": True, "childControlHeight": True,
                         "childForceExpandWidth": False, "childForceExpandHeight": False}}], oid=b + 4),
        ui("Count", [rect((0.5, 0), (0.5, 0), pos=(0, 30), size=(200, 44)), text("", 34, (0.7, 0.75, 0.8), cid=b + 5)]),
    ], oid=b + 1)
    notice = ui("Rearranged", [rect((0.5, 0), (0.5, 0), pos=(0, 240), size=(560, 84)),
                               image("panel", (1, 1, 1), 0.95)],
                [ui("Text", [rect((0, 0), (1, 1)), text("已为你装备最强的武器", 34, (0.6, 1, 0.6))])],
                oid=b + 6, active=False)
    intro = ui("World Intro", [rect((0, 0.38), (1, 0.62)), image(None, (0.06, 0.07, 0.09), 0.85)], [
        ui("Title", [rect((0, 0.5), (1, 1)), text("<b>新的世界</b>", 64, (1, 0.85, 0.4))]),
        ui("Subtitle", [rect((0, 0), (1, 0.5)), text("继续向下水道深处前进", 34, (0.85, 0.9, 0.95))]),
    ], oid=b + 7, active=False)
    fields = {"gameLevelPrefab": MARKER, "startLevelParent": ref(b + 1), "levelLayoutTransform": ref(b + 4),
              "worldDisplayText": ref(b + 2), "worldNameText": ref(b + 3), "areaDisplayText": ref(b + 5),
              "director": ref(b + 8), "weaponRearangeParent": ref(b + 6)}
    # The banner shows while the intro plays; its last signal ends the intro's wait.
    timeline = {"type": "TimelinePlayer", "id": b + 8, "fields": {
        "asset": INTRO, "bindings": [{"track": "Banner", "target": ref(b + 7)},
                                     {"track": "Signals", "target": ref(b + 9)}]}}
    return ui("Hub HUD", [rect((0, 0), (1, 1)), {"type": "SewerBaseCanvasController", "id": b, "fields": fields},
                          timeline], [top, notice, intro], oid=b + 9, active=False)


def screens():
    return {"name": "Hub Screens", "components": [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "fields": {"sortOrder": 1, "referenceResolution": v2(720, 1280)}},
        {"type": "UICanvasManager", "fields": {"allCanvases": [ref(HUD_ID), ref(BAR_ID)],
                                               "currencyCanvas": ref(BAR_ID)}}],
        "children": [hud(), currency_bar_node()]}


def intro_timeline():
    return {"type": "TimelineAsset", "fields": {
        "name": "HubWorldIntro", "duration": INTRO_SECONDS,
        "tracks": [{"name": "Banner", "type": 1, "clips": [{"start": 0, "duration": INTRO_SECONDS}]},
                   {"name": "Signals", "type": 2,
                    "signals": [{"time": INTRO_SECONDS - 0.05, "name": "OnAnimationCompleted"}]}]}}


def write_files(write):
    write(MANAGER, manager())
    write(MANHOLE, manhole())
    write(MARKER, marker())
    write(SCREENS, screens())
    write(INTRO, intro_timeline())
