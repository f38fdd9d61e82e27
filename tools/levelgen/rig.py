"""The level camera rig with its feedback, the kill-combo widget and the settings overlay; also the audio
manager's template with its music.

The rig films the level on its own: its camera holds the brain (the level camera service finds the brain
among its children), a "PreGame" framing and an "InGame" follow camera, the three camera feedback
sequences and the confetti. Both virtual cameras follow the player's follow point, which each scene sets
by overrides.
"""

RIG_ID = 1100
# The player's start, which the framing and the confetti are placed from.
START_Z = -15

COMBO = "templates/ui/combo/KillCombo.json"
COMBO_EXIT_LENGTH = 0.45  # seconds; the code ends an exit of this length if its event never comes


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": pivot[0], "y": pivot[1]}}}


def text(value, size, rgb=(1, 1, 1), alignment=4, rich=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": alignment, "richText": rich,
                                       "color": color(*rgb), "raycastTarget": False}}


def image(rgb, alpha=1.0, raycast=True):
    return {"type": "Image", "fields": {"color": color(*rgb, alpha), "raycastTarget": raycast}}


def shake(velocity_y, duration, delay=0.0):
    return {"kind": 0, "delay": delay, "duration": duration, "velocity": vec(0, velocity_y, 0)}


# ---- the level camera rig ----

def camera_rig():
    """The camera, the two virtual cameras, the feedback sequences and the confetti of a level scene."""
    start_z = START_Z
    ids = {"brain": RIG_ID + 1, "pre": RIG_ID + 2, "play": RIG_ID + 3, "small": RIG_ID + 4, "big": RIG_ID + 5,
           "shot": RIG_ID + 6, "confetti_l": RIG_ID + 7, "confetti_r": RIG_ID + 8}

    def confetti(name, cid, x, angle):
        return {"name": name, "position": [x, 0.5, start_z + 6], "rotation": [-70, angle, 0],
                "components": [{"type": "ParticleSystem", "id": cid, "fields": {
                    "duration": 1.5, "looping": False, "playOnAwake": False, "startLifetime": {"x": 1.6, "y": 2.4},
                    "startSpeed": {"x": 9, "y": 14}, "startSize": {"x": 0.18, "y": 0.3}, "gravityModifier": 0.6,
                    "simulationSpace": 1, "maxParticles": 300, "rateOverTime": 0,
                    "bursts": [{"time": 0, "count": 120}, {"time": 0.25, "count": 60}],
                    "shape": 0, "shapeAngle": 25, "shapeRadius": 0.3,
                    "colorOverLifetimeEnabled": False, "startColor": color(0.98, 0.8, 0.3)}}]}

    return {
        "name": "Level Camera Rig", "id": RIG_ID,
        "components": [{"type": "CameraControl", "fields": {
            "allDetails": [{"CameraTag": "PreGame", "Camera": {"ref": ids["pre"]}},
                           {"CameraTag": "InGame", "Camera": {"ref": ids["play"]}}],
            "confettiSystems": [{"ref": ids["confetti_l"]}, {"ref": ids["confetti_r"]}],
            "smallHitPlayer": {"ref": ids["small"]}, "bigHitPlayer": {"ref": ids["big"]},
            "gunShotPlayer": {"ref": ids["shot"]}, "inGameCamera": {"ref": ids["play"]}}}],
        "children": [
            {"name": "Rig Camera", "tag": "MainCamera", "position": [0, 20, start_z - 18], "rotation": [40, 0, 0],
             "components": [
                 {"type": "Camera", "fields": {"fieldOfView": 55, "depth": 1,
                                               "backgroundColor": color(0.18, 0.22, 0.26)}},
                 {"type": "CameraBrain", "id": ids["brain"],
                  "fields": {"defaultBlend": {"style": 1, "time": 1.2}}},
                 {"type": "CameraImpulse", "fields": {"amplitude": vec(0.35, 0.35, 0.1), "frequency": 20}},
                 {"type": "AudioListener"}]},
            # Before play: a wide, high view of the start with the player small in it.
            {"name": "PreGame Camera", "components": [{"type": "VirtualCamera", "id": ids["pre"], "fields": {
                "priority": 20, "fieldOfView": 48,
                "followOffset": vec(0, 19, -17), "lookAtOffset": vec(0, 0, 5), "followDamping": 0.0}}]},
            # During play: close behind and above the follow point, a little damped.
            {"name": "InGame Camera", "components": [{"type": "VirtualCamera", "id": ids["play"], "fields": {
                "priority": 20, "fieldOfView": 60,
                "followOffset": vec(0, 14, -11), "followDamping": 0.15}}]},
            {"name": "Small Hit Feedback", "components": [{"type": "FeedbackPlayer", "id": ids["small"], "fields": {
                "entries": [shake(-0.3, 0.15)]}}]},
            {"name": "Big Hit Feedback", "components": [{"type": "FeedbackPlayer", "id": ids["big"], "fields": {
                "entries": [shake(-0.9, 0.35), shake(-0.4, 0.2, delay=0.12)]}}]},
            {"name": "Gun Shot Feedback", "components": [{"type": "FeedbackPlayer", "id": ids["shot"], "fields": {
                "entries": [shake(-0.12, 0.08)]}}]},
            confetti("Confetti Left", ids["confetti_l"], -4, 20),
            confetti("Confetti Right", ids["confetti_r"], 4, -20),
        ],
    }


