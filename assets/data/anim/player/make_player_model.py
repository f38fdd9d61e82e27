#!/usr/bin/env python3
"""Writes the player's animator controller and the skin models built from primitives.

Run from the repository root: python3 assets/data/anim/player/make_player_model.py
Outputs (committed): assets/data/anim/player/Player.json, assets/templates/player/skins/*.json
"""
import json
import os

ROOT = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(ROOT, "..", "..", "..", ".."))
CONTROLLER = "data/anim/player/Player.json"

FLOAT, INT, BOOL, TRIGGER = 0, 1, 2, 3
IF, IFNOT, GREATER, LESS, EQUALS, NOTEQUAL = 0, 1, 2, 3, 4, 5
PX, PY, PZ, EX, EY, EZ = 0, 1, 2, 3, 4, 5
CLAMP, LOOP = 0, 1

UPPER = "Hips/UpperBody"
ARM_R = UPPER + "/ArmRight"
ARM_L = UPPER + "/ArmLeft"
HEAD = UPPER + "/Head"
LEG_L = "Hips/LegLeft"
LEG_R = "Hips/LegRight"
HIP_Y = 0.9


def curve(points, loop=False):
    """Keys with tangents that make a smooth curve through the points (Catmull-Rom like)."""
    keys = []
    n = len(points)
    for i, (t, v) in enumerate(points):
        if loop and n > 2 and (i == 0 or i == n - 1):
            # Closed loop: the slope across the seam, so the cycle has no kink.
            t0, v0 = points[-2]
            t1, v1 = points[1]
            slope = (v1 - v0) / ((t1 - points[0][0]) + (points[-1][0] - t0))
        elif 0 < i < n - 1:
            slope = (points[i + 1][1] - points[i - 1][1]) / (points[i + 1][0] - points[i - 1][0])
        else:
            slope = 0.0
        keys.append({"time": t, "value": v, "inTangent": slope, "outTangent": slope})
    w = LOOP if loop else CLAMP
    return {"keys": keys, "preWrapMode": w, "postWrapMode": w}


def c(path, prop, points, loop=False):
    return {"path": path, "property": prop, "curve": curve(points, loop)}


def hold(path, prop, value, length):
    return c(path, prop, [(0, value), (length, value)])


def clip(name, length, curves, loop=False, events=()):
    return {"name": name, "length": length, "loop": loop, "curves": curves,
            "events": [{"time": t, "function": f} for t, f in events]}


def swing(path, prop, amp, length, phase=1.0, offset=0.0):
    q = length / 4
    return c(path, prop, [(0, offset), (q, offset + amp * phase), (2 * q, offset), (3 * q, offset - amp * phase),
                          (length, offset)], loop=True)


RUN = 0.6


def run_clip(name, leg_prop, sign, arms=True):
    curves = [swing(LEG_L, leg_prop, 38 * sign, RUN), swing(LEG_R, leg_prop, -38 * sign, RUN),
              c("Hips", PY, [(0, HIP_Y), (RUN / 4, HIP_Y + 0.06), (RUN / 2, HIP_Y), (3 * RUN / 4, HIP_Y + 0.06),
                             (RUN, HIP_Y)], loop=True),
              hold(UPPER, EX, 8 * abs(sign) if leg_prop == EX and sign > 0 else 0, RUN)]
    if arms:
        curves += [swing(ARM_L, EX, -30 * sign, RUN), swing(ARM_R, EX, 30 * sign, RUN)]
    return clip(name, RUN, curves, loop=True)


def pose(name, parts, length=0.2):
    return clip(name, length, [hold(p, prop, v, length) for p, prop, v in parts], loop=True)


