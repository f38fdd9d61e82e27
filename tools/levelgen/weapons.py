"""Weapons in the levels: the pools of casings, blood and damage numbers, the bullet layers; the gun
templates with their models, sounds, bullets, casings and blasts."""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ITEMS_TOOL = os.path.join(HERE, "..", "items", "make_items.py")

BULLET_LAYER = 8
CASING_LAYER = 13
# A rolling bomb lands among enemies: if it met their bodies it would be thrown clear of them.
BOMB_LAYER = 9
# Player bullets and blasts meet only the ground, enemy bodies and walls; casings skip bodies and bullets;
# rolling bombs meet only the ground and walls.
IGNORED = [(BULLET_LAYER, l) for l in range(32) if l not in (3, 7, 16)] + \
          [(CASING_LAYER, l) for l in (0, 7, BULLET_LAYER, CASING_LAYER)] + \
          [(BOMB_LAYER, l) for l in range(32) if l not in (3, 16, BULLET_LAYER, CASING_LAYER)]


def items_tool():
    found = importlib.util.spec_from_file_location("make_items", ITEMS_TOOL)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def shape(name, mesh, pos, scale, rgb, cid=None, rot=None):
    node = {"name": name, "position": pos, "scale": scale, "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}},
        {"type": "MeshRenderer", "fields": {"material": {"color": color(*rgb)}}}]}
    if cid is not None:
        node["components"][1]["id"] = cid
    if rot is not None:
        node["rotation"] = rot
    return node


def burst(count, speed, size, rgb, lifetime=0.25, stop_action=0, radius=0.05, angle=25, looping=False):
    return {"type": "ParticleSystem", "fields": {
        "duration": lifetime, "looping": looping, "playOnAwake": stop_action != 0, "startLifetime": [lifetime, lifetime],
        "startSpeed": [speed * 0.7, speed], "startSize": [size * 0.7, size], "startColor": color(*rgb), "rateOverTime": 0,
        "bursts": [{"time": 0, "count": count}], "shapeAngle": angle, "shapeRadius": radius,
        "sizeOverLifetimeEnd": 0.2, "stopAction": stop_action}}


# position: (model colour, barrel length, projectile, casing tag)
GUN_LOOKS = {
    "pistol": ((0.25, 0.27, 0.3), 0.35, "Bullet", "Casing"),
    "shotgun": ((0.45, 0.3, 0.2), 0.6, "Pellet", "Casing"),
    "grenadelauncher": ((0.3, 0.4, 0.25), 0.5, "Grenade", ""),
    "sniper": ((0.2, 0.22, 0.2), 0.9, "SniperBullet", "Casing"),
    "rocketlauncher": ((0.35, 0.38, 0.3), 0.8, "Rocket", ""),
    "flamethrower": ((0.55, 0.25, 0.15), 0.55, None, ""),
    "laser": ((0.25, 0.3, 0.45), 0.6, None, ""),
    "foamdart": ((0.95, 0.55, 0.15), 0.4, "FoamDart", ""),
    "harpoon": ((0.3, 0.35, 0.4), 0.85, "Harpoon", ""),
}
RARITY_TINT = [(0.7, 0.7, 0.7), (0.35, 0.8, 0.4), (0.3, 0.55, 0.95), (0.7, 0.35, 0.9), (0.95, 0.65, 0.2),
               (0.95, 0.3, 0.45)]
GUN_SOUNDS = {"pistol": "Pistol", "shotgun": "Shotgun", "sniper": "Sniper", "grenadelauncher": "GrenadeLauncher",
              "rocketlauncher": "RocketLauncher", "foamdart": "Pistol", "harpoon": "Sniper"}
RANGES = {"pistol": 9, "shotgun": 6.5, "grenadelauncher": 10, "sniper": 14, "rocketlauncher": 11, "flamethrower": 6,
          "laser": 12, "foamdart": 9, "harpoon": 12}


