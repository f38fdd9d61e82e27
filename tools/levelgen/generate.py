#!/usr/bin/env python3
"""Writes every scene and the templates the scenes share from the descriptions in assets/levels/.

    python3 tools/levelgen/generate.py [--out ASSETS_DIR]

Descriptions are read from the repository's assets/levels/; the output goes to assets/ (or ASSETS_DIR,
which tests use to regenerate into a temporary folder). Broken descriptions are refused by name.
"""
import argparse
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import endscreens  # noqa: E402
import hub  # noqa: E402
import layout  # noqa: E402
import loader  # noqa: E402
import pickups  # noqa: E402
import placement  # noqa: E402
import rig  # noqa: E402
import rules  # noqa: E402
import services  # noqa: E402
import weapons  # noqa: E402
import zombies  # noqa: E402
import zones  # noqa: E402
from writing import DescriptionError, Writer, read_json  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
# Content modules with their own templates and animators, each the only writer of its files.
CONTENT = [endscreens, rig, pickups, weapons, zombies, zones, hub]


def level_scene(desc, grid, theme):
    start = placement.marker(desc, grid, "manhole")
    exit_at = placement.marker(desc, grid, "exit")
    objects = [loader.light()] + layout.geometry(grid, theme) + placement.crates(desc, theme)
    objects.append({"name": "Navigation", "components": [{"type": "NavMeshSurface"}]})
    objects += placement.player(start)
    objects += services.level_services(placement.FOLLOW_ID, range_screens=desc.get("screens") == "range")
    objects.append({"template": placement.MANHOLE, "name": "Manhole Entrance", "position": start})
    objects.append({"template": placement.EXIT_HOLE, "name": "Exit Hole", "position": exit_at})
    objects += services.level_pools_and_managers(shared_pools=not desc.get("pickupPoolsApart", False))
    objects.append({"name": "ExitHole", "position": [exit_at[0], 0, exit_at[2] + placement.EXIT_MARK_BEHIND]})
    objects += placement.enemies(desc, grid) + placement.chests(desc, grid) + placement.legend_objects(desc, grid)
    objects += placement.hordes(desc) + placement.patrols(desc) + placement.zones(desc)
    return objects + list(desc.get("objects", []))


def hub_scene(desc, grid, theme):
    start = placement.marker(desc, grid, "player")
    cam = desc["camera"]
    view = loader.camera(cam["position"], cam["rotation"], tuple(cam["background"]))
    view["components"].append({"type": "CameraBrain"})
    objects = [view, loader.light()] + layout.geometry(grid, theme) + placement.crates(desc, theme)
    objects.append({"name": "Navigation", "components": [{"type": "NavMeshSurface"}]})
    objects += placement.player(start)
    objects.append({"name": "Level Camera", "components": [{"type": "VirtualCamera", "fields": {
        "follow": {"ref": placement.FOLLOW_ID}, "lookAt": {"ref": placement.FOLLOW_ID},
        "followOffset": placement.vec(0, 14, -11), "followDamping": 0.15}}]})
    return objects + list(desc.get("objects", []))


def plain_scene(desc, grid, theme):
    cam = desc["camera"]
    objects = [loader.camera(cam["position"], cam["rotation"], tuple(cam["background"])), loader.light()]
    return objects + layout.geometry(grid, theme) + list(desc.get("objects", []))


BUILDERS = {"level": level_scene, "hub": hub_scene, "plain": plain_scene}


def build(desc, themes, roots):
    rules.check_shape(desc)
    if desc["theme"] not in themes:
        rules.refuse(desc, f"theme \"{desc['theme']}\" is not in themes.json")
    grid = layout.Grid(desc["scene"], desc["grid"], desc["cell"])
    kind = desc.get("kind", "level")
    scene = {"objects": BUILDERS[kind](desc, grid, themes[desc["theme"]])}
    if kind == "level":
        rules.check_level(desc, grid, scene)
    rules.check_references(desc, scene, roots)
    return scene


def descriptions(levels_dir):
    paths = sorted(glob.glob(os.path.join(levels_dir, "*.json")) + glob.glob(os.path.join(levels_dir, "hub", "*.json")))
    skip = {"themes.json", "worlds.json"}
    return [read_json(p) for p in paths if os.path.basename(p) not in skip]


def generate(out, levels_dir=os.path.join(ASSETS, "levels")):
    write = Writer(out)
    for module in CONTENT:
        module.write_files(write)
    services.write_templates(write)
    world_data = read_json(os.path.join(levels_dir, "worlds.json"))
    loader.write_files(write, world_data)
    themes = read_json(os.path.join(levels_dir, "themes.json"))
    descs = descriptions(levels_dir)
    names = [d.get("scene") for d in descs]
    dupes = sorted({n for n in names if names.count(n) > 1})
    if dupes:
        raise DescriptionError(f"scene \"{dupes[0]}\" has two descriptions")
    rules.check_worlds(world_data, set(names))
    for desc in descs:
        write(f"scenes/{desc['scene']}.json", build(desc, themes, [out, ASSETS]))
    return write.written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ASSETS, help="assets folder to write into")
    parser.add_argument("--levels", default=os.path.join(ASSETS, "levels"), help="folder of the descriptions")
    args = parser.parse_args()
    try:
        generate(args.out, args.levels)
    except DescriptionError as e:
        print(f"levelgen: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