# ---- the kill-combo widget ----

def bonus_text(text_id):
    # The payout ends in the cash icon: <sprite=0> of the cash sheet.
    t = {**text("", 32, (1, 0.95, 0.6)), "id": text_id}
    t["fields"]["spriteAsset"] = "data/text/Cash.json"
    return t


def combo_template():
    panel_id, kill_id, bonus_id, bar_id, fill_id, anim_id = 1, 2, 3, 4, 5, 6
    return {
        "name": "KillCombo",
        "components": [rect((0.5, 1), (0.5, 1), pos=(0, -260), size=(420, 170)),
                       {"type": "Animator", "id": anim_id, "fields": {"controller": "data/anim/combo/KillCombo.json"}},
                       {"type": "KillComboController", "fields": {
                           "killText": {"ref": kill_id}, "bonusXPText": {"ref": bonus_id}, "anim": {"ref": anim_id},
                           "timerBurnDown": {"ref": bar_id}, "exitAnimationLength": COMBO_EXIT_LENGTH}}],
        "children": [{"name": "Panel", "id": panel_id, "scale": [0, 0, 1], "components": [
            rect((0, 0), (1, 1)), image((0.08, 0.09, 0.12), 0.72, raycast=False)], "children": [
            {"name": "Kills", "components": [rect((0, 0.45), (1, 1)), {**text("0 击败", 56, (1, 0.86, 0.3)), "id": kill_id}]},
            {"name": "Bonus", "components": [rect((0, 0.18), (1, 0.45)),
                                             bonus_text(bonus_id)]},
            {"name": "Timer", "components": [
                rect((0.08, 0.06), (0.92, 0.16)), image((0.2, 0.22, 0.26), raycast=False),
                {"type": "Slider", "id": bar_id, "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                                           "interactable": False, "fillRect": {"ref": fill_id}}}],
             "children": [{"name": "Fill", "components": [{**rect((0, 0), (1, 1)), "id": fill_id},
                                                           image((1, 0.62, 0.2), raycast=False)]}]},
        ]}],
    }


def combo_controller():
    def scale_clip(name, points, length, loop, events=()):
        curve = {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in points]}
        return {"name": name, "length": length, "loop": loop,
                "curves": [{"path": "Panel", "property": 6, "curve": curve},
                           {"path": "Panel", "property": 7, "curve": curve}],
                "events": [{"time": t, "function": f} for t, f in events]}

    def go(to, conditions=(), exit_time=False):
        return {"destination": to, "hasExitTime": exit_time, "exitTime": 1, "duration": 0,
                "conditions": [{"parameter": p, "mode": m} for p, m in conditions]}

    return {"type": "AnimatorController", "fields": {
        "name": "KillCombo",
        "parameters": [{"name": "Active", "type": 2}, {"name": "Increment", "type": 3}],
        "clips": [scale_clip("hidden", [(0, 0), (0.1, 0)], 0.1, True),
                  scale_clip("shown", [(0, 1), (0.1, 1)], 0.1, True),
                  scale_clip("pulse", [(0, 1), (0.08, 1.25), (0.2, 1)], 0.2, False),
                  scale_clip("exit", [(0, 1), (0.12, 1.15), (COMBO_EXIT_LENGTH, 0)], COMBO_EXIT_LENGTH, False,
                             events=[(COMBO_EXIT_LENGTH - 0.02, "OnExitAnimationCompleted")])],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Hidden", "states": [
            {"name": "Hidden", "clip": "hidden", "transitions": [go("Pulse", [("Active", 0), ("Increment", 0)])]},
            {"name": "Shown", "clip": "shown", "transitions": [go("Exit", [("Active", 1)]),
                                                               go("Pulse", [("Increment", 0)])]},
            {"name": "Pulse", "clip": "pulse", "transitions": [go("Shown", exit_time=True)]},
            {"name": "Exit", "clip": "exit", "transitions": [go("Hidden", exit_time=True)]},
        ]}],
    }}


