#!/bin/bash
# Cuts each currency's inline text sprites into one sheet from the HUD's coin art: cell 0 the plain
# icon, cell 1 the icon with a white outline. Writes the PNGs under assets/textures/text/ and the sheet
# assets under assets/data/text/. Run from the repository root after make_hud_sprites.sh, optionally with
# another assets folder to read the coin art from and write into.
set -euo pipefail
root="${1:-assets}"
art="$root/textures/hud"
out="$root/textures/text"
data="$root/data/text"
mkdir -p "$out" "$data"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cell=64

sheet() {  # currency icon
    local b64
    b64=$(base64 -w0 "$art/$2.png")
    cat > "$tmp/$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="$((cell * 2))" height="$cell">
<defs><filter id="o" x="-10%" y="-10%" width="120%" height="120%">
<feMorphology in="SourceAlpha" operator="dilate" radius="3" result="d"/>
<feFlood flood-color="#ffffff"/><feComposite in2="d" operator="in" result="w"/>
<feMerge><feMergeNode in="w"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>
<image x="4" y="4" width="56" height="56" xlink:href="data:image/png;base64,$b64"/>
<image x="$((cell + 4))" y="4" width="56" height="56" filter="url(#o)" xlink:href="data:image/png;base64,$b64"/>
</svg>
SVG
    rsvg-convert -w $((cell * 2)) -h $cell "$tmp/$1.svg" -o "$out/$1.png"
    cat > "$data/$1.json" <<JSON
{
 "type": "SpriteSheet",
 "fields": {
  "texture": "textures/text/$1.png",
  "sprites": [
   {"name": "$1", "rect": [0, 0, $cell, $cell]},
   {"name": "$1_outline", "rect": [$cell, 0, $cell, $cell]}
  ]
 }
}
JSON
}

sheet Cash coin_cash
sheet Gems coin_gem
sheet Skulls coin_skull
sheet BossSkulls coin_skull
sheet SkullCoins coin_skullcoin
for t in Keys ADTickets HelmTickets ChestTickets MedsTickets FoodTickets ToolsTickets ShoesTickets; do
    sheet "$t" coin_ticket
done