def gun_template(wid, pid, rarity, fields):
    body_rgb, barrel, projectile, casing = GUN_LOOKS[pid]
    fields = dict(fields)
    if projectile:
        fields["projectilePrefab"] = f"templates/weapons/projectiles/{projectile}.json"
    if pid in GUN_SOUNDS:
        fields.update({"hasSound": True, "shootingSoundEventReference": f"event:/SFX/Weapons/{GUN_SOUNDS[pid]}"})
    fields.update({
        "DamageRange": RANGES[pid],
        "casingString": casing, "firingTransform": {"ref": 3}, "muzzleParticle": {"ref": 4},
        "charmPosition": {"ref": 5},
        "allEvolutionMaterialIndices": [{"Renderer": {"ref": 1}, "Indices": [0]},
                                        {"Renderer": {"ref": 2}, "Indices": [0]}],
    })
    return {"name": wid, "components": [{"type": "GunController", "fields": fields}], "children": [
        shape("Body", "Cube", vec(0, 0, 0.05), vec(0.12, 0.16, 0.3), body_rgb, cid=1),
        shape("Barrel", "Cube", vec(0, 0.03, 0.15 + barrel / 2), vec(0.07, 0.07, barrel), RARITY_TINT[rarity], cid=2),
        {"name": "Muzzle", "id": 3, "position": vec(0, 0.03, 0.2 + barrel),
         "components": [dict(burst(6, 4, 0.12, (1, 0.85, 0.4), 0.08), id=4)]},
        {"name": "Charm", "id": 5, "position": vec(0.09, -0.05, 0.0), "scale": vec(0.5, 0.5, 0.5)},
    ] + stream_parts(pid, fields, 0.2 + barrel)}


def damager(name, oid, position, scale, center, size, **extra):
    # The stream's damage volume: a kinematic trigger on the bullet layer, so it meets enemy bodies only.
    return {"name": name, "id": oid, "layer": BULLET_LAYER, "position": position, "scale": scale, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": center, "size": size}},
        {"type": "ChanneledDamager", "id": oid + 1, "fields": dict(extra)}]}


def stream_parts(pid, fields, muzzle_z):
    """The flame's particles and volume, or the laser's beam parts; set on `fields` too."""
    if pid == "flamethrower":
        fields.update({"channeledSystem": {"ref": 6}, "channeledDamager": {"ref": 8}})
        flame = burst(0, 7, 0.35, (1, 0.5, 0.1), 0.55, radius=0.05, angle=12, looping=True)
        flame["fields"].update({"rateOverTime": 60, "bursts": [], "playOnAwake": False, "sizeOverLifetimeEnd": 2.5})
        return [{"name": "Flame", "position": vec(0, 0.03, muzzle_z), "components": [dict(flame, id=6)]},
                damager("FlameVolume", 7, vec(0, 0.03, muzzle_z), vec(1, 1, 1), vec(0, 0, 2), vec(1.2, 1.2, 4),
                        pushMultiplier=0.25)]
    if pid == "laser":
        fields.update({"channeledDamager": {"ref": 8}, "laserBeamController": {"ref": 11}})
        line = {"name": "BeamLine", "id": 12, "active": False, "components": [{"type": "LineRenderer", "fields": {
            "startWidth": 0.09, "endWidth": 0.06, "startColor": color(1, 0.25, 0.35, 0.95),
            "endColor": color(1, 0.45, 0.5, 0.8)}}]}
        sparks = burst(0, 2, 0.18, (1, 0.35, 0.4), 0.3, radius=0.05, angle=70, looping=True)
        sparks["fields"].update({"rateOverTime": 40, "bursts": [], "playOnAwake": False})
        glow = {"name": "BeamEnd", "id": 13, "active": False, "components": [sparks]}
        return [{"name": "Beam", "id": 10, "position": vec(0, 0.03, muzzle_z), "components": [
                    {"type": "LaserBeamController", "id": 11, "fields": {
                        "beamLineRendererPrefab": {"ref": 12}, "beamEndPrefab": {"ref": 13},
                        "colliderTransform": {"ref": 7}, "beamEndOffset": 0.05}}],
                 # Stretched along the beam by the beam itself (its box spans local z 0..2), and turned with it
                 # toward the target.
                 "children": [line, glow,
                              damager("BeamVolume", 7, vec(0, 0, 0), vec(0.05, 0.05, 1), vec(0, 0, 1), vec(1, 1, 2))]}]
    return []


