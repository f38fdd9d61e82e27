#!/usr/bin/env python3
"""Writes the interface's shared animator controllers under assets/data/anim/ui/. Run from the repository
root, optionally with another assets folder to write into."""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# Clip channels, as the animation clip numbers them.
SCALE_X, SCALE_Y, ACTIVE, GROUP_ALPHA = 6, 7, 9, 10
BOOL, IF, IF_NOT = 2, 0, 1


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def curve(points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in points]}


def clip(name, length, loop, path, alpha, scale, active):
    channels = [(GROUP_ALPHA, alpha), (SCALE_X, scale), (SCALE_Y, scale), (ACTIVE, active)]
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": path, "property": p, "curve": curve(points)} for p, points in channels]}


def transition(to, mode=None, exit_time=False):
    t = {"destination": to, "hasExitTime": exit_time, "exitTime": 1, "duration": 0, "conditions": []}
    if mode is not None:
        t["conditions"] = [{"parameter": "Active", "mode": mode}]
    return t


def panel_active(path="Panel", shrunk=0.85, opening=0.25, closing=0.2):
    """The bool "Active" shows a panel: it fades in while growing to full size, and fades out while
    shrinking, switched off once unseen."""
    return {"type": "AnimatorController", "fields": {
        "name": "PanelActive", "parameters": [{"name": "Active", "type": BOOL}],
        "clips": [
            clip("hidden", 0.1, True, path, [(0, 0), (0.1, 0)], [(0, shrunk), (0.1, shrunk)], [(0, 0), (0.1, 0)]),
            clip("opening", opening, False, path, [(0, 0), (opening, 1)], [(0, shrunk), (opening, 1)],
                 [(0, 1), (opening, 1)]),
            clip("shown", 0.1, True, path, [(0, 1), (0.1, 1)], [(0, 1), (0.1, 1)], [(0, 1), (0.1, 1)]),
            clip("closing", closing, False, path, [(0, 1), (closing, 0)], [(0, 1), (closing, shrunk)],
                 [(0, 1), (closing - 0.001, 1), (closing, 0)])],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Hidden", "states": [
            {"name": "Hidden", "clip": "hidden", "transitions": [transition("Opening", IF)]},
            {"name": "Opening", "clip": "opening", "transitions": [transition("Shown", exit_time=True)]},
            {"name": "Shown", "clip": "shown", "transitions": [transition("Closing", IF_NOT)]},
            {"name": "Closing", "clip": "closing", "transitions": [transition("Hidden", exit_time=True)]}]}]}}


def main():
    write("data/anim/ui/PanelActive.json", panel_active())


if __name__ == "__main__":
    main()
