#!/bin/bash
# Draws the HUD's sprites as SVG and renders them with librsvg. Run from the repository root; the PNGs
# under assets/textures/hud/ are committed.
set -euo pipefail
out=assets/textures/hud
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
