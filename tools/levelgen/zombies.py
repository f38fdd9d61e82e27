"""Zombies: the enemy registry of every level scene and the zombie kinds built from primitives with their
animator and sounds."""

ENEMY_LAYER = 7
RAGDOLL_LAYER = 13

# ClipProperty values of the animation data.
POS_Y, EULER_X, EULER_Z = 1, 3, 5
# Animator parameter types and condition modes.
FLOAT, BOOL, TRIGGER = 0, 2, 3
IF, IF_NOT = 0, 1

ANIMATOR = "data/anim/zombies/Zombie.json"
SLEEP_MARKER = "templates/zombies/SleepingMarker.json"
DEATH_SOUND = "event:/SFX/Zombie/Death"
# The spit is a lobbed bomb made with the weapons.
SPIT = "templates/weapons/projectiles/SpitGlob.json"

# name: (template fields); health and speeds are base values before the world power level adds its share.
KINDS = {
    "Walker": dict(health=100, scale=1.0, skin=(0.42, 0.62, 0.36), shirt=(0.35, 0.3, 0.45), run=3.2,
                   spread=(0, 0.6), min_speed=1.4, slow=True, reach=1.6, damage=8, delay=1.6),
    "Runner": dict(health=70, scale=0.9, skin=(0.55, 0.66, 0.4), shirt=(0.62, 0.2, 0.18), run=5.8,
                   spread=(0, 0.8), min_speed=5.8, slow=False, reach=1.5, damage=6, delay=1.2),
    "Brute": dict(health=320, scale=1.35, skin=(0.45, 0.5, 0.42), shirt=(0.38, 0.2, 0.45), run=2.8,
                  spread=(0, 0.3), min_speed=2.0, slow=True, reach=2.2, damage=20, delay=2.4, stop=True,
                  elite=True, loot="data/loot-tables/enemy_elite.json"),
    "Spitter": dict(health=80, scale=0.95, skin=(0.35, 0.6, 0.55), shirt=(0.2, 0.4, 0.35), run=3.0,
                    spread=(0, 0.4), min_speed=3.0, slow=False, reach=8.0, damage=10, delay=3.0, ranged=True),
    "Patroller": dict(health=110, scale=1.0, skin=(0.5, 0.55, 0.35), shirt=(0.3, 0.35, 0.2), run=3.6,
                      spread=(0, 0.4), min_speed=3.6, slow=False, reach=1.6, damage=9, delay=1.6,
                      route=[(4, 0, 0), (0, 0, 4), (-4, 0, 0), (0, 0, -4)]),
    "Boss": dict(health=1500, scale=1.9, skin=(0.5, 0.35, 0.3), shirt=(0.2, 0.15, 0.15), run=3.4,
                 spread=(0, 0), min_speed=2.4, slow=True, reach=3.0, damage=30, delay=2.6, stop=True, boss=True,
                 boss_name="下水道屠夫", loot="data/loot-tables/enemy_boss.json"),
}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(rgb):
    return {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": 1.0}


def mesh(name, shape, pos, scale, rgb, extra=None, nid=None, children=None, layer=None, renderer_id=None):
    renderer = {"type": "MeshRenderer", "fields": {"material": {"color": color(rgb)}}}
    if renderer_id is not None:
        renderer["id"] = renderer_id
    node = {"name": name, "position": list(pos), "scale": list(scale), "components": [
        {"type": "MeshFilter", "fields": {"mesh": shape}}, renderer] + (extra or [])}
    if nid is not None:
        node["id"] = nid
    if children:
        node["children"] = children
    if layer is not None:
        node["layer"] = layer
    return node


def limb(name, pos, length, thickness, rgb, nid):
    # A pivot at the joint, the visible part hanging below it, so a rotation swings the whole limb.
    return {"name": name, "id": nid, "position": list(pos), "children": [
        mesh(name + "Mesh", "Cube", (0, -length / 2, 0), (thickness, length, thickness), rgb)]}


def rect(size, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), cid=None):
    r = {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": 0.5, "y": 0.5}}}
    if cid is not None:
        r["id"] = cid
    return r


def bar_slider(name, sid, fid, rgb):
    # A slider whose fill stretches over the bar from the left.
    return {"name": name, "components": [
        rect((0, 0), (0, 0), (1, 1)),
        {"type": "Slider", "id": sid, "fields": {"minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                                                 "fillRect": {"ref": fid}}}],
        "children": [{"name": "Fill", "components": [
            rect((0, 0), (0, 0), (1, 1), cid=fid),
            {"type": "Image", "fields": {"color": color(rgb), "raycastTarget": False}}]}]}


def health_bar(height):
    """A world bar over the zombie, hidden until its first hit: the lost part trails in red."""
    return {"name": "HealthBar", "position": [0, height, 0], "scale": [0.012, 0.012, 0.012], "components": [
        rect((100, 12)),
        {"type": "Canvas", "id": 60, "fields": {"renderMode": 1}},
        {"type": "HealthBarController", "id": 61, "fields": {
            "healthSlider": {"ref": 62}, "damageSlider": {"ref": 63}, "healSlider": {"ref": 64},
            "canvas": {"ref": 60}, "offByDefault": True}},
        # Level with the screen however the zombie turns, as the player's bar.
        {"type": "CameraLookAt", "fields": {"hardCameraClamp": True}}],
        "children": [
            {"name": "Back", "components": [rect((0, 0), (0, 0), (1, 1)),
                                            {"type": "Image", "fields": {"color": color((0.08, 0.08, 0.08)),
                                                                         "raycastTarget": False}}]},
            bar_slider("Damage", 63, 73, (0.85, 0.2, 0.15)),
            bar_slider("Heal", 64, 74, (0.75, 1.0, 0.7)),
            bar_slider("Health", 62, 72, (0.3, 0.85, 0.3)),
        ]}


def zombie_template(name, k):
    s = k["scale"]
    corpse = {"color": color(tuple(c * 0.45 for c in k["skin"])), "emission": {"r": 0, "g": 0, "b": 0, "a": 1}}
    model = {
        "name": "Model", "id": 20, "layer": RAGDOLL_LAYER, "scale": [s, s, s],
        "components": [
            {"type": "Rigidbody", "id": 21, "fields": {"mass": 2, "isKinematic": True, "useGravity": True,
                                                       "sleepThreshold": 0.15, "sleepAngularThreshold": 0.15}},
            {"type": "Animator", "id": 22, "fields": {"controller": ANIMATOR}},
        ],
        "children": [
            mesh("Body", "Cube", (0, 1.05, 0), (0.62, 0.75, 0.34), k["shirt"], nid=23,
                 extra=[{"type": "BoxCollider", "id": 24}], renderer_id=41),
            mesh("Head", "Sphere", (0, 1.68, 0.02), (0.42, 0.42, 0.42), k["skin"], nid=25,
                 extra=[{"type": "SphereCollider", "id": 26}], renderer_id=42),
            limb("ShoulderL", (-0.4, 1.38, 0), 0.7, 0.17, k["skin"], 27),
            limb("ShoulderR", (0.4, 1.38, 0), 0.7, 0.17, k["skin"], 28),
            limb("HipL", (-0.17, 0.68, 0), 0.68, 0.22, (0.25, 0.22, 0.2), 29),
            limb("HipR", (0.17, 0.68, 0), 0.68, 0.22, (0.25, 0.22, 0.2), 30),
        ],
    }
    sight_radius = 9.0 if k.get("ranged") else 7.0
    children = [
        model,
        {"name": "BulletTarget", "id": 2, "position": [0, 1.1 * s, 0]},
        {"name": "SkullSpawn", "id": 3, "position": [0, 2.1 * s, 0]},
        # On the enemy layer: sight volumes meet the player, never each other.
        {"name": "Sight", "layer": ENEMY_LAYER, "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": sight_radius}}]},
        health_bar(2.45 * s),
    ]
    combat = {"IsRanged": bool(k.get("ranged")), "StopForAttack": bool(k.get("stop")),
              "attackDistance": k["reach"], "attackDamage": k["damage"], "attackDelay": k["delay"]}
    if k.get("ranged"):
        children.append({"name": "Mouth", "id": 4, "position": [0, 1.6 * s, 0.35 * s]})
        combat.update({"rangedObject": SPIT, "rangedProjectileSpawnPosition": {"ref": 4},
                       "rangedAccuracy01": 0.15})
    zombie = {"BulletTargetTransform": {"ref": 2}, "AllowShootingWhenOffScreen": bool(k.get("boss")),
              "IsBoss": bool(k.get("boss")), "IsElite": bool(k.get("elite"))}
    if k.get("boss"):
        children.append({"id": 5, "name": "BossCamera", "active": False, "components": [
            {"type": "VirtualCamera", "fields": {"priority": 50, "follow": {"ref": 1}, "lookAt": {"ref": 2},
                                                 "followOffset": vec(0, 4.5, 7.5)}}]})
        zombie.update({"showBossCamera": {"ref": 5}, "bossName": k["boss_name"]})
    route = [vec(*p) for p in k.get("route", [])]
    return {
        "id": 1, "name": name, "layer": ENEMY_LAYER,
        "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.4 * s, "height": 1.8 * s,
                                                   "center": vec(0, 0.9 * s, 0)}},
            {"type": "NavMeshAgent", "id": 10, "fields": {"speed": k["run"], "radius": 0.42 * s,
                                                          "height": 1.9 * s, "acceleration": 16,
                                                          "angularSpeed": 360}},
            {"type": "EnemyHealthController", "fields": {
                "baseHealth": k["health"], "resourceManagedSkullString": "Skull",
                "skullSpawnTransform": {"ref": 3}, "agent": {"ref": 10}, "healthBarController": {"ref": 61},
                "lootTable": k.get("loot", "data/loot-tables/enemy_common.json"),
                "playSoundOnDeath": True, "deathSoundReference": DEATH_SOUND}},
            {"type": "ZombieStateManager", "fields": {
                "agent": {"ref": 10}, "runSpeed": k["run"], "runSpeedRandomAdded": {"x": k["spread"][0],
                                                                                    "y": k["spread"][1]},
                "minSpeed": k["min_speed"], "doSlowDownWithDamage": k["slow"], "doTriggerOnPlayerDistance": True}},
            {"type": "ZombieCombatController", "fields": combat},
            {"type": "ZombieAnimationController", "fields": {
                "anim": {"ref": 22}, "allRagdollColliders": [{"ref": 24}, {"ref": 26}],
                "allRagdollBodies": [{"ref": 21}], "renderer": {"ref": 41},
                "additionalKillRenderers": [{"ref": 42}], "killMaterial": corpse, "hasKillMaterial": True}},
            {"type": "ZombieNavigationController", "fields": {"AllNavigationPoints": route,
                                                              "RelativeMotion": True}},
            {"type": "ZombieController", "fields": zombie},
        ],
        "children": children,
    }


