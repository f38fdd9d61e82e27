"""What every level scene shares, as one template each placed by reference: the screens (HUD, end screens,
counters, gift overflow), the camera rig and the services. The pools stay scene objects: the pool manager
names the pick-up prefabs under "Pick-up Pools" by local id, and ids do not cross template boundaries."""
import endscreens
import hudbars
import pickups
import rig
import weapons
import zombies

LEVEL = "templates/level/"
SCREENS = LEVEL + "Screens.json"
# The weapon range keeps the first screens of the levels: the bare HUD without counters or overflow.
RANGE_SCREENS = LEVEL + "RangeScreens.json"
CAMERA_RIG = LEVEL + "LevelCameraRig.json"
# (template, root object): in the order they stand in a level scene.
SERVICES_BEFORE_POOLS = [("GameManager.json", "Game Manager", "GameManager")]
SERVICES_AFTER_RIG = [("HapticManager.json", "Haptic Manager", "HapticManager")]
SERVICES_AFTER_POOLS = [("ReloadManager.json", "ReloadManager", "ReloadManager")]
PROJECTILE_LAYERS = LEVEL + "ProjectileLayers.json"
ZOMBIE_MANAGER = LEVEL + "ZombieManager.json"
HUD_SPRITES = LEVEL + "HUDSprites.json"

PICKUP_POOLS = [(tag, f"templates/pickups/beams/{tag}.json", 6) for tag in pickups.BEAMS + ["SkullLoot"]]
PICKUP_POOLS.append(("Skull", pickups.SKULL, 30))
PICKUP_POOL_IDS = [19801 + i for i in range(len(PICKUP_POOLS) - 1)] + [19810]


def rect(anchor_min, anchor_max):
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": 0, "y": 0}, "pivot": {"x": 0.5, "y": 0.5}}}


def screens(full=True):
    """The level's screen registry with the screens the level flow opens."""
    if full:
        hud = pickups.hud_node()
        children = [hudbars.add_to_hud(hud), pickups.currency_bar_node(), endscreens.win_screen(22),
                    endscreens.fail_screen(23), pickups.overflow_node()]
        canvases = [21, 22, 23, pickups.BAR_ID, pickups.OVERFLOW_ID]
    else:
        hud = {"name": "HUD", "active": False,
               "components": [rect((0, 0), (1, 1)), {"type": "InGameUICanvasController", "id": 21}]}
        children = [hudbars.add_to_hud(hud), endscreens.win_screen(22), endscreens.fail_screen(23)]
        canvases = [21, 22, 23]
    return {
        "name": "Screens",
        "components": [
            rect((0, 0), (1, 1)),
            {"type": "Canvas", "fields": {"sortOrder": 1, "referenceResolution": {"x": 720, "y": 1280}}},
            {"type": "UICanvasManager", "fields": {"allCanvases": [{"ref": c} for c in canvases]}},
        ],
        "children": children,
    }


def single(name, component, fields=None):
    c = {"type": component}
    if fields is not None:
        c["fields"] = fields
    return {"name": name, "components": [c]}


def write_templates(write):
    write(SCREENS, screens(full=True))
    write(RANGE_SCREENS, screens(full=False))
    write(CAMERA_RIG, rig.camera_rig())
    for group in (SERVICES_BEFORE_POOLS, SERVICES_AFTER_RIG, SERVICES_AFTER_POOLS):
        for file, name, component in group:
            write(LEVEL + file, single(name, component))
    write(PROJECTILE_LAYERS, single("ProjectileLayers", "ProjectileLayers", {
        "ignoredPairs": [{"a": a, "b": b} for a, b in weapons.IGNORED]}))
    write(ZOMBIE_MANAGER, zombies.registry())
    write(HUD_SPRITES, {"name": "HUD Sprites", "components": [pickups.sprites_component()]})


def placed(path):
    return {"template": path}


def pools(shared=True):
    """The pick-up pools' objects and the pool manager. With `shared` false the pick-up pools keep a manager
    of their own, as the weapon range has always had."""
    entries = [{"tag": tag, "prefab": {"ref": pid}, "size": size}
               for (tag, _, size), pid in zip(PICKUP_POOLS, PICKUP_POOL_IDS)]
    holder = {"name": "Pick-up Pools", "children": [{"template": path, "id": pid, "active": False}
                                                    for (_, path, _), pid in zip(PICKUP_POOLS, PICKUP_POOL_IDS)]}
    manager = weapons.pools_object()
    if shared:
        holder["components"] = []
        tags = {p["tag"] for p in manager["components"][0]["fields"]["pools"]}
        manager["components"][0]["fields"]["pools"] += [e for e in entries if e["tag"] not in tags]
    else:
        holder["components"] = [{"type": "ResourceManager", "fields": {"pools": entries}}]
    return holder, manager


def level_services(follow_id, range_screens=False):
    """The shared objects of a level scene between the player and the entrance, in their order."""
    objects = [placed(LEVEL + f) for f, _, _ in SERVICES_BEFORE_POOLS]
    objects.append(placed(RANGE_SCREENS if range_screens else SCREENS))
    objects.append({"template": CAMERA_RIG, "overrides": rig.follow_overrides(follow_id)})
    objects += [placed(LEVEL + f) for f, _, _ in SERVICES_AFTER_RIG]
    objects.append(placed(HUD_SPRITES))
    return objects


def level_pools_and_managers(shared_pools=True):
    holder, manager = pools(shared_pools)
    return [holder] + [placed(LEVEL + f) for f, _, _ in SERVICES_AFTER_POOLS] + \
        [placed(PROJECTILE_LAYERS), manager, placed(ZOMBIE_MANAGER)]
