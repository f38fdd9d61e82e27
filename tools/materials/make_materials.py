#!/usr/bin/env python3
"""Writes the shared material assets under assets/materials/. Run from the repository root,
optionally with another assets folder to write into."""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def material(rgb, emission=(0, 0, 0), texture="", transparent=False, alpha=1.0):
    return {"type": "Material", "fields": {"color": color(*rgb, alpha), "emission": color(*emission),
                                          "texture": texture, "transparent": transparent}}


MATERIALS = {
    # Each world's puck on the hub strip, in its water's colour.
    "puck_sewer": material((0.36, 0.45, 0.24), emission=(0.04, 0.06, 0.02)),
    "puck_canal": material((0.2, 0.42, 0.55), emission=(0.02, 0.05, 0.08)),
    # The flat white a revealed prize flashes in before its own colours show.
    "white_out": material((1, 1, 1), emission=(1, 1, 1)),
}


def main():
    for name, data in MATERIALS.items():
        path = os.path.join(ROOT, "materials", name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
