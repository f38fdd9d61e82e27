"""What every level scene shares, as one template each placed by reference: the screens (HUD, end screens,
counters, gift overflow), the camera rig and the services, the pool manager with every prototype its pools
name among its own children (the pools name them by local id, and ids do not cross template boundaries)."""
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
RESOURCE_MANAGER = LEVEL + "ResourceManager.json"
HUD_SPRITES = LEVEL + "HUDSprites.json"
# The placed camera rig, which the game manager's win calls for its confetti.
CAMERA_RIG_ID = 902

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
        # The counters stand over the end screens, so the coins those screens pay are seen landing.
        children = [hudbars.add_to_hud(hud), endscreens.win_screen(22), endscreens.fail_screen(23),
                    pickups.overflow_node(), pickups.currency_bar_node()]
        canvases = [21, 22, 23, pickups.BAR_ID, pickups.OVERFLOW_ID]
        registry = {"allCanvases": [{"ref": c} for c in canvases], "currencyCanvas": {"ref": pickups.BAR_ID}}
    else:
        hud = {"name": "HUD", "active": False,
               "components": [rect((0, 0), (1, 1)), {"type": "InGameUICanvasController", "id": 21}]}
        children = [hudbars.add_to_hud(hud), endscreens.win_screen(22), endscreens.fail_screen(23)]
        canvases = [21, 22, 23]
        registry = {"allCanvases": [{"ref": c} for c in canvases]}
    return {
        "name": "Screens",
        "components": [
            rect((0, 0), (1, 1)),
            {"type": "Canvas", "fields": {"sortOrder": 1, "referenceResolution": {"x": 720, "y": 1280}}},
            {"type": "UICanvasManager", "fields": registry},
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
    write(RESOURCE_MANAGER, shared_pools())
    write(HUD_SPRITES, {"name": "HUD Sprites", "components": [pickups.sprites_component()]})


def placed(path):
    return {"template": path}


def pickup_entries():
    return [{"tag": tag, "prefab": {"ref": pid}, "size": size}
            for (tag, _, size), pid in zip(PICKUP_POOLS, PICKUP_POOL_IDS)]


def pickup_prototypes():
    return [{"template": path, "id": pid, "active": False}
            for (_, path, _), pid in zip(PICKUP_POOLS, PICKUP_POOL_IDS)]


def shared_pools():
    """The level's one pool manager: the weapons' pools and the pick-ups', each prototype its child."""
    manager = weapons.pools_object()
    tags = {p["tag"] for p in manager["components"][0]["fields"]["pools"]}
    manager["components"][0]["fields"]["pools"] += [e for e in pickup_entries() if e["tag"] not in tags]
    manager["children"] += pickup_prototypes()
    return manager


def separate_pools():
    """The pick-up pools with a manager of their own beside the weapons', as the weapon range has always had."""
    holder = {"name": "Pick-up Pools", "children": pickup_prototypes(),
              "components": [{"type": "ResourceManager", "fields": {"pools": pickup_entries()}}]}
    return holder, weapons.pools_object()


def level_services(follow_id, range_screens=False):
    """The shared objects of a level scene between the player and the entrance, in their order."""
    objects = [placed(LEVEL + f) for f, _, _ in SERVICES_BEFORE_POOLS]
    objects[0]["overrides"] = [{"component": "GameManager", "fields": {
        "OnLevelWin": [{"target": {"ref": CAMERA_RIG_ID}, "method": "PlayConfetti"}]}}]
    objects.append(placed(RANGE_SCREENS if range_screens else SCREENS))
    objects.append({"template": CAMERA_RIG, "id": CAMERA_RIG_ID, "overrides": rig.follow_overrides(follow_id)})
    objects += [placed(LEVEL + f) for f, _, _ in SERVICES_AFTER_RIG]
    objects.append(placed(HUD_SPRITES))
    return objects


def level_pools_and_managers(shared_pools=True):
    after = [placed(LEVEL + f) for f, _, _ in SERVICES_AFTER_POOLS] + [placed(PROJECTILE_LAYERS)]
    if shared_pools:
        return after + [placed(RESOURCE_MANAGER), placed(ZOMBIE_MANAGER)]
    holder, manager = separate_pools()
    return [holder] + after + [manager, placed(ZOMBIE_MANAGER)]
