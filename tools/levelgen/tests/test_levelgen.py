"""The level generator's rules, layout and output, run by CTest (python3 -m unittest)."""
import copy
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import generate  # noqa: E402
import layout  # noqa: E402
from writing import DescriptionError, read_json  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(REPO, "assets")
THEMES = read_json(os.path.join(ASSETS, "levels", "themes.json"))

# A small level: walls round a 4 x 6 floor, the manhole at the south end, the exit at the north end.
SMALL = {
    "scene": "Small", "world": "test", "theme": "sewer", "cell": 1, "seed": 1,
    "grid": ["######",
             "#.XX.#",
             "#....#",
             "#....#",
             "#....#",
             "#.MM.#",
             "#....#",
             "######"],
    "legend": {"M": {"kind": "manhole"}, "X": {"kind": "exit"}},
    "enemies": [{"template": "Walker", "position": [0, 0, 1]}],
}


def with_changes(**changes):
    desc = copy.deepcopy(SMALL)
    for key, value in changes.items():
        if value is None:
            desc.pop(key, None)
        else:
            desc[key] = value
    return desc


def legend(**extra):
    out = dict(SMALL["legend"])
    out.update(extra)
    return out


def grid_with(row, text):
    g = list(SMALL["grid"])
    g[row] = text
    return g