def clips():
    idle = clip("idle", 1.2, [
        c("Hips", PY, [(0, HIP_Y), (0.6, HIP_Y - 0.015), (1.2, HIP_Y)], loop=True),
        c(ARM_L, EZ, [(0, -4), (0.6, -6), (1.2, -4)], loop=True),
        c(ARM_R, EZ, [(0, 4), (0.6, 6), (1.2, 4)], loop=True),
        hold(LEG_L, EX, 0, 1.2), hold(LEG_R, EX, 0, 1.2), hold(LEG_L, EZ, 0, 1.2), hold(LEG_R, EZ, 0, 1.2),
        hold(ARM_L, EX, 0, 1.2), hold(ARM_R, EX, 0, 1.2), hold(UPPER, EX, 0, 1.2),
    ], loop=True)
    out = [idle,
           run_clip("run_forward", EX, 1), run_clip("run_back", EX, -1),
           run_clip("run_right", EZ, 1, arms=False), run_clip("run_left", EZ, -1, arms=False)]
    # Arms over the legs: carried, aimed, thrown and swung.
    out += [
        pose("carry", [(ARM_R, EX, -35), (ARM_L, EX, -10), (ARM_R, EY, 0)]),
        pose("aim_pistol", [(ARM_R, EX, -90), (ARM_R, EY, 0), (ARM_L, EX, -15)]),
        pose("aim_rifle", [(ARM_R, EX, -90), (ARM_R, EY, 0), (ARM_L, EX, -85), (ARM_L, EY, 35)]),
        pose("aim_throw", [(ARM_R, EX, -150), (ARM_R, EY, 0), (ARM_L, EX, -40)]),
        pose("aim_melee", [(ARM_R, EX, -70), (ARM_R, EY, -40), (ARM_L, EX, -30)]),
        clip("throw", 0.45, [c(ARM_R, EX, [(0, -150), (0.12, -170), (0.25, -60), (0.45, -90)]),
                             hold(ARM_R, EY, 0, 0.45), hold(ARM_L, EX, -40, 0.45)],
             events=[(0.25, "OnThrowAnimationCompleted")]),
        clip("slash_a", 0.35, [hold(ARM_R, EX, -90, 0.35), c(ARM_R, EY, [(0, -70), (0.2, 70), (0.35, 60)]),
                               hold(ARM_L, EX, -30, 0.35)]),
        clip("slash_b", 0.35, [hold(ARM_R, EX, -90, 0.35), c(ARM_R, EY, [(0, 70), (0.2, -70), (0.35, -60)]),
                               hold(ARM_L, EX, -30, 0.35)]),
        clip("flinch", 0.3, [c(HEAD, EX, [(0, 0), (0.08, -25), (0.3, 0)])]),
        clip("swim", 1.0, [hold("Hips", PY, 0.35, 1.0), hold("Hips", EX, 60, 1.0),
                           swing(ARM_L, EX, 60, 1.0, offset=-150), swing(ARM_R, EX, -60, 1.0, offset=-150),
                           swing(LEG_L, EX, 20, 0.5), swing(LEG_R, EX, -20, 0.5)], loop=True),
        pose("smash", [(LEG_L, EX, -70), (LEG_R, EX, -70), (ARM_L, EX, -160), (ARM_R, EX, -160),
                       (UPPER, EX, 20)]),
        clip("zipline_mount", 0.35, [c(ARM_L, EX, [(0, 0), (0.35, -175)]), c(ARM_R, EX, [(0, 0), (0.35, -175)]),
                                     c("Hips", PY, [(0, HIP_Y), (0.2, HIP_Y + 0.3), (0.35, HIP_Y)])],
             events=[(0.35, "OnZiplineMountDismount")]),
        pose("zipline_ride", [(ARM_L, EX, -175), (ARM_R, EX, -175), (LEG_L, EX, -20), (LEG_R, EX, -10)]),
        clip("zipline_dismount", 0.35, [c(ARM_L, EX, [(0, -175), (0.35, 0)]), c(ARM_R, EX, [(0, -175), (0.35, 0)]),
                                        c(LEG_L, EX, [(0, -20), (0.35, 0)]), c(LEG_R, EX, [(0, -10), (0.35, 0)])],
             events=[(0.35, "OnZiplineMountDismount")]),
        clip("revive", 1.2, [c("Hips", EX, [(0, -90), (0.5, -90), (1.0, 0), (1.2, 0)]),
                             c("Hips", PY, [(0, 0.25), (0.5, 0.25), (1.0, HIP_Y), (1.2, HIP_Y)]),
                             c(ARM_L, EX, [(0, -170), (0.6, -170), (1.2, 0)]),
                             c(ARM_R, EX, [(0, -170), (0.6, -170), (1.2, 0)])],
             events=[(1.2, "OnReviveAnimationCompleted")]),
        clip("exit_hole", 0.8, [c("Hips", PY, [(0, HIP_Y), (0.25, HIP_Y + 0.6), (0.8, -1.5)]),
                                c(ARM_L, EX, [(0, 0), (0.25, -170), (0.8, -170)]),
                                c(ARM_R, EX, [(0, 0), (0.25, -170), (0.8, -170)])]),
        clip("climb_out", 0.8, [c("Hips", PY, [(0, -1.2), (0.6, HIP_Y + 0.2), (0.8, HIP_Y)]),
                                c(ARM_L, EX, [(0, -170), (0.5, -170), (0.8, 0)]),
                                c(ARM_R, EX, [(0, -170), (0.5, -170), (0.8, 0)])]),
    ]
    return out


