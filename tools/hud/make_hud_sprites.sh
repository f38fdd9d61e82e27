#!/bin/bash
# Draws the HUD's sprites as SVG and renders them with librsvg. Run from the repository root, optionally
# with another assets folder to write into; the PNGs under assets/textures/hud/ are committed.
set -euo pipefail
out="${1:-assets}/textures/hud"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

svg() {  # name size body
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>' \
        "$2" "$2" "$2" "$2" "$3" > "$tmp/$1.svg"
    rsvg-convert -w "$2" -h "$2" "$tmp/$1.svg" -o "$out/$1.png"
}

svg joystick_ring 256 '<circle cx="128" cy="128" r="118" fill="#000000" fill-opacity="0.25" stroke="#ffffff" stroke-opacity="0.8" stroke-width="8"/>'
svg joystick_knob 128 '<circle cx="64" cy="64" r="56" fill="#ffffff" fill-opacity="0.85" stroke="#2b3036" stroke-width="6"/>'
svg pip_past 48 '<circle cx="24" cy="24" r="16" fill="#7bd36b" stroke="#1d2a1a" stroke-width="4"/>'
svg pip_current 48 '<circle cx="24" cy="24" r="20" fill="#ffd34d" stroke="#3a2d05" stroke-width="4"/>'
svg pip_future 48 '<circle cx="24" cy="24" r="16" fill="#5a6470" stroke="#1b1f24" stroke-width="4"/>'
svg slot_frame 160 '<rect x="6" y="6" width="148" height="148" rx="26" fill="#1c2228" fill-opacity="0.85" stroke="#ffffff" stroke-width="8"/>'
svg slot_empty 160 '<rect x="6" y="6" width="148" height="148" rx="26" fill="#1c2228" fill-opacity="0.45" stroke="#6c7680" stroke-width="6" stroke-dasharray="18 10"/>'
svg star 64 '<polygon points="32,4 40,24 62,24 44,38 51,60 32,46 13,60 20,38 2,24 24,24" fill="#ffffff" stroke="#222" stroke-width="3"/>'
svg weak 64 '<circle cx="32" cy="32" r="28" fill="#e04a3a"/><rect x="28" y="12" width="8" height="26" rx="3" fill="#fff"/><circle cx="32" cy="48" r="5" fill="#fff"/>'
svg dial 128 '<circle cx="64" cy="64" r="58" fill="#000000" fill-opacity="0.6"/>'
svg coin_cash 64 '<circle cx="32" cy="32" r="28" fill="#f4c430" stroke="#8a6410" stroke-width="5"/><text x="32" y="43" font-size="30" font-family="sans-serif" font-weight="bold" text-anchor="middle" fill="#8a6410">$</text>'
svg coin_gem 64 '<polygon points="32,4 58,24 32,60 6,24" fill="#43b6f0" stroke="#135d85" stroke-width="4"/>'
svg coin_skull 64 '<circle cx="32" cy="28" r="22" fill="#efeae0" stroke="#4a4438" stroke-width="4"/><rect x="20" y="40" width="24" height="16" rx="4" fill="#efeae0" stroke="#4a4438" stroke-width="4"/><circle cx="24" cy="28" r="6" fill="#4a4438"/><circle cx="40" cy="28" r="6" fill="#4a4438"/>'
svg coin_ticket 64 '<rect x="6" y="16" width="52" height="32" rx="6" fill="#b070f0" stroke="#4d1f80" stroke-width="4"/>'
svg coin_skullcoin 64 '<circle cx="32" cy="32" r="28" fill="#c9c1b0" stroke="#5a5244" stroke-width="5"/><circle cx="25" cy="29" r="5" fill="#5a5244"/><circle cx="39" cy="29" r="5" fill="#5a5244"/>'
svg panel 128 '<rect x="4" y="4" width="120" height="120" rx="20" fill="#14181c" fill-opacity="0.92" stroke="#ffd34d" stroke-width="6"/>'
svg button 128 '<rect x="4" y="4" width="120" height="120" rx="28" fill="#3aa85a" stroke="#1d5a2e" stroke-width="6"/>'
svg slot_active 160 '<rect x="5" y="5" width="150" height="150" rx="27" fill="none" stroke="#fff6c8" stroke-width="10"/>'
svg slot_dim 160 '<rect x="6" y="6" width="148" height="148" rx="26" fill="#000000" fill-opacity="0.38"/>'