def bullet_template(name, speed, size, rgb, trail_rgb, explode=None, big=False):
    fields = {"rigidbody": {"ref": 1}, "trail": {"ref": 2}, "travelSpeed": speed}
    if explode:
        fields.update({"explodeOnImpact": True, "explodePrefab": "templates/weapons/projectiles/Explosion.json",
                       "explodeRadius": explode, "isBigExplosion": big})
    return {"name": name, "layer": BULLET_LAYER, "components": [
        {"type": "Rigidbody", "id": 1, "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": max(size, 0.12)}},
        {"type": "BulletController", "fields": fields}], "children": [
        shape("Model", "Sphere", vec(0, 0, 0), vec(size, size, size * 2.5), rgb),
        {"name": "Trail", "components": [{"type": "TrailRenderer", "id": 2, "fields": {
            "time": 0.12, "startWidth": size * 0.8, "endWidth": 0, "startColor": color(*trail_rgb, 0.9),
            "endColor": color(*trail_rgb, 0), "minVertexDistance": 0.1, "autodestruct": True}}]}]}


def dart_template():
    """A bullet whose dart stays stuck in what it strikes, with a squelch."""
    node = bullet_template("FoamDart", 30, 0.07, (1, 0.55, 0.15), (1, 0.7, 0.4))
    node["components"][2]["type"] = "FoamDartController"
    node["components"][2]["fields"].update({"dartObjectTransform": {"ref": 3}, "soundEmitter": {"ref": 4}})
    dart = node["children"][0]
    dart.update({"id": 3, "name": "Dart"})
    dart["components"].append({"type": "SoundEmitter", "id": 4, "fields": {"event": "event:/SFX/Weapons/DartImpact"}})
    dart["children"] = [shape("Foam", "Sphere", vec(0, 0, 0.5), vec(1.6, 1.6, 0.5), (0.95, 0.95, 0.9))]
    return node


def harpoon_template():
    """A spear that passes through enemies, sticks in walls and drags the bodies it kills along."""
    node = bullet_template("Harpoon", 34, 0.06, (0.6, 0.62, 0.65), (0.8, 0.85, 0.9))
    node["components"][2]["type"] = "HarpoonController"
    node["components"][2]["fields"].update({"rb": {"ref": 1}, "gFXTransform": {"ref": 3}})
    spear = node["children"][0]
    spear.update({"id": 3, "name": "Spear", "scale": vec(0.05, 0.05, 0.9)})
    spear["components"][0]["fields"]["mesh"] = "Cube"
    return node


def bomb_template(name, flight, height, radius, rgb, roll=False, fuse=0.0, big=False):
    """A lobbed bomb: kinematic on its arc; a rolling one is a solid ball that physics takes over on landing."""
    fields = {"rigidbody": {"ref": 1}, "speed": flight, "projectileHeight": height, "explodeRadius": radius,
              "explosionPrefab": "templates/weapons/projectiles/Explosion.json", "isBigExplosion": big,
              "doRollOnLanding": roll, "timerAfterLanding": fuse, "doFaceDirection": True}
    return {"name": name, "layer": BOMB_LAYER if roll else BULLET_LAYER, "components": [
        {"type": "Rigidbody", "id": 1, "fields": {"isKinematic": True, "useGravity": True, "mass": 0.4,
                                                  "drag": 0.6, "angularDrag": 0.5}},
        {"type": "SphereCollider", "fields": {"isTrigger": not roll, "radius": 0.15}},
        {"type": "ThrowableBombController", "fields": fields}], "children": [
        shape("Model", "Sphere", vec(0, 0, 0), vec(0.26, 0.26, 0.34), rgb),
        shape("Cap", "Cube", vec(0, 0.14, 0), vec(0.08, 0.06, 0.08), (0.75, 0.75, 0.7)),
        {"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {
            "time": 0.25, "startWidth": 0.14, "endWidth": 0, "startColor": color(0.85, 0.85, 0.8, 0.7),
            "endColor": color(0.85, 0.85, 0.8, 0), "minVertexDistance": 0.1, "autodestruct": True}}]}]}