def cond(p, mode, th=0):
    return {"parameter": p, "mode": mode, "threshold": th}


def to(dest, conds, exit_time=None, duration=0.12):
    t = {"destination": dest, "conditions": conds, "duration": duration}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    return t


def state(name, clip_name="", transitions=(), **extra):
    s = {"name": name, "clip": clip_name, "transitions": list(transitions)}
    s.update(extra)
    return s


def base_layer():
    loco = state("Locomotion", blendX="Right", blendY="Forward", blend=[
        {"clip": "idle", "x": 0, "y": 0}, {"clip": "run_forward", "x": 0, "y": 1},
        {"clip": "run_back", "x": 0, "y": -1}, {"clip": "run_right", "x": 1, "y": 0},
        {"clip": "run_left", "x": -1, "y": 0}],
        transitions=[to("Swim", [cond("Swimming", IF)], duration=0.25),
                     to("Smash", [cond("IsSmashing", IF)]),
                     to("ZiplineMount", [cond("MountZipline", IF)])])
    layer = {"name": "Base", "weight": 1, "defaultState": "Locomotion", "states": [
        loco,
        state("Swim", "swim", [to("Locomotion", [cond("Swimming", IFNOT)], duration=0.25)]),
        state("Smash", "smash", [to("Locomotion", [cond("IsSmashing", IFNOT)])]),
        state("ZiplineMount", "zipline_mount", [to("ZiplineRide", [], exit_time=1, duration=0.05)]),
        state("ZiplineRide", "zipline_ride", [to("ZiplineDismount", [cond("MountZipline", IFNOT)], duration=0.05)]),
        state("ZiplineDismount", "zipline_dismount", [to("Locomotion", [], exit_time=1)]),
        state("Revive", "revive", [to("Locomotion", [], exit_time=1, duration=0.15)]),
        state("Exiting", "exit_hole"),
        state("ClimbOut", "climb_out", [to("Locomotion", [], exit_time=1)]),
        state("SewerExit", "climb_out", [to("Locomotion", [], exit_time=1)]),
    ], "anyStateTransitions": [
        to("Revive", [cond("Revive", IF)], duration=0.05),
        to("Exiting", [cond("Exiting", IF)], duration=0.1),
        to("ClimbOut", [cond("Manhole", IF)], duration=0.05),
        to("SewerExit", [cond("SewerExit", IF)], duration=0.05),
    ]}
    return layer


# The arms' pose follows the weapon position's aim pose and whether a target is held.
POSES = {
    "Free": ("", [[cond("WeaponType", EQUALS, -1)]]),
    "Carry": ("carry", [[cond("WeaponType", NOTEQUAL, -1), cond("HasTarget", IFNOT)]]),
    "AimPistol": ("aim_pistol", [[cond("WeaponType", EQUALS, 0), cond("HasTarget", IF)]]),
    "AimRifle": ("aim_rifle", [[cond("WeaponType", EQUALS, v), cond("HasTarget", IF)] for v in (1, 3, 4)]),
    "AimThrow": ("aim_throw", [[cond("WeaponType", EQUALS, 2), cond("HasTarget", IF)]]),
    "AimMelee": ("aim_melee", [[cond("WeaponType", EQUALS, 5), cond("HasTarget", IF)]]),
}


def pose_transitions(source, duration=0.12, exit_time=None):
    out = []
    for name, (_, alternatives) in POSES.items():
        if name == source:
            continue
        for conds in alternatives:
            out.append(to(name, conds, exit_time=exit_time, duration=duration))
    return out


def attack_transitions():
    return [to("Throw", [cond("DoAttackAnimation", IF), cond("WeaponType", EQUALS, 2)], duration=0.05),
            to("SlashB", [cond("DoAttackAnimation", IF), cond("WeaponType", EQUALS, 5),
                          cond("MeleeAttackOn", IF)], duration=0.04),
            to("SlashA", [cond("DoAttackAnimation", IF), cond("WeaponType", EQUALS, 5),
                          cond("MeleeAttackOn", IFNOT)], duration=0.04)]


