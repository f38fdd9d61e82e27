#!/bin/sh
# Regenerates every generated data file, in this order: items, currencies, cards, HUD sprites and the text
# sprite sheets cut from them, interface animators, materials, sounds, then
# the level generator (whose weapon models read the item stats). Each file has one writer, so the order only
# matters for what a step reads. With a folder argument everything goes there instead of assets/ (the
# regeneration test compares such a run with what is committed).
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../assets}"
mkdir -p "$out"
cd "$here/.."
python3 tools/items/make_items.py "$out"
python3 tools/economy/make_currencies.py "$out"
python3 tools/cards/make_cards.py "$out"
bash tools/hud/make_hud_sprites.sh "$out"
bash tools/hud/make_text_sprites.sh "$out"
python3 tools/hud/make_ui_anims.py "$out"
python3 tools/materials/make_materials.py "$out"
sh tools/sounds/make_sounds.sh "$out"
python3 tools/levelgen/generate.py --out "$out"