def ground_indicator_template():
    # A flat disc of diameter 1: the bomb scales it to its blast radius (the blast's sphere has radius 0.5).
    return {"name": "GroundIndicator", "children": [
        shape("Disc", "Cylinder", vec(0, 0, 0), vec(1, 0.01, 1), (0.95, 0.2, 0.15)),
        shape("Core", "Cylinder", vec(0, 0.005, 0), vec(0.3, 0.01, 0.3), (1, 0.85, 0.3))]}


def effect_template(name, count, speed, size, rgb, lifetime, angle=60):
    # Plays once where it is spawned and removes itself.
    return {"name": name, "components": [burst(count, speed, size, rgb, lifetime, stop_action=2, radius=0.1,
                                               angle=angle)]}


def held_bomb_template(wid, rarity, fields):
    fields = dict(fields)
    fields.update({"projectilePrefab": "templates/weapons/projectiles/HandGrenade.json",
                   "allEvolutionMaterialIndices": [{"Renderer": {"ref": 1}, "Indices": [0]}]})
    return {"name": wid, "components": [{"type": "HeldBombController", "fields": fields}], "children": [
        shape("Model", "Sphere", vec(0, 0, 0), vec(0.2, 0.2, 0.26), (0.3, 0.4, 0.25), cid=1),
        shape("Cap", "Cube", vec(0, 0.11, 0), vec(0.07, 0.05, 0.07), RARITY_TINT[rarity])]}


def melee_template(wid, rarity, fields):
    fields = dict(fields)
    fields.update({"DamageRange": 4, "impactPrefab": "templates/weapons/projectiles/SlashImpact.json",
                   "sliceSpawnPrefab": "templates/weapons/projectiles/Slash.json",
                   "allEvolutionMaterialIndices": [{"Renderer": {"ref": 1}, "Indices": [0]}]})
    return {"name": wid, "components": [{"type": "MeleeWeaponController", "fields": fields}], "children": [
        shape("Handle", "Cube", vec(0, 0, 0), vec(0.05, 0.05, 0.18), (0.3, 0.2, 0.12)),
        shape("Blade", "Cube", vec(0, 0.02, 0.4), vec(0.03, 0.12, 0.62), RARITY_TINT[rarity], cid=1)]}


GROUND_INDICATOR = "templates/weapons/GroundIndicator.json"


def shock_trap_template():
    """What a shock bomb leaves: a 3 m stun volume for 2 s that draws lightning to each enemy it hurts, then
    bursts into its end flash."""
    sparks = burst(0, 1.5, 0.12, (0.55, 0.8, 1), 0.3, radius=1.5, angle=90, looping=True)
    sparks["fields"].update({"rateOverTime": 30, "bursts": [], "playOnAwake": True})
    end = burst(30, 4, 0.25, (0.7, 0.9, 1), 0.4, stop_action=2, radius=0.5, angle=90)
    return {"name": "ShockTrap", "layer": BULLET_LAYER, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 3}},
        {"type": "ShockTrapController", "fields": {
            "lightningControllerReference": {"ref": 2}, "spawnTransform": {"ref": 1}, "explodeObject": {"ref": 4},
            "lifetime": 2}}], "children": [
        {"name": "Emitter", "id": 1, "position": vec(0, 1, 0)},
        {"name": "Lightning", "id": 2, "active": False, "components": [
            {"type": "SimpleLightningController", "fields": {"beamLineRendererPrefab": {"ref": 3}, "beamWobble": 0.4}}],
         "children": [{"name": "Line", "id": 3, "active": False, "components": [{"type": "LineRenderer", "fields": {
             "startWidth": 0.06, "endWidth": 0.03, "startColor": color(0.7, 0.9, 1, 1),
             "endColor": color(0.5, 0.7, 1, 0.8)}}]}]},
        {"name": "Sparks", "components": [sparks]},
        {"name": "End", "id": 4, "active": False, "components": [end]},
        shape("Core", "Sphere", vec(0, 0.15, 0), vec(0.3, 0.3, 0.3), (0.55, 0.8, 1)),
    ]}


