"""The rules a scene description must keep; each broken one is refused with the scene and the rule named."""
import os

import placement
from writing import DescriptionError, read_json

KINDS = ("level", "hub", "plain")
LEVEL_KEYS = {"scene", "world", "theme", "cell", "grid", "legend", "hordes", "patrols", "zones", "baseHealth",
              "seed", "objects", "enemies", "boxes", "kind", "screens", "pickupPoolsApart", "camera"}
# The portal's pull radius and the share of it inside which a player is pulled again on arrival.
DEFAULT_OFFSET_PLAYER = 2.4
RETRIGGER_SHARE = 0.75


def refuse(desc, message):
    raise DescriptionError(f"{desc.get('scene', '?')}: {message}")


def check_shape(desc):
    for key in ("scene", "theme", "cell", "grid"):
        if key not in desc:
            refuse(desc, f"missing \"{key}\"")
    unknown = sorted(set(desc) - LEVEL_KEYS)
    if unknown:
        refuse(desc, f"unknown key \"{unknown[0]}\"")
    if desc.get("kind", "level") not in KINDS:
        refuse(desc, f"kind \"{desc['kind']}\" is none of {', '.join(KINDS)}")
    used = {ch for row in desc["grid"] for ch in row}
    for ch in sorted(used - {"#", " ", "."}):
        if ch not in desc.get("legend", {}):
            refuse(desc, f"grid character '{ch}' is not in the legend")
    for ch, entry in sorted(desc.get("legend", {}).items()):
        kind = entry.get("kind")
        if kind not in placement.MARKERS + placement.PLACED_KINDS:
            refuse(desc, f"legend '{ch}' has unknown kind \"{kind}\"")
        if kind in placement.PLACED_KINDS and kind != "enemy" and "template" not in entry:
            refuse(desc, f"legend '{ch}' ({kind}) names no template")


def count_players(desc, scene):
    return sum(1 for o in scene["objects"] if o.get("template") == placement.PLAYER)


def count_component(scene, component):
    def walk(node):
        n = sum(1 for c in node.get("components", []) if c.get("type") == component)
        if node.get("template") == "templates/level/ZombieManager.json" and component == "ZombieManager":
            n += 1
        return n + sum(walk(c) for c in node.get("children", []))
    return sum(walk(o) for o in scene["objects"])


def check_level(desc, grid, scene):
    """One exit hole, manhole, enemy registry and player; an enemy at least; hordes, chests, lava kings and
    portals as their parts need them."""
    for kind in ("manhole", "exit"):
        placement.marker(desc, grid, kind)
    if count_players(desc, scene) != 1:
        refuse(desc, f"a level scene has one player, this one has {count_players(desc, scene)}")
    managers = count_component(scene, "ZombieManager")
    if managers != 1:
        refuse(desc, f"a level scene has one ZombieManager, this one has {managers}")
    enemies = len(desc.get("enemies", [])) + len(placement.legend_blocks(desc, grid, "enemy")) + \
        len(desc.get("hordes", [])) + len(desc.get("patrols", []))
    if enemies == 0:
        refuse(desc, "a level scene needs an enemy at least")
    for i, h in enumerate(desc.get("hordes", [])):
        if not h.get("spawns"):
            refuse(desc, f"horde {i + 1} has no zombie to spawn")
        if not h.get("positions"):
            refuse(desc, f"horde {i + 1} has no spawn position")
    check_chests(desc, grid)
    for e in desc.get("enemies", []):
        if "LavaKing" in e["template"]:
            if len(e.get("spots", [])) < 2:
                refuse(desc, "a lava king needs two spots or more")
            if not e.get("forceNoDestroy"):
                refuse(desc, "a lava king's health needs ForceNoDestroy")
    check_portals(desc, grid)