# Weapon icons, one per weapon kind: light metal shapes with a dark outline so they read on every rarity frame.
mkdir -p "$tmp/weapons" "$out/weapons"
icon() {  # kind body
    svg "weapons/$1" 128 "<g stroke=\"#15191d\" stroke-width=\"5\" stroke-linejoin=\"round\" stroke-linecap=\"round\">$2</g>"
}
icon pistol '<path d="M22 40 H104 V60 H60 L54 66 L62 100 H40 L32 62 H22 Z" fill="#d9dde2"/><rect x="96" y="34" width="8" height="8" fill="#d9dde2"/>'
icon shotgun '<path d="M8 50 H112 V62 H8 Z" fill="#c9ced4"/><path d="M40 62 H76 V72 H40 Z" fill="#9a6a3a"/><path d="M8 58 H34 L40 62 L30 86 L8 82 Z" fill="#9a6a3a"/>'
icon sniper '<path d="M6 60 H122 V68 H6 Z" fill="#c9ced4"/><rect x="44" y="42" width="40" height="12" rx="5" fill="#596570"/><path d="M56 54 V60 M72 54 V60" fill="none"/><path d="M6 64 H36 L28 92 L8 88 Z" fill="#6b7a4a"/><path d="M60 68 L56 84" fill="none"/>'
icon grenadelauncher '<rect x="30" y="44" width="74" height="26" rx="8" fill="#7d8a5a"/><rect x="100" y="48" width="16" height="18" fill="#c9ced4"/><path d="M30 56 H10 V80 H24 L30 70 Z" fill="#596570"/><path d="M58 70 L54 92 H68 L70 70 Z" fill="#596570"/>'
icon rocketlauncher '<rect x="10" y="48" width="108" height="22" rx="6" fill="#6b7a4a"/><path d="M118 46 L124 59 L118 72 Z" fill="#e04a3a"/><rect x="40" y="70" width="12" height="22" fill="#596570"/><rect x="70" y="70" width="10" height="16" fill="#596570"/><rect x="10" y="44" width="10" height="30" fill="#596570"/>'
icon machete '<path d="M30 84 L104 24 Q118 18 114 34 L44 96 Z" fill="#e3e7eb"/><path d="M14 110 L30 84 L44 96 L26 118 Z" fill="#7a4a22"/>'
icon grenade '<ellipse cx="60" cy="76" rx="32" ry="36" fill="#6b7a4a"/><path d="M40 66 H80 M40 86 H80 M60 42 V110" fill="none" stroke-width="3"/><rect x="50" y="30" width="22" height="14" rx="3" fill="#9aa3ab"/><path d="M72 34 Q96 24 92 50" fill="none" stroke="#9aa3ab" stroke-width="6"/>'
icon flamethrower '<rect x="22" y="52" width="62" height="18" rx="6" fill="#c9ced4"/><rect x="30" y="70" width="22" height="30" rx="8" fill="#e04a3a"/><path d="M84 58 H96 V64 H84 Z" fill="#596570"/><path d="M98 61 Q112 44 124 52 Q114 58 124 70 Q110 76 98 61 Z" fill="#ffb02e"/><path d="M22 58 H10 V80 H20 Z" fill="#596570"/>'
icon laser '<path d="M18 48 H90 L100 54 V66 L90 72 H18 Z" fill="#d9e4f2"/><rect x="100" y="57" width="22" height="6" fill="#5ad8ff" stroke="#5ad8ff"/><circle cx="54" cy="60" r="7" fill="#5ad8ff"/><path d="M34 72 L28 98 H44 L48 72 Z" fill="#596570"/>'