def explosion_template(name="Explosion", rgb=(1, 0.55, 0.15), target_player=False):
    blast = {"type": "ExplosionController"}
    if target_player:
        blast["fields"] = {"targetPlayer": True}
    flash = burst(40, 3, 0.4, rgb, 0.5, stop_action=0, radius=0.2, angle=90)
    # The blast object is made for the burst: its flash plays at once.
    smoke = burst(16, 1.2, 0.6, (0.35, 0.33, 0.3), 0.9, stop_action=0, radius=0.3, angle=90)
    flash["fields"]["playOnAwake"] = smoke["fields"]["playOnAwake"] = True
    return {"name": name, "layer": 0 if target_player else BULLET_LAYER, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}},
        blast], "children": [
        {"name": "Flash", "components": [flash]},
        {"name": "Smoke", "components": [smoke]},
    ]}


def casing_template():
    return {"name": "Casing", "layer": CASING_LAYER, "active": False, "components": [
        {"type": "Rigidbody", "id": 1, "fields": {"mass": 0.05, "useGravity": True}},
        {"type": "BoxCollider"},
        {"type": "BulletCasing", "fields": {"rb": {"ref": 1}}}], "scale": vec(0.04, 0.04, 0.1), "children": [
        shape("Model", "Cube", vec(0, 0, 0), vec(1, 1, 1), (0.85, 0.68, 0.25))]}


def blood_template():
    # Disables itself when its burst is over, which returns it to its pool.
    return {"name": "Blood", "active": False, "components": [burst(14, 3, 0.15, (0.6, 0.05, 0.05), 0.45, stop_action=1,
                                                                  radius=0.1, angle=60)]}


def damage_number_template(name, rgb, size):
    # A world-space number; its timer (a particle system that emits nothing) disables it after 0.8 s, which
    # hands it back to its pool.
    return {"name": name, "active": False, "scale": vec(0.012, 0.012, 0.012), "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 80}}},
        {"type": "Canvas", "fields": {"renderMode": 1, "sortOrder": 5}},
        {"type": "ParticleSystem", "fields": {"duration": 0.8, "looping": False, "playOnAwake": True,
                                              "rateOverTime": 0, "stopAction": 1}}], "children": [
        {"name": "Number", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                 "sizeDelta": {"x": 0, "y": 0}}},
            {"type": "Text", "fields": {"text": "0", "fontSize": size, "alignment": 4, "color": color(*rgb)}}]}]}


# (tag, template, size, bound on live copies or 0). Casings are bounded: fast guns and hordes would
# otherwise pile up hundreds of live bodies.
POOLS = [("Casing", "templates/weapons/Casing.json", 24, 64), ("Blood", "templates/pools/Blood.json", 16, 0),
         ("DamageNumber", "templates/pools/DamageNumber.json", 16, 0),
         ("DamageNumberCrit", "templates/pools/DamageNumberCrit.json", 8, 0),
         ("DamageNumberDOT", "templates/pools/DamageNumberDOT.json", 8, 0)]


def pool_entry(i, tag, size, bound):
    entry = {"tag": tag, "prefab": {"ref": 951 + i}, "size": size}
    if bound:
        entry["maxSize"] = bound
    return entry


def pools_object():
    return {"name": "ResourceManager", "components": [
        {"type": "ResourceManager", "fields": {"pools": [
            pool_entry(i, tag, size, bound) for i, (tag, _, size, bound) in enumerate(POOLS)]}}],
        "children": [{"template": path, "id": 951 + i, "active": False} for i, (_, path, _, _) in enumerate(POOLS)]}


