#!/usr/bin/env python3
"""Writes the game's currency assets and the currency manager's template.

    python3 tools/economy/make_currencies.py [ASSETS_DIR]
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# (file and store key, display name, rarity)
CURRENCIES = [
    ("Cash", "现金", 0), ("Gems", "宝石", 3), ("Skulls", "骷髅", 1), ("BossSkulls", "首领骷髅", 4),
    ("SkullCoins", "骷髅币", 2), ("Keys", "钥匙", 2), ("ADTickets", "广告券", 2),
]
TICKETS = [("HelmTickets", "头盔券"), ("ChestTickets", "护甲券"), ("MedsTickets", "药品券"),
           ("FoodTickets", "食物券"), ("ToolsTickets", "工具券"), ("ShoesTickets", "鞋子券")]


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def currency(key, name, rarity):
    # The coin a level drops for this currency (the level generator writes the coin templates), and the
    # sheet of its inline icons (tools/hud/make_text_sprites.sh cuts it).
    return {"type": "ScriptableCurrency", "fields": {"SaveString": key, "DisplayName": name, "CurrencyRarity": rarity,
                                                     "WorldPrefab": f"templates/pickups/coins/{key}.json",
                                                     "TextMeshSpriteAsset": f"data/text/{key}.json"}}


def main():
    fields = {}
    for key, name, rarity in CURRENCIES:
        write(f"data/currencies/{key}.json", currency(key, name, rarity))
        fields[key] = f"data/currencies/{key}.json"
    tickets = []
    for key, name in TICKETS:
        write(f"data/currencies/{key}.json", currency(key, name, 2))
        tickets.append(f"data/currencies/{key}.json")
    fields["AllArmorTickets"] = tickets
    write("templates/managers/CurrencyManager.json",
          {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "fields": fields}]})


if __name__ == "__main__":
    main()
