"""What the legend and the lists of a description place: the manhole with the player, the exit hole, enemies,
chests, zones and the freely placed objects."""
import layout
from writing import DescriptionError

MANHOLE = "templates/world/ManholeEntrance.json"
EXIT_HOLE = "templates/world/ExitHole.json"
PLAYER = "templates/player/Player.json"
PLAYER_ID, FOLLOW_ID = 900, 901
# The zombies order themselves by depth against this point at the back of the exit hole.
EXIT_MARK_BEHIND = 0.5
ENEMY_DIR = "templates/zombies/"
# Placed kinds of the legend and the template each needs.
MARKERS = ("manhole", "exit", "player")
PLACED_KINDS = ("enemy", "chest", "door", "hazard", "platform", "portal", "findObjects", "zone")


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def legend_blocks(desc, grid, kind):
    """The blocks of the legend characters of one kind, in reading order: (character, entry, centre)."""
    found = []
    for char, entry in sorted(desc.get("legend", {}).items()):
        if entry.get("kind") == kind:
            found += [(char, entry, grid.block_centre(b)) for b in grid.groups(char)]
    found.sort(key=lambda f: (-f[2][1], f[2][0]))
    return found


def marker(desc, grid, kind):
    blocks = legend_blocks(desc, grid, kind)
    if len(blocks) != 1:
        raise DescriptionError(f"{desc['scene']}: a level scene has one {kind}, this one has {len(blocks)}")
    x, z = blocks[0][2]
    return [layout.num(x), 0, layout.num(z)]


def player(start, follow=True):
    # The camera's follow point stands in the scene so the level camera can name it; the player detaches
    # and places it at start.
    body = {"template": PLAYER, "id": PLAYER_ID, "name": "Player", "position": start,
            "overrides": [{"object": "", "component": "PlayerMovementController",
                           "fields": {"cameraTargetTransform": {"ref": FOLLOW_ID}}}]}
    return [body, {"id": FOLLOW_ID, "name": "PlayerFollowPoint", "position": start}]


def enemy_template(desc, name):
    return name if "/" in name else ENEMY_DIR + name + ".json"


def enemy(desc, entry, position):
    kind = entry["template"]
    node = {"template": enemy_template(desc, kind), "name": entry.get("name", kind.split("/")[-1].split(".")[0]),
            "position": position}
    if "rotation" in entry:
        node["rotation"] = [0, entry["rotation"], 0]
    health = desc.get("baseHealth", {}).get(kind)
    if health is not None:
        node["overrides"] = [{"object": "", "component": "EnemyHealthController", "fields": {"baseHealth": health}}]
    return node


def enemies(desc, grid):
    nodes = [enemy(desc, e, list(e["position"])) for e in desc.get("enemies", [])]
    for _, entry, (x, z) in legend_blocks(desc, grid, "enemy"):
        nodes.append(enemy(desc, dict(entry, rotation=entry.get("rotation", 180)), [layout.num(x), 0, layout.num(z)]))
    return nodes


def chests(desc, grid):
    """Chests in grid order with SaveIDs 1 to n, so a chest's roll is the same on every run."""
    nodes = []
    for i, (char, entry, (x, z)) in enumerate(legend_blocks(desc, grid, "chest")):
        fields = {"SaveID": i + 1}
        nodes.append({"template": entry["template"], "name": entry.get("name", f"Chest {i + 1}"),
                      "position": [layout.num(x), 0, layout.num(z)],
                      "overrides": [{"object": "", "component": "SaveableGameplayItem", "fields": fields},
                                    {"object": "", "component": "OpenableChest",
                                     "fields": {"lootTable": entry["lootTable"]}}]})
    return nodes


def legend_objects(desc, grid):
    """Doors, hazards, platforms, portals and zones: their template at the block's centre."""
    nodes = []
    for kind in ("door", "hazard", "platform", "portal", "findObjects", "zone"):
        for char, entry, (x, z) in legend_blocks(desc, grid, kind):
            node = {"template": entry["template"], "position": [layout.num(x), 0, layout.num(z)]}
            if "name" in entry:
                node["name"] = entry["name"]
            nodes.append(node)
    return nodes


def hordes(desc):
    nodes = []
    for i, h in enumerate(desc.get("hordes", [])):
        nodes.append({"template": h["template"], "name": h.get("name", f"Horde {i + 1}"),
                      "overrides": [{"object": "", "component": "HordeManager", "fields": {
                          "spawns": [enemy_template(desc, z) for z in h["spawns"]],
                          "positions": [vec(p[0], 0, p[1]) for p in h["positions"]],
                          "curve": h.get("curve", {})}}]})
    return nodes


def patrols(desc):
    return [{"template": enemy_template(desc, p["template"]), "name": p.get("name", "Patrol"),
             "position": [p["points"][0][0], 0, p["points"][0][1]],
             "overrides": [{"object": "", "component": "ZombieNavigationController", "fields": {
                 "AllNavigationPoints": [vec(x, 0, z) for x, z in p["points"]], "RelativeMotion": False}}]}
            for p in desc.get("patrols", [])]


def crates(desc, theme):
    return [layout.box(b["name"], list(b["position"]), [b["size"]] * 3, theme["crate"], layout.WALL_LAYER)
            for b in desc.get("boxes", [])]


def zones(desc):
    """Zones placed by position rather than by the grid."""
    nodes = []
    for z in desc.get("zones", []):
        node = {"template": z["template"], "position": list(z["position"])}
        if "name" in z:
            node["name"] = z["name"]
        nodes.append(node)
    return nodes