def write_files(write):
    items = items_tool()
    makers = {"GunController": lambda wid, pid, rarity, fields: gun_template(wid, pid, rarity, fields),
              "HeldBombController": lambda wid, pid, rarity, fields: held_bomb_template(wid, rarity, fields),
              "MeleeWeaponController": lambda wid, pid, rarity, fields: melee_template(wid, rarity, fields)}
    for position, pid, _, asset_type, component, base in items.POSITIONS:
        if component not in makers:
            continue
        for rarity, (suffix, _) in enumerate(items.RARITIES):
            wid = f"{pid}_{suffix}"
            fields = dict(thisWeapon=f"data/weapons/{wid}.json", **items.scaled_stats(base, rarity))
            write(f"templates/weapons/{wid}.json", makers[component](wid, pid, rarity, fields))
    for wid, pid, _, _, rarity, _, stats in items.SPECIAL_WEAPONS:
        fields = dict(thisWeapon=f"data/weapons/{wid}.json", **stats)
        write(f"templates/weapons/{wid}.json", gun_template(wid, pid, rarity, fields))
    p = "templates/weapons/projectiles/"
    write(p + "Bullet.json", bullet_template("Bullet", 40, 0.08, (1, 0.9, 0.45), (1, 0.85, 0.4)))
    write(p + "Pellet.json", bullet_template("Pellet", 32, 0.06, (1, 0.8, 0.4), (1, 0.7, 0.3)))
    write(p + "SniperBullet.json", bullet_template("SniperBullet", 70, 0.07, (0.7, 0.95, 1), (0.6, 0.9, 1)))
    write(p + "FoamDart.json", dart_template())
    write(p + "Harpoon.json", harpoon_template())
    # The fire loop leads lobbed targets by half a second, so player bombs fly for little more than that.
    write(p + "Grenade.json", bomb_template("Grenade", 0.6, 2.0, 3, (0.3, 0.4, 0.25)))
    write(p + "HandGrenade.json", bomb_template("HandGrenade", 0.7, 2.5, 3.5, (0.35, 0.45, 0.3), roll=True,
                                                fuse=0.6))
    write(p + "Slash.json", effect_template("Slash", 18, 5, 0.12, (0.9, 0.95, 1), 0.2, angle=80))
    write(p + "SlashImpact.json", effect_template("SlashImpact", 12, 3, 0.14, (0.65, 0.05, 0.05), 0.35))
    # The spitter's lob: an enemy blast that hurts only the player, on the default layer so it meets them.
    spit = bomb_template("SpitGlob", 1.0, 2.5, 2, (0.45, 0.85, 0.3))
    spit["layer"] = 0
    spit["components"][2]["fields"]["explosionPrefab"] = "templates/weapons/projectiles/SpitSplash.json"
    write(p + "SpitGlob.json", spit)
    write(p + "SpitSplash.json", explosion_template("SpitSplash", (0.5, 0.9, 0.3), target_player=True))
    shock = bomb_template("ShockBomb", 0.7, 2.5, 3, (0.3, 0.45, 0.7))
    shock["components"][2]["fields"]["explosionPrefab"] = "templates/weapons/projectiles/ShockTrap.json"
    write(p + "ShockBomb.json", shock)
    write(p + "ShockTrap.json", shock_trap_template())
    write(GROUND_INDICATOR, ground_indicator_template())
    rocket = bullet_template("Rocket", 22, 0.12, (0.8, 0.3, 0.2), (1, 0.6, 0.3), explode=4, big=True)
    rocket["components"][2]["fields"]["explodeSoundEventReference"] = "event:/SFX/ExplosionBig"
    write(p + "Rocket.json", rocket)
    write(p + "Explosion.json", explosion_template())
    write("templates/weapons/Casing.json", casing_template())
    write("templates/pools/Blood.json", blood_template())
    write("templates/pools/DamageNumber.json", damage_number_template("DamageNumber", (1, 1, 1), 44))
    write("templates/pools/DamageNumberCrit.json", damage_number_template("DamageNumberCrit", (1, 0.85, 0.2), 60))
    write("templates/pools/DamageNumberDOT.json", damage_number_template("DamageNumberDOT", (1, 0.55, 0.25), 36))