# ---- the settings overlay ----

def settings_template():
    ids = {"panel": 1, "sfx": 2, "music": 3, "haptic": 4, "move": 5, "h_on": 6, "h_off": 7, "m_on": 8, "m_off": 9,
           "cog": 10, "exit": 11, "community": 12, "sfx_fill": 13, "music_fill": 14, "sfx_handle": 15,
           "music_handle": 16}

    def button(name, bid, anchor, size, caption, rgb, font=34):
        return {"name": name, "components": [rect(anchor, anchor, size=size), image(rgb),
                                            {"type": "Button", "id": bid}],
                "children": [{"name": "Label", "components": [rect((0, 0), (1, 1)), text(caption, font)]}]}

    def slider(name, sid, fill, handle, y, caption):
        return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), pos=(0, y), size=(520, 110))], "children": [
            {"name": "Caption", "components": [rect((0, 0.55), (1, 1)), text(caption, 32, alignment=3)]},
            {"name": "Track", "components": [
                rect((0, 0.1), (1, 0.45)), image((0.22, 0.25, 0.3)),
                {"type": "Slider", "id": sid, "fields": {"minValue": 0, "maxValue": 1, "value": 1,
                                                        "fillRect": {"ref": fill}, "handleRect": {"ref": handle}}}],
             "children": [
                 {"name": "Fill", "components": [{**rect((0, 0), (1, 1)), "id": fill}, image((0.36, 0.8, 0.42), raycast=False)]},
                 {"name": "Handle", "components": [{**rect((0, 0), (0, 1), size=(36, 16)), "id": handle},
                                                   image((0.95, 0.95, 0.95), raycast=False)]}]}]}

    def toggle(name, tid, on_id, off_id, y, caption):
        return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), pos=(0, y), size=(520, 80))], "children": [
            {"name": "Caption", "components": [rect((0, 0), (0.6, 1)), text(caption, 32, alignment=3)]},
            {"name": "Switch", "components": [rect((0.68, 0.1), (1, 0.9)), image((0.22, 0.25, 0.3)),
                                              {"type": "Toggle", "id": tid, "fields": {"isOn": True}}],
             "children": [
                 {"name": "On", "id": on_id, "components": [rect((0, 0), (1, 1)), image((0.36, 0.8, 0.42), raycast=False)],
                  "children": [{"name": "Label", "components": [rect((0, 0), (1, 1)), text("开", 30)]}]},
                 {"name": "Off", "id": off_id, "active": False,
                  "components": [rect((0, 0), (1, 1)), image((0.55, 0.3, 0.28), raycast=False)],
                  "children": [{"name": "Label", "components": [rect((0, 0), (1, 1)), text("关", 30)]}]}]}]}

    return {
        "name": "ConstantCanvas",
        "components": [rect((0, 0), (1, 1)),
                       {"type": "Canvas", "fields": {"sortOrder": 50, "referenceResolution": {"x": 720, "y": 1280}}},
                       {"type": "ConstantCanvas", "fields": {
                           "hapticToggle": {"ref": ids["haptic"]}, "movementToggle": {"ref": ids["move"]},
                           "hapticToggleOn": {"ref": ids["h_on"]}, "hapticToggleOff": {"ref": ids["h_off"]},
                           "movementToggleOn": {"ref": ids["m_on"]}, "movementToggleOff": {"ref": ids["m_off"]},
                           "volumeSlider": {"ref": ids["sfx"]}, "musicSlider": {"ref": ids["music"]},
                           "settingsParent": {"ref": ids["panel"]}, "cogButton": {"ref": ids["cog"]},
                           "exitButton": {"ref": ids["exit"]}, "communityButton": {"ref": ids["community"]}}}],
        "children": [
            {"name": "Cog", "components": [rect((1, 1), (1, 1), pos=(-62, -190), size=(92, 92)),
                                           image((0.12, 0.14, 0.18), 0.85), {"type": "Button", "id": ids["cog"]}],
             "children": [{"name": "Gear", "components": [rect((0.18, 0.18), (0.82, 0.82)), image((0.8, 0.82, 0.86), raycast=False)],
                           "children": [{"name": "Hub", "components": [rect((0.3, 0.3), (0.7, 0.7)),
                                                                       image((0.12, 0.14, 0.18), raycast=False)]}]},
                          {"name": "Label", "components": [rect((0, -0.45), (1, 0)), text("设置", 24)]}]},
            {"name": "Settings", "id": ids["panel"], "active": False, "components": [
                rect((0, 0), (1, 1)), image((0, 0, 0), 0.6)], "children": [
                {"name": "Window", "components": [rect((0.5, 0.5), (0.5, 0.5), size=(620, 820)), image((0.1, 0.12, 0.15), 0.97)],
                 "children": [
                     {"name": "Title", "components": [rect((0, 1), (1, 1), pos=(0, -60), size=(0, 90)),
                                                      text("<b>设置</b>", 52, (0.95, 0.82, 0.35))]},
                     slider("Sound Effects", ids["sfx"], ids["sfx_fill"], ids["sfx_handle"], 230, "音效"),
                     slider("Music", ids["music"], ids["music_fill"], ids["music_handle"], 90, "音乐"),
                     toggle("Vibration", ids["haptic"], ids["h_on"], ids["h_off"], -40, "振动"),
                     toggle("Joystick", ids["move"], ids["m_on"], ids["m_off"], -140, "摇杆"),
                     button("Community", ids["community"], (0.5, 0.5), (380, 80), "加入社区", (0.25, 0.4, 0.7), 30),
                     button("Close", ids["exit"], (0.5, 0.5), (380, 90), "关闭", (0.8, 0.35, 0.3)),
                 ]},
            ]},
        ],
    }


def place(node, pos):
    node["components"][0]["fields"]["anchoredPosition"] = {"x": pos[0], "y": pos[1]}
    return node


def _fix_buttons(tmpl):
    # The two buttons of the window sit below the toggles.
    window = tmpl["children"][1]["children"][0]
    for child in window["children"]:
        if child["name"] == "Community":
            place(child, (0, -250))
        if child["name"] == "Close":
            place(child, (0, -350))
    return tmpl


def follow_overrides(follow_id):
    """The scene's instance points both virtual cameras at its player's follow point."""
    target = {"follow": {"ref": follow_id}, "lookAt": {"ref": follow_id}}
    return [{"object": name, "component": "VirtualCamera", "fields": target}
            for name in ("PreGame Camera", "InGame Camera")]


def write_files(write):
    write(COMBO, combo_template())
    write("data/anim/combo/KillCombo.json", combo_controller())
    write("templates/ui/settings/ConstantCanvas.json", _fix_buttons(settings_template()))
    # The audio manager with the game's music (the generator writes it without).
    write("templates/managers/AudioManager.json", {"name": "AudioManager", "components": [
        {"type": "AudioManager", "fields": {"primaryMusicTrack": "event:/Music/Main"}}]})
