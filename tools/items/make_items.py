#!/usr/bin/env python3
"""Writes the game's weapon, charm, loot, quest-item, skin and gift-chest data under assets/.

Run from anywhere: python3 tools/items/make_items.py [ASSETS_DIR]. The output is committed; the item data test checks it.
Every weapon position gets one weapon at each rarity. A rarer weapon scales its damage, its per-level
damage and its critical chance up, so at the same level it is always the stronger one.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 and __name__ == "__main__" else \
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

RARITIES = [  # (id suffix, name prefix)
    ("common", "生锈的"),
    ("uncommon", "坚固的"),
    ("rare", "精炼的"),
    ("epic", "残暴的"),
    ("legendary", "传说"),
    ("astral", "星界"),
]

# position value, id, shown name, asset type, component, base stats
POSITIONS = [
    (0, "pistol", "手枪", "ScriptableGun", "GunController",
     dict(DamageValue=10, AdditionalDamagePerWeaponLevel=2, Ammo=12, FireRateDelayBeforeFiring=0.35,
          CritChance01=0.05, ReloadTimer=1.6, Accuracy01=0.92, NumberBulletsPerShot=1)),
    (1, "shotgun", "霰弹枪", "ScriptableGun", "GunController",
     dict(DamageValue=6, AdditionalDamagePerWeaponLevel=1.2, Ammo=6, FireRateDelayBeforeFiring=0.9,
          CritChance01=0.03, ReloadTimer=2.4, Accuracy01=0.6, NumberBulletsPerShot=6)),
    (2, "grenade", "手雷", "ScriptableBomb", "HeldBombController",
     dict(DamageValue=40, AdditionalDamagePerWeaponLevel=6, Ammo=3, FireRateDelayBeforeFiring=1.2,
          CritChance01=0.05, ReloadTimer=3.5)),
    (3, "grenadelauncher", "榴弹发射器", "ScriptableGun", "GunController",
     dict(DamageValue=32, AdditionalDamagePerWeaponLevel=5, Ammo=4, FireRateDelayBeforeFiring=1.0,
          CritChance01=0.05, ReloadTimer=3.0, Accuracy01=0.85, NumberBulletsPerShot=1)),
    (4, "sniper", "狙击枪", "ScriptableGun", "GunController",
     dict(DamageValue=45, AdditionalDamagePerWeaponLevel=7, Ammo=5, FireRateDelayBeforeFiring=1.4,
          CritChance01=0.2, ReloadTimer=2.8, Accuracy01=1.0, NumberBulletsPerShot=1)),
    (5, "rocketlauncher", "火箭筒", "ScriptableGun", "GunController",
     dict(DamageValue=60, AdditionalDamagePerWeaponLevel=9, Ammo=2, FireRateDelayBeforeFiring=1.6,
          CritChance01=0.05, ReloadTimer=3.8, Accuracy01=0.95, NumberBulletsPerShot=1)),
    (6, "machete", "砍刀", "ScriptableGun", "MeleeWeaponController",
     dict(DamageValue=18, AdditionalDamagePerWeaponLevel=3, Ammo=8, FireRateDelayBeforeFiring=0.6,
          CritChance01=0.1, ReloadTimer=2.0)),
    # Streams: the fire loop feeds them every 0.05 s and their volume hurts every 0.1 s; the power multiplier
    # ranks them with the guns of their position, rarity for rarity.
    (1, "flamethrower", "喷火器", "ScriptableGun", "GunController",
     dict(DamageValue=7, AdditionalDamagePerWeaponLevel=1.2, Ammo=60, FireRateDelayBeforeFiring=0.05,
          CritChance01=0.0, ReloadTimer=2.5, Accuracy01=1.0, NumberBulletsPerShot=1, IsChanneled=True,
          WPMultiplier=0.18)),
    (4, "laser", "激光枪", "ScriptableGun", "GunController",
     dict(DamageValue=9, AdditionalDamagePerWeaponLevel=1.5, Ammo=50, FireRateDelayBeforeFiring=0.05,
          CritChance01=0.0, ReloadTimer=2.5, Accuracy01=1.0, NumberBulletsPerShot=1, IsChanneled=True,
          WPMultiplier=0.48)),
]

# Weapons at one rarity that no drop rolls: (id, kind, position value, shown name, rarity, asset type, stats);
# each shows the icon of its position's kind.
# The dart sticks in what it strikes; the harpoon passes through and carries off the bodies it kills.
SPECIAL_WEAPONS = [
    ("foamdart_rare", "foamdart", 0, "泡沫飞镖枪", 2, "ScriptableGun",
     dict(DamageValue=14, AdditionalDamagePerWeaponLevel=2.6, Ammo=10, FireRateDelayBeforeFiring=0.4,
          CritChance01=0.07, ReloadTimer=1.8, Accuracy01=0.95, NumberBulletsPerShot=1)),
    ("harpoon_epic", "harpoon", 4, "鱼叉枪", 3, "ScriptableGun",
     dict(DamageValue=70, AdditionalDamagePerWeaponLevel=10, Ammo=3, FireRateDelayBeforeFiring=1.5,
          CritChance01=0.15, ReloadTimer=3.2, Accuracy01=1.0, NumberBulletsPerShot=1, PenetrateByDefault=True)),
]

ICONS = {0: "pistol", 4: "sniper"}

# id, shown name, description, rarity, BulletCharm value, CharmWeaponType bits, effect keys
GUN, THROWN, LAUNCHER, MELEE = 1, 2, 4, 8
CHARMS = [
    ("charm_penetration", "穿透护符", "子弹穿透敌人", 2, 1, GUN, []),
    ("charm_bouncy", "弹跳护符", "子弹在敌人之间弹跳", 1, 2, GUN, []),
    ("charm_splitter", "分裂护符", "子弹命中后分裂", 3, 3, GUN, []),
    ("charm_power", "力量护符", "提高武器伤害", 0, 4, GUN | LAUNCHER, []),
    ("charm_range", "射程护符", "提高武器射程", 0, 5, GUN | LAUNCHER, []),
    ("charm_ammo", "弹药护符", "扩大弹匣", 1, 6, GUN | LAUNCHER, []),
    ("charm_critical", "暴击护符", "提高暴击几率", 2, 7, GUN | LAUNCHER, []),
    ("charm_bleed", "流血护符", "命中造成流血伤害", 2, 8, GUN | THROWN | LAUNCHER | MELEE,
     ["Bleed", "WeaponBleed"]),
    ("charm_fear", "恐惧护符", "被击杀的敌人逃跑后爆炸", 4, 9, GUN | THROWN | LAUNCHER | MELEE,
     ["Fear Explode", "Fear Material"]),
    ("charm_fire", "火焰护符", "命中造成燃烧伤害", 3, 10, GUN | THROWN | LAUNCHER | MELEE, ["Burn", "WeaponBurn"]),
    ("charm_frost", "冰霜护符", "命中冻伤，击杀时冰爆", 3, 11, GUN | THROWN | LAUNCHER | MELEE,
     ["FrostTrail", "FrostExplode"]),
    ("charm_nuke", "核爆护符", "击杀时可能引发核爆", 5, 12, GUN | THROWN | LAUNCHER | MELEE, ["Nuke Explode"]),
]
# Keys whose reference is an engine asset (a material) rather than an object template.
ASSET_KEYS = {"Fear Material"}

LOOT = [  # id, shown name, cash value, rarity
    ("loot_oldcoin", "旧硬币", 5, 0), ("loot_copperring", "铜戒指", 8, 0),
    ("loot_silvernecklace", "银项链", 15, 1), ("loot_pocketwatch", "怀表", 20, 1),
    ("loot_goldbar", "金条", 40, 2), ("loot_jade", "翡翠", 50, 2),
    ("loot_ruby", "红宝石", 90, 3), ("loot_crown", "王冠", 110, 3),
    ("loot_diamond", "钻石", 200, 4), ("loot_goldidol", "黄金神像", 250, 4),
    ("loot_starshard", "星辰碎片", 500, 5), ("loot_meteorcore", "陨石核心", 650, 5),
]

QUEST_ITEMS = [("quest_lostkey", "失落的钥匙"), ("quest_oldmap", "古老的地图")]

DEFAULT_WEAPON = "pistol_common"

# id, shown name, description; each skin's rigged model is templates/player/skins/<id>.json
SKINS = [
    ("skin_survivor", "幸存者", "下水道里的普通幸存者。"),
    ("skin_hazmat", "防化兵", "黄色防化服，刀枪不入的样子。"),
    ("skin_plumber", "水管工", "背着扳手的老水管工。"),
    ("skin_ghoul", "食尸鬼", "被感染却还站在人类一边。"),
]
DEFAULT_SKIN = "skin_survivor"

# gift chests: template id, wood colour, band colour
GIFT_CHESTS = [
    ("common", (0.45, 0.3, 0.18), (0.55, 0.55, 0.55)),
    ("uncommon", (0.2, 0.5, 0.25), (0.75, 0.75, 0.75)),
    ("rare", (0.15, 0.35, 0.75), (0.85, 0.85, 0.9)),
    ("epic", (0.5, 0.2, 0.65), (0.95, 0.8, 0.2)),
    ("legendary", (0.85, 0.55, 0.1), (0.95, 0.9, 0.5)),
    ("tutorial", (0.45, 0.3, 0.18), (0.9, 0.2, 0.2)),
]


def write(path, content):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(content, f, ensure_ascii=False, indent=2)
        f.write("\n")


def scaled_stats(base, rarity):
    stats = dict(base)
    stats["DamageValue"] = round(base["DamageValue"] * (1 + 0.35 * rarity), 2)
    stats["AdditionalDamagePerWeaponLevel"] = round(base["AdditionalDamagePerWeaponLevel"] * (1 + 0.3 * rarity), 2)
    stats["CritChance01"] = round(base["CritChance01"] + 0.01 * rarity, 2)
    return stats


def weapons():
    paths = []
    for position, pid, name, asset_type, component, base in POSITIONS:
        for rarity, (suffix, prefix) in enumerate(RARITIES):
            wid = f"{pid}_{suffix}"
            data_path = f"data/weapons/{wid}.json"
            # The model with these stats is the level generator's (tools/levelgen/weapons.py).
            template_path = f"templates/weapons/{wid}.json"
            write(data_path, {"type": asset_type, "fields": {
                "ID": wid, "WeaponName": prefix + name, "DisplaySprite": f"textures/hud/weapons/{pid}.png",
                "Rarity": rarity, "Position": position,
                "WeaponPrefab": template_path, "IsRestrictedDrop": False}})
            paths.append(data_path)
    for wid, pid, position, name, rarity, asset_type, stats in SPECIAL_WEAPONS:
        data_path = f"data/weapons/{wid}.json"
        template_path = f"templates/weapons/{wid}.json"
        write(template_path, {"name": wid, "components": [
            {"type": "GunController", "fields": dict(thisWeapon=data_path, **stats)}]})
        write(data_path, {"type": asset_type, "fields": {
            "ID": wid, "WeaponName": name, "DisplaySprite": f"textures/hud/weapons/{ICONS[position]}.png",
            "Rarity": rarity, "Position": position, "WeaponPrefab": template_path, "IsRestrictedDrop": True}})
        paths.append(data_path)
    return paths


def charms():
    paths = []
    for cid, name, description, rarity, kind, types, keys in CHARMS:
        model = f"templates/weapons/charms/{cid}.json"
        write(model, {"name": cid})
        refs = []
        for key in keys:
            if key in ASSET_KEYS:
                refs.append({"Key": key})  # no material asset type yet
                continue
            effect = "templates/weapons/charms/effects/" + key.replace(" ", "").lower() + ".json"
            write(effect, {"name": key})
            refs.append({"Key": key, "Object": effect})
        data_path = f"data/charms/{cid}.json"
        write(data_path, {"type": "ScriptableCharm", "fields": {
            "weaponTypes": types, "ID": cid, "CharmName": name, "CharmDescription": description,
            "Rarity": rarity, "CharmType": kind, "CharmPrefab": model, "UsefulReferences": refs}})
        paths.append(data_path)
    return paths


def loot():
    paths = []
    for lid, name, value, rarity in LOOT:
        data_path = f"data/loot/{lid}.json"
        write(data_path, {"type": "ScriptableLoot", "fields": {
            "ID": lid, "LootName": name, "TotalValue": value, "Rarity": rarity}})
        paths.append(data_path)
    return paths


def quest_items():
    for qid, name in QUEST_ITEMS:
        write(f"data/questitems/{qid}.json", {"type": "ScriptableCollectItemSpecial", "fields": {
            "ID": qid, "LootName": name}})


def part(name, mesh, position, scale, rgb, children=None):
    r, g, b = rgb
    obj = {"name": name, "position": list(position), "scale": list(scale), "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}},
        {"type": "MeshRenderer", "fields": {"material": {"color": {"r": r, "g": g, "b": b, "a": 1.0}}}}]}
    if children:
        obj["children"] = children
    return obj


def skins():
    paths = []
    for sid, name, description in SKINS:
        model = f"templates/player/skins/{sid}.json"
        data_path = f"data/skins/{sid}.json"
        write(data_path, {"type": "ScriptableSkin", "fields": {
            "SkinPrefab": model, "ID": sid, "Name": name, "Description": description}})
        paths.append(data_path)
    write("templates/managers/SkinManager.json", {"name": "SkinManager", "components": [{
        "type": "SkinManager", "fields": {
            "defaultSkin": f"data/skins/{DEFAULT_SKIN}.json", "scriptableSkins": paths}}]})


def gift_chests():
    """The hub's gift chests: a box with a lid, the chains that fall when the wait is over, and the
    point the loot is thrown from."""
    for cid, wood, band in GIFT_CHESTS:
        chains = {"name": "Chains", "id": 2, "children": [
            part("ChainA", "Cube", (0, 0.55, 0), (1.25, 0.08, 0.08), (0.25, 0.25, 0.27)),
            part("ChainB", "Cube", (0, 0.55, 0), (0.08, 0.08, 1.0), (0.25, 0.25, 0.27))]}
        write(f"templates/gifts/gift_chest_{cid}.json", {
            "id": 1, "name": f"gift_chest_{cid}",
            "components": [{"type": "OpenableBonusChest", "fields": {
                "chainsParent": {"ref": 2}, "spawnPosition": {"ref": 3}}}],
            "children": [
                part("Box", "Cube", (0, 0.35, 0), (1.1, 0.7, 0.8), wood),
                part("Lid", "Cube", (0, 0.78, 0), (1.15, 0.16, 0.85), band),
                chains,
                {"name": "LootSpawn", "id": 3, "position": [0, 1.2, 0]}]})


def main():
    weapon_paths = weapons()
    charm_paths = charms()
    loot_paths = loot()
    quest_items()
    skins()
    gift_chests()
    write("templates/weapons/WeaponInventoryManager.json", {"name": "WeaponInventoryManager", "components": [{
        "type": "WeaponInventoryManager", "fields": {
            "allScriptableWeapons": weapon_paths, "allScriptableCharms": charm_paths,
            "allScriptableLoot": loot_paths, "defaultWeapon": f"data/weapons/{DEFAULT_WEAPON}.json",
            "allPowerWeapons": [
                {"Weapon": "data/weapons/rocketlauncher_epic.json", "AllowBossLevel": True, "MinimumLevel": 3},
                {"Weapon": "data/weapons/sniper_epic.json", "AllowBossLevel": True, "MinimumLevel": -1},
                {"Weapon": "data/weapons/grenadelauncher_legendary.json", "AllowBossLevel": False,
                 "MinimumLevel": 6}]}}]})


if __name__ == "__main__":
    main()
