"""Stand-here zones, the ground ad circle and the tutorial guides.

Writes the tutorial guides' templates (two arrows, the pointing hand, the dark backdrop), the ground ad
circle with its fill animation and its loot table.
"""

GOLD = (1.0, 0.76, 0.18)
WHITE = (0.96, 0.96, 0.96)
HUB_CIRCLE_TABLE = "data/zones/hub_ad_circle.json"
CIRCLE = "templates/zones/GroundADCircle.json"
CIRCLE_CONTROLLER = "data/anim/zones/GroundADCircle.json"
FILL_SIZE = 2.8


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def vec2(x, y):
    return {"x": x, "y": y}


def shape(name, mesh, pos, scale, rgb, rotation=None, glow=0.0, alpha=1.0):
    material = {"color": color(*rgb, alpha)}
    if glow:
        material["emission"] = color(rgb[0] * glow, rgb[1] * glow, rgb[2] * glow)
    if alpha < 1.0:
        material["transparent"] = True
    node = {"name": name, "position": pos, "scale": scale, "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}},
        {"type": "MeshRenderer", "fields": {"material": material, "castShadows": False}}]}
    if rotation:
        node["rotation"] = rotation
    return node


def ui_rect(pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": vec2(0.5, 0.5), "anchorMax": vec2(0.5, 0.5), "anchoredPosition": vec2(*pos),
        "sizeDelta": vec2(*size), "pivot": vec2(*pivot)}}


def ui_image(name, pos, size, rgba):
    return {"name": name, "components": [
        ui_rect(pos, size), {"type": "Image", "fields": {"color": color(*rgba), "raycastTarget": False}}]}


def arrow(name, rgb):
    """A flat arrow pointing along +z on the pointer child, which drops over a near target."""
    pointer = {"name": "Pointer", "id": 2, "children": [
        shape("Shaft", "Cube", [0, 0.25, -0.15], [0.22, 0.08, 0.6], rgb, glow=0.35),
        shape("Head", "Cube", [0, 0.25, 0.22], [0.42, 0.08, 0.42], rgb, rotation=[0, 45, 0], glow=0.35),
    ]}
    return {"id": 1, "name": name, "position": [0, 0.35, 0], "scale": [1.4, 1.4, 1.4], "components": [
        {"type": "TutorialArrowController", "fields": {
            "pointTransform": {"ref": 2}, "distanceFromPlayer": 1.6, "targetAboveY": 2.4}}],
        "children": [pointer]}


def hand():
    """The pointing hand: its up axis is where it points."""
    skin = (1.0, 0.93, 0.82, 1.0)
    edge = (0.18, 0.14, 0.1, 1.0)
    return {"name": "Tutorial Hand", "components": [ui_rect(size=(0, 0))], "children": [
        ui_image("Finger Edge", (0, 34), (30, 74), edge),
        ui_image("Finger", (0, 34), (22, 66), skin),
        ui_image("Palm Edge", (6, -22), (66, 62), edge),
        ui_image("Palm", (6, -22), (58, 54), skin),
    ]}


def backdrop():
    """A dark screen with a clear window at its position; the scale sizes the window."""
    dark = (0.0, 0.0, 0.0, 0.62)
    window, far = 220, 4000
    half = window / 2
    return {"name": "Tutorial Backdrop", "components": [ui_rect(size=(window, window))], "children": [
        ui_image("Above", (0, half + far / 2), (far * 2, far), dark),
        ui_image("Below", (0, -half - far / 2), (far * 2, far), dark),
        ui_image("Left", (-half - far / 2, 0), (far, window), dark),
        ui_image("Right", (half + far / 2, 0), (far, window), dark),
    ]}


def fill_clip(name, size):
    keys = {"keys": [{"time": 0, "value": size, "inTangent": 0, "outTangent": 0},
                     {"time": 1, "value": size, "inTangent": 0, "outTangent": 0}]}
    return {"name": name, "length": 1, "loop": True, "curves": [
        {"path": "Fill", "property": 6, "curve": keys}, {"path": "Fill", "property": 8, "curve": keys}]}


def circle_controller():
    """The gauge: the fill disc grows with "Fill Amount" (0 to 1)."""
    return {"type": "AnimatorController", "fields": {
        "name": "GroundADCircle",
        "parameters": [{"name": "Is Filling", "type": 2}, {"name": "Fill Amount", "type": 0}],
        "clips": [fill_clip("empty", 0.0), fill_clip("full", FILL_SIZE)],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Gauge", "states": [
            {"name": "Gauge", "blendX": "Fill Amount",
             "blend": [{"clip": "empty", "x": 0}, {"clip": "full", "x": 1}], "transitions": []}]}],
    }}


def circle():
    """The hub's ground ad circle: stand in it 2 s for a video that pays its bundle."""
    return {"id": 1, "name": "Ground AD Circle", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": {"x": 3, "y": 2, "z": 3},
                                           "center": {"x": 0, "y": 1, "z": 0}}},
        {"type": "Animator", "id": 3, "fields": {"controller": CIRCLE_CONTROLLER}},
        {"type": "SewerCurrencyGroundRV", "fields": {
            "anim": {"ref": 3}, "adButton": {"ref": 4}, "lootTable": HUB_CIRCLE_TABLE}},
    ], "children": [
        shape("Ring", "Cylinder", [0, 0.02, 0], [3.0, 0.01, 3.0], (0.95, 0.95, 0.95), glow=0.2),
        shape("Disc", "Cylinder", [0, 0.03, 0], [2.8, 0.01, 2.8], (0.12, 0.2, 0.32)),
        shape("Fill", "Cylinder", [0, 0.04, 0], [0.0, 0.01, 0.0], (0.35, 0.85, 0.4), glow=0.4),
        {"name": "Video Sign", "position": [0, 1.4, 0], "children": [
            shape("Screen", "Cube", [0, 0, 0], [0.9, 0.6, 0.08], (0.95, 0.95, 0.95), glow=0.3),
            shape("Play", "Cube", [0.04, 0, -0.05], [0.22, 0.22, 0.04], (0.9, 0.25, 0.2), rotation=[0, 0, 45]),
        ]},
        {"name": "Circle Button", "components": [
            {"type": "RewardedADButton", "id": 4, "fields": {"ADLocation": "SewerCurrencyGroundRV"}}]},
    ]}


def hub_table():
    return {"type": "ScriptableLootTable", "fields": {"allDrops": [
        {"DisplayedRarity": 0, "Probability01": 1, "CurrencyDrops": [{"Currency": "Cash", "NumberCurrency": 120}],
         "Seed": 1}]}}


def write_files(write):
    write("templates/tutorial/TutorialArrowGold.json", arrow("Tutorial Arrow Gold", GOLD))
    write("templates/tutorial/TutorialArrowWhite.json", arrow("Tutorial Arrow White", WHITE))
    write("templates/tutorial/TutorialHand.json", hand())
    write("templates/tutorial/TutorialBackdrop.json", backdrop())
    write(CIRCLE_CONTROLLER, circle_controller())
    write(HUB_CIRCLE_TABLE, hub_table())
    write(CIRCLE, circle())