def check_chests(desc, grid):
    chests = placement.legend_blocks(desc, grid, "chest")
    plain = [c for c in chests if not c[1].get("horde")]
    for _, zone, _ in placement.legend_blocks(desc, grid, "findObjects"):
        items = zone.get("items", [])
        if len(plain) < len(items):
            refuse(desc, f"AllChests holds {len(plain)} chests (horde chests left out) for {len(items)} items")


def check_portals(desc, grid):
    pairs = {}
    for _, entry, _ in placement.legend_blocks(desc, grid, "portal"):
        pairs.setdefault(entry.get("pair"), []).append(entry)
    for pair, portals in sorted(pairs.items(), key=lambda p: str(p[0])):
        if pair is None or len(portals) != 2:
            refuse(desc, f"portal pair \"{pair}\" has {len(portals)} portals, not two")
        for p in portals:
            offset = p.get("offsetPlayer", DEFAULT_OFFSET_PLAYER)
            if p.get("popOut", 0) <= RETRIGGER_SHARE * offset:
                refuse(desc, f"portal pair \"{pair}\": the pop-out point must lie beyond {RETRIGGER_SHARE} x "
                             f"offsetPlayer ({RETRIGGER_SHARE * offset:g} m)")


def field_sets(node):
    """Every fields object a node sets: its components' and its overrides'."""
    sets = [c.get("fields", {}) for c in node.get("components", [])]
    sets += [o.get("fields", {}) for o in node.get("overrides", [])]
    for child in node.get("children", []):
        sets += field_sets(child)
    return sets


def nodes(scene):
    def walk(node):
        yield node
        for child in node.get("children", []):
            yield from walk(child)
    for o in scene["objects"]:
        yield from walk(o)


def find(roots, path):
    return next((os.path.join(r, path) for r in roots if os.path.exists(os.path.join(r, path))), None)


def check_references(desc, scene, roots):
    """Loot tables, save ids, pool tags and templates: each one a scene uses exists, in the output or
    among the hand-kept files, and no two chests share a save id."""
    save_ids = []
    for node in nodes(scene):
        for fields in field_sets(node):
            table = fields.get("lootTable")
            if isinstance(table, str) and not find(roots, table):
                refuse(desc, f"loot table \"{table}\" does not exist")
            if "SaveID" in fields:
                save_ids.append(fields["SaveID"])
    twice = sorted({i for i in save_ids if save_ids.count(i) > 1})
    if twice:
        refuse(desc, f"SaveID {twice[0]} is used twice")
    for node in nodes(scene):
        path = node.get("template")
        if path and not find(roots, path):
            refuse(desc, f"template \"{path}\" does not exist")
    if desc.get("kind", "level") == "level":
        check_pool_tags(desc, scene, roots)


def check_pool_tags(desc, scene, roots):
    """The skull every placed enemy drops comes from a pool of the scene or of a template it places."""
    sets = [fields for node in nodes(scene) for fields in field_sets(node)]
    placed = {node["template"] for node in nodes(scene) if "template" in node}
    for path in sorted(placed):
        if not path.startswith(placement.ENEMY_DIR) and find(roots, path):
            sets += field_sets(read_json(find(roots, path)))
    tags = {p.get("tag") for fields in sets for p in fields.get("pools", [])}
    for node in nodes(scene):
        path = node.get("template", "")
        if not path.startswith(placement.ENEMY_DIR):
            continue
        template = read_json(find(roots, path))
        for fields in field_sets(template):
            tag = fields.get("resourceManagedSkullString")
            if tag is not None and tag not in tags:
                refuse(desc, f"pool tag \"{tag}\" of {path} has no pool in the scene")


def check_worlds(world_data, scenes):
    for w in world_data["worlds"] + [dict(name="tutorial", levels=[world_data["tutorial"]])]:
        for level in w["levels"]:
            if not level.get("scenes"):
                raise DescriptionError(f"worlds.json: a level of {w['name']} has no scene")
            for name in level["scenes"]:
                if name not in scenes:
                    raise DescriptionError(f"worlds.json: SceneName \"{name}\" has no description")