class Rules(unittest.TestCase):
    def build(self, desc):
        return generate.build(desc, THEMES, [ASSETS])

    def test_the_small_level_builds(self):
        scene = self.build(copy.deepcopy(SMALL))
        names = [o.get("name") for o in scene["objects"]]
        self.assertIn("Manhole Entrance", names)
        self.assertIn("Exit Hole", names)

    def test_broken_descriptions_are_refused_by_name(self):
        portal = {"kind": "portal", "template": "templates/world/Portal.json", "pair": "A", "popOut": 2.0}
        cases = [
            ("second manhole", with_changes(grid=grid_with(3, "#.MM.#")), "one manhole, this one has 2"),
            ("no exit", with_changes(grid=grid_with(1, "#....#")), "one exit, this one has 0"),
            ("second player", with_changes(objects=[{"template": "templates/player/Player.json"}]),
             "one player, this one has 2"),
            ("second zombie registry", with_changes(objects=[{"template": "templates/level/ZombieManager.json"}]),
             "one ZombieManager, this one has 2"),
            ("no enemy", with_changes(enemies=[]), "an enemy at least"),
            ("horde without zombie", with_changes(hordes=[{"template": "t.json", "spawns": [], "positions": [[0, 0]]}]),
             "horde 1 has no zombie"),
            ("horde without position", with_changes(hordes=[{"template": "t.json", "spawns": ["Walker"], "positions": []}]),
             "horde 1 has no spawn position"),
            ("fewer chests than items",
             with_changes(grid=grid_with(3, "#C.F.#"), legend=legend(
                 C={"kind": "chest", "template": "templates/world/Chest.json", "lootTable": "data/x.json"},
                 F={"kind": "findObjects", "template": "templates/world/Find.json", "items": ["a", "b"]})),
             "AllChests holds 1 chests"),
            ("horde chest counted",
             with_changes(grid=grid_with(3, "#CHF.#"), legend=legend(
                 C={"kind": "chest", "template": "templates/world/Chest.json", "lootTable": "data/x.json"},
                 H={"kind": "chest", "template": "templates/world/Chest.json", "lootTable": "data/x.json", "horde": 1},
                 F={"kind": "findObjects", "template": "templates/world/Find.json", "items": ["a", "b"]})),
             "horde chests left out"),
            ("lava king with one spot", with_changes(enemies=[{"template": "LavaKing", "position": [0, 0, 0],
                                                               "spots": [[1, 1]], "forceNoDestroy": True}]),
             "two spots or more"),
            ("lava king destroyed on death", with_changes(enemies=[{"template": "LavaKing", "position": [0, 0, 0],
                                                                    "spots": [[1, 1], [2, 2]]}]),
             "ForceNoDestroy"),
            ("single portal", with_changes(grid=grid_with(3, "#P...#"), legend=legend(P=portal)),
             "has 1 portals, not two"),
            ("pop-out inside the pull",
             with_changes(grid=grid_with(3, "#P..Q#"), legend=legend(P=dict(portal, popOut=1.5), Q=portal)),
             "beyond 0.75 x offsetPlayer (1.8 m)"),
            ("unknown template", with_changes(enemies=[{"template": "Ghost", "position": [0, 0, 0]}]),
             "template \"templates/zombies/Ghost.json\" does not exist"),
            ("missing loot table", with_changes(grid=grid_with(3, "#C...#"), legend=legend(
                C={"kind": "chest", "template": "templates/zombies/Walker.json", "lootTable": "data/nope.json"})),
             "loot table \"data/nope.json\" does not exist"),
            ("save id twice", with_changes(grid=grid_with(3, "#C...#"), legend=legend(
                C={"kind": "chest", "template": "templates/zombies/Walker.json",
                   "lootTable": "data/loot-tables/enemy_common.json"}),
                objects=[{"name": "Crate", "components": [{"type": "SaveableGameplayItem", "fields": {"SaveID": 1}}]}]),
             "SaveID 1 is used twice"),
            ("character not in the legend", with_changes(grid=grid_with(3, "#..z.#")), "'z' is not in the legend"),
            ("unknown key", with_changes(colour="red"), "unknown key \"colour\""),
            ("unknown theme", with_changes(theme="moon"), "theme \"moon\""),
            ("ragged grid", with_changes(grid=grid_with(2, "#...#")), "as long as the first"),
        ]
        for label, desc, message in cases:
            with self.subTest(label):
                with self.assertRaises(DescriptionError) as caught:
                    self.build(desc)
                self.assertIn("Small: ", str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_chests_are_numbered_in_grid_order(self):
        chest = {"kind": "chest", "template": "templates/zombies/Walker.json",
                 "lootTable": "data/loot-tables/enemy_common.json"}
        desc = with_changes(grid=grid_with(3, "#B..A#"), legend=legend(A=chest, B=chest))
        desc["grid"][4] = "#A...#"
        scene = self.build(desc)
        ids = [(o["position"], o["overrides"][0]["fields"]["SaveID"]) for o in scene["objects"]
               if o.get("name", "").startswith("Chest")]
        self.assertEqual(ids, [([-1.5, 0, 0.5], 1), ([1.5, 0, 0.5], 2), ([-1.5, 0, -0.5], 3)])

    def test_world_scene_without_description_is_refused(self):
        worlds = {"worlds": [{"name": "w", "levels": [{"type": "Basic", "scenes": ["Nowhere"]}]}],
                  "tutorial": {"type": "Basic", "scenes": ["Small"]}}
        with self.assertRaises(DescriptionError) as caught:
            generate.rules.check_worlds(worlds, {"Small"})
        self.assertIn("\"Nowhere\" has no description", str(caught.exception))


class Layout(unittest.TestCase):
    def boxes(self, rows):
        grid = layout.Grid("Layout", rows, 1)
        return [(n["name"], n["layer"], n["position"], n["scale"]) for n in layout.geometry(grid, THEMES["sewer"])]

    def test_walls_merge_into_long_boxes_and_floors_into_rectangles(self):
        cases = [
            ("closed room", ["####", "#..#", "#..#", "####"], [
                ("Ground", 3, [0, -0.5, 0], [2, 1, 2]),
                ("Wall West", 16, [-1.5, 1, 0], [1, 3, 2]), ("Wall East", 16, [1.5, 1, 0], [1, 3, 2]),
                ("Wall South", 16, [0, 1, -1.5], [4, 3, 1]), ("Wall North", 16, [0, 1, 1.5], [4, 3, 1])]),
            ("inner pillar and an L of floor", ["...", ".#.", "..."], [
                ("Ground", 3, [0, -0.5, 1], [3, 1, 1]), ("Ground 2", 3, [-1, -0.5, -0.5], [1, 1, 2]),
                ("Ground 3", 3, [1, -0.5, -0.5], [1, 1, 2]), ("Ground 4", 3, [0, -0.5, -1], [1, 1, 1]),
                ("Wall 1", 16, [0, 1, 0], [1, 3, 1])]),
            ("void cells lay nothing", ["  ", " ."], [("Ground", 3, [0.5, -0.5, -0.5], [1, 1, 1])]),
        ]
        for label, rows, expected in cases:
            with self.subTest(label):
                self.assertEqual(self.boxes(rows), expected)


class Regeneration(unittest.TestCase):
    def test_the_one_script_regenerates_every_committed_file_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run(["sh", os.path.join(REPO, "tools", "generate_all.sh"), out],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            made = sorted(os.path.relpath(os.path.join(d, f), out) for d, _, fs in os.walk(out) for f in fs)
            self.assertGreater(len(made), 0)
            differ = [f for f in made if not os.path.exists(os.path.join(ASSETS, f))
                      or not filecmp.cmp(os.path.join(out, f), os.path.join(ASSETS, f), shallow=False)]
            self.assertEqual(differ, [], "regenerate with tools/generate_all.sh and commit")
            # Every committed scene is the generator's: a stale hand-made one would go unchecked.
            scenes = sorted(os.path.join("scenes", f) for f in os.listdir(os.path.join(ASSETS, "scenes")))
            self.assertEqual([s for s in scenes if s not in made], [])


if __name__ == "__main__":
    unittest.main()