def curve(points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in points]}


def clip(name, length, loop, curves, events=()):
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": p, "property": prop, "curve": curve(pts)} for p, prop, pts in curves],
            "events": [{"time": t, "function": f} for t, f in events]}


def animator_controller():
    arms_forward = -75
    clips = [
        clip("idle", 3.0, True, [
            ("Body", EULER_X, [(0, 14), (1.5, 18), (3, 14)]),
            ("Head", EULER_X, [(0, 30), (1.5, 36), (3, 30)]),
            ("ShoulderL", EULER_X, [(0, -8), (1.5, -4), (3, -8)]),
            ("ShoulderR", EULER_X, [(0, -8), (1.5, -4), (3, -8)]),
        ]),
        clip("walk", 1.0, True, [
            ("HipL", EULER_X, [(0, 28), (0.5, -28), (1, 28)]),
            ("HipR", EULER_X, [(0, -28), (0.5, 28), (1, -28)]),
            ("ShoulderL", EULER_X, [(0, arms_forward - 8), (0.5, arms_forward + 8), (1, arms_forward - 8)]),
            ("ShoulderR", EULER_X, [(0, arms_forward + 8), (0.5, arms_forward - 8), (1, arms_forward + 8)]),
            ("Body", EULER_Z, [(0, -4), (0.5, 4), (1, -4)]),
            ("Body", EULER_X, [(0, 8), (1, 8)]),
            ("Head", EULER_X, [(0, 0), (1, 0)]),
        ]),
        # The hit moment at 0.45 s deals the blow; AttackFinished closes the swing at the clip's end.
        clip("attack", 0.9, False, [
            ("ShoulderL", EULER_X, [(0, arms_forward), (0.3, -160), (0.45, -20), (0.9, arms_forward)]),
            ("ShoulderR", EULER_X, [(0, arms_forward), (0.3, -160), (0.45, -20), (0.9, arms_forward)]),
            ("Body", EULER_X, [(0, 8), (0.3, -10), (0.45, 25), (0.9, 8)]),
        ], events=[(0.45, "OnSwingAnimationCompleted"), (0.9, "AttackFinished")]),
        # On its own layer and only on the head: a flinch never cuts the swing or its events.
        clip("hit", 0.3, False, [("Head", EULER_X, [(0, 0), (0.1, -30), (0.3, 0)])]),
        clip("rise", 1.2, False, [
            ("", POS_Y, [(0, -1.9), (1.2, 0)]),
            ("ShoulderL", EULER_X, [(0, -170), (1.2, arms_forward)]),
            ("ShoulderR", EULER_X, [(0, -170), (1.2, arms_forward)]),
        ], events=[(1.2, "OnExitGroundCompleted")]),
    ]

    def to(dest, conditions=(), exit_time=False, duration=0.15, self_ok=False):
        return {"destination": dest, "hasExitTime": exit_time, "exitTime": 1, "duration": duration,
                "canTransitionToSelf": self_ok,
                "conditions": [{"parameter": p, "mode": m} for p, m in conditions]}

    base = {"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "idle", "transitions": [to("Walk", [("Chasing", IF)])]},
        {"name": "Walk", "clip": "walk", "speed": 0.3, "speedParameter": "MovementSpeed",
         "transitions": [to("Idle", [("Chasing", IF_NOT)])]},
        {"name": "Attack", "clip": "attack", "transitions": [
            to("Walk", [("Chasing", IF)], exit_time=True, duration=0.1),
            to("Idle", [("Chasing", IF_NOT)], exit_time=True, duration=0.1)]},
        {"name": "Rise", "clip": "rise", "transitions": [to("Idle", exit_time=True, duration=0)]},
    ], "anyStateTransitions": [to("Attack", [("Attack", IF)], duration=0.05),
                               to("Rise", [("FromGround", IF)], duration=0)]}
    hit = {"name": "Hit", "weight": 1, "defaultState": "None", "states": [
        {"name": "None", "clip": ""},
        {"name": "Hit", "clip": "hit", "transitions": [to("None", exit_time=True, duration=0.05)]},
    ], "anyStateTransitions": [to("Hit", [("Hit", IF)], duration=0.02, self_ok=True)]}
    return {"type": "AnimatorController", "fields": {
        "name": "Zombie",
        "parameters": [{"name": "Attack", "type": TRIGGER}, {"name": "Hit", "type": TRIGGER},
                       {"name": "FromGround", "type": TRIGGER}, {"name": "Chasing", "type": BOOL},
                       {"name": "MovementSpeed", "type": FLOAT}],
        "clips": clips, "layers": [base, hit]}}


def sleeping_marker():
    return {"name": "SleepingMarker", "components": [{"type": "ParticleSystem", "fields": {
        "looping": True, "playOnAwake": True, "startLifetime": [1.4, 1.8], "startSpeed": [0.4, 0.7],
        "startSize": [0.15, 0.22],
        "startColor": {"r": 0.85, "g": 0.9, "b": 1.0, "a": 0.9}, "gravityModifier": -0.05,
        "maxParticles": 8, "rateOverTime": 2.5, "shapeRadius": 0.1}}]}


def registry():
    # The skill of the last ten levels (0..1) scales the loadout's damage output that sets the world's power.
    keys = [(0.0, 0.6), (0.5, 1.0), (1.0, 1.5)]
    return {"name": "ZombieManager", "components": [{"type": "ZombieManager", "fields": {
        "powerSkillCurve": curve(keys)}}]}


def write_files(write):
    write(ANIMATOR, animator_controller())
    write(SLEEP_MARKER, sleeping_marker())
    for name, k in KINDS.items():
        write(f"templates/zombies/{name}.json", zombie_template(name, k))