def arms_layer():
    states = []
    for name, (clip_name, _) in POSES.items():
        attacks = attack_transitions() if name in ("Carry", "AimThrow", "AimMelee") else []
        states.append(state(name, clip_name, attacks + pose_transitions(name)))
    back = pose_transitions("", exit_time=1, duration=0.1)
    states.append(state("Throw", "throw", back))
    states.append(state("SlashA", "slash_a", [
        to("SlashB", [cond("DoAttackAnimation", IF), cond("MeleeAttackOn", IF)], duration=0.04)] + back))
    states.append(state("SlashB", "slash_b", [
        to("SlashA", [cond("DoAttackAnimation", IF), cond("MeleeAttackOn", IFNOT)], duration=0.04)] + back))
    return {"name": "Arms", "weight": 1, "defaultState": "Free", "states": states}


def reaction_layer():
    return {"name": "Reaction", "weight": 1, "defaultState": "Still", "states": [
        state("Still", "", [to("Flinch", [cond("Hit", IF)], duration=0.03)]),
        state("Flinch", "flinch", [to("Flinch", [cond("Hit", IF)], duration=0.03),
                                   to("Still", [], exit_time=1, duration=0.05)]),
    ]}


PARAMETERS = [("Right", FLOAT), ("Forward", FLOAT), ("WeaponType", INT), ("HasTarget", BOOL),
              ("DoAttackAnimation", TRIGGER), ("MeleeAttackOn", BOOL), ("Hit", TRIGGER), ("Manhole", TRIGGER),
              ("Exiting", TRIGGER), ("Swimming", BOOL), ("IsSmashing", BOOL), ("MountZipline", BOOL),
              ("Revive", TRIGGER), ("SewerExit", TRIGGER)]


def controller():
    params = []
    for name, kind in PARAMETERS:
        p = {"name": name, "type": kind}
        if name == "WeaponType":
            p["defaultInt"] = -1
        params.append(p)
    return {"type": "AnimatorController", "fields": {
        "name": "Player", "parameters": params, "layers": [base_layer(), arms_layer(), reaction_layer()],
        "clips": clips()}}


# ---- skin models -------------------------------------------------------------------------------------

def material(rgb):
    return {"type": "MeshRenderer", "fields": {"material": {"color": {"r": rgb[0], "g": rgb[1], "b": rgb[2],
                                                                      "a": 1.0}}}}


def mesh(name, shape, pos, scale, rgb, rot=None):
    node = {"name": name, "position": pos, "scale": scale,
            "components": [{"type": "MeshFilter", "fields": {"mesh": shape}}, material(rgb)]}
    if rot:
        node["rotation"] = rot
    return node


def node(name, pos, children=(), node_id=None, components=None, rot=None):
    n = {"name": name, "position": pos, "children": list(children)}
    if node_id is not None:
        n["id"] = node_id
    if components:
        n["components"] = components
    if rot:
        n["rotation"] = rot
    return n


MOUNTS = [("PistolSpawnPosition", 20), ("SniperSpawnPosition", 21), ("ShotgunSpawnPosition", 22),
          ("ThrownBombPosition", 23), ("RocketLauncherPosition", 24), ("MeleePosition", 25)]


def skin(colors):
    skin_c, shirt, pants, shoes, hair, extra = colors
    # Weapons sit in the right hand pointing along the arm: forward when the arm is raised to aim.
    mounts = [node(n, [0, -0.08, 0], node_id=i, rot=[90, 0, 0]) for n, i in MOUNTS]
    arm_r = node("ArmRight", [0.36, 0.52, 0], [
        mesh("Sleeve", "Capsule", [0, -0.22, 0], [0.17, 0.26, 0.17], shirt),
        node("HandRight", [0, -0.5, 0], [mesh("Hand", "Sphere", [0, 0, 0], [0.17, 0.17, 0.17], skin_c)] + mounts)],
        node_id=11)
    arm_l = node("ArmLeft", [-0.36, 0.52, 0], [
        mesh("Sleeve", "Capsule", [0, -0.22, 0], [0.17, 0.26, 0.17], shirt),
        node("HandLeft", [0, -0.5, 0], [mesh("Hand", "Sphere", [0, 0, 0], [0.17, 0.17, 0.17], skin_c)])],
        node_id=12)
    head = node("Head", [0, 0.78, 0], [
        mesh("Face", "Sphere", [0, 0, 0], [0.42, 0.42, 0.42], skin_c),
        mesh("Hair", "Sphere", [0, 0.08, -0.03], [0.44, 0.3, 0.44], hair),
        mesh("Nose", "Cube", [0, -0.02, 0.21], [0.07, 0.08, 0.08], skin_c),
        mesh("EyeLeft", "Sphere", [-0.09, 0.05, 0.18], [0.06, 0.06, 0.04], [0.08, 0.08, 0.1]),
        mesh("EyeRight", "Sphere", [0.09, 0.05, 0.18], [0.06, 0.06, 0.04], [0.08, 0.08, 0.1])] +
        ([mesh(extra[0], extra[1], extra[2], extra[3], extra[4])] if extra else []))
    upper = node("UpperBody", [0, 0.02, 0], [
        mesh("Torso", "Capsule", [0, 0.3, 0], [0.56, 0.36, 0.36], shirt),
        mesh("Belt", "Cylinder", [0, 0.04, 0], [0.5, 0.04, 0.34], pants),
        head, arm_l, arm_r])

    def leg(name, x):
        return node(name, [x, 0, 0], [
            mesh("Thigh", "Capsule", [0, -0.36, 0], [0.2, 0.38, 0.2], pants),
            mesh("Shoe", "Cube", [0, -0.84, 0.05], [0.2, 0.12, 0.3], shoes)])

    hips = node("Hips", [0, HIP_Y, 0], [leg("LegLeft", -0.15), leg("LegRight", 0.15), upper], node_id=10,
                components=[
                    {"type": "Rigidbody", "id": 30, "fields": {"mass": 1, "isKinematic": True}},
                    {"type": "CapsuleCollider", "id": 31, "enabled": False,
                     "fields": {"radius": 0.35, "height": 1.8, "center": {"x": 0, "y": 0, "z": 0}}}])
    root_components = [
        {"type": "Animator", "id": 40, "fields": {"controller": CONTROLLER}},
        {"type": "AimSolver", "id": 41, "fields": {"upperBody": UPPER, "maxAngle": 80}},
        {"type": "Recoil", "id": 42, "fields": {"bones": [ARM_R, ARM_L], "kickAngle": 1.2, "kickBack": 0.004,
                                                "recovery": 12, "maxKick": 25}},
        {"type": "PlayerGFXController", "fields": dict(
            [("PlayerGFXAnimator", {"ref": 40}), ("AimIK", {"ref": 41}), ("RecoilController", {"ref": 42}),
             ("AllRagdollColliders", [{"ref": 31}]), ("AllRagdollBodies", [{"ref": 30}])] +
            [(n, {"ref": i}) for n, i in MOUNTS] + [("ScaleAdjustmentForPedistal", 1)])},
    ]
    return {"id": 1, "name": "PlayerModel", "components": root_components, "children": [hips]}


# Skin id: skin, shirt, trousers, shoes, hair colours and an extra piece on the head (or None).
SKINS = {
    "skin_survivor": ([0.95, 0.78, 0.62], [0.2, 0.45, 0.8], [0.22, 0.24, 0.3], [0.15, 0.12, 0.1],
                      [0.35, 0.22, 0.12], None),
    "skin_hazmat": ([0.3, 0.3, 0.32], [0.93, 0.78, 0.12], [0.85, 0.7, 0.1], [0.2, 0.2, 0.2], [0.93, 0.78, 0.12],
                    ("Visor", "Cube", [0, 0.02, 0.19], [0.34, 0.13, 0.08], [0.2, 0.85, 0.9])),
    "skin_plumber": ([0.9, 0.7, 0.55], [0.15, 0.55, 0.25], [0.2, 0.3, 0.6], [0.3, 0.2, 0.12], [0.3, 0.2, 0.1],
                     ("Cap", "Cylinder", [0, 0.2, 0.02], [0.46, 0.06, 0.46], [0.8, 0.15, 0.12])),
    "skin_ghoul": ([0.55, 0.75, 0.5], [0.35, 0.2, 0.45], [0.25, 0.2, 0.28], [0.12, 0.1, 0.1], [0.2, 0.25, 0.15],
                   ("Horn", "Cube", [0, 0.3, 0], [0.1, 0.22, 0.1], [0.9, 0.9, 0.85])),
}


def write(path, data):
    with open(os.path.join(REPO, "assets", path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write(CONTROLLER, controller())
    for name, colors in SKINS.items():
        write("templates/player/skins/" + name + ".json", skin(colors))


if __name__ == "__main__":
    main()
