#!/bin/sh
# Synthesises the game's sounds with sox into assets/audio/. Small on purpose: 22 kHz mono IMA ADPCM.
# Run from anywhere: tools/sounds/make_sounds.sh. The output is committed; rerun after changing a recipe.
set -eu
# Repeatable noise: the same recipes give the same files.
export SOX_OPTS=-R
out="$(cd "$(dirname "$0")/../.." && pwd)/assets/audio"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

pack() { sox "$tmp/$1.wav" -r "${2:-22050}" -c 1 -e ima-adpcm "$out/$1.wav" norm -3; }
# Each recipe writes $tmp/NAME.wav; extra arguments after the name are sox effects.
make() { name="$1"; shift; sox -n -r 22050 -c 1 -b 16 "$tmp/$name.wav" "$@"; pack "$name"; }

# Weapons: a noise crack over a low thump.
sox -n -r 22050 -c 1 -b 16 "$tmp/crack.wav" synth 0.16 whitenoise fade q 0.001 0.16 0.15 lowpass 4000
sox -n -r 22050 -c 1 -b 16 "$tmp/thump.wav" synth 0.16 sine 110:50 fade q 0.001 0.16 0.14
sox -m "$tmp/crack.wav" "$tmp/thump.wav" "$tmp/gunshot_pistol.wav"
pack gunshot_pistol
sox -n -r 22050 -c 1 -b 16 "$tmp/blast.wav" synth 0.3 brownnoise fade q 0.001 0.3 0.28 lowpass 2500
sox -n -r 22050 -c 1 -b 16 "$tmp/boom.wav" synth 0.3 sine 80:40 fade q 0.001 0.3 0.26
sox -m "$tmp/blast.wav" "$tmp/boom.wav" "$tmp/gunshot_shotgun.wav"
pack gunshot_shotgun

make explosion synth 0.9 brownnoise fade q 0.005 0.9 0.8 lowpass 700 overdrive 8
make hit synth 0.09 pinknoise synth 0.09 sine mix 180:90 fade q 0.001 0.09 0.08
make footstep synth 0.07 brownnoise fade q 0.002 0.07 0.06 lowpass 500

# Interface.
make click synth 0.025 square 1400 fade q 0 0.025 0.02 gain -8
sox -n -r 22050 -c 1 -b 16 "$tmp/c1.wav" synth 0.06 square 988 gain -10
sox -n -r 22050 -c 1 -b 16 "$tmp/c2.wav" synth 0.22 square 1319 gain -10 fade q 0 0.22 0.2
sox "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/coin_pickup.wav"
pack coin_pickup

# A humming loop for charging and channelled weapons.
make charge_loop synth 0.5 sawtooth 220 tremolo 12 50 lowpass 1800 gain -6

# Creatures: a wobbling low saw.
make zombie_groan synth 0.9 sawtooth 95:70 tremolo 6 60 lowpass 600 fade q 0.1 0.9 0.3 gain -4

# Level results: rising and falling arpeggios.
notes() { name="$1"; shift; files=""; i=0
  for f in "$@"; do i=$((i+1)); sox -n -r 22050 -c 1 -b 16 "$tmp/$name$i.wav" synth 0.13 triangle "$f" fade q 0.005 0.13 0.05 gain -6; files="$files $tmp/$name$i.wav"; done
  # shellcheck disable=SC2086
  sox $files "$tmp/$name.wav" pad 0 0.2; pack "$name"; }
notes level_win 523 659 784 1047
notes level_fail 392 330 262 196

# Music: two bars of bass and chords, looped by the game.
bar() { # $1 name, $2 bass, $3.. chord tones
  n="$1"; b="$2"; shift 2
  sox -n -r 22050 -c 1 -b 16 "$tmp/${n}_b.wav" synth 1.0 sine "$b" fade q 0.01 1.0 0.2 gain -4
  sox -n -r 22050 -c 1 -b 16 "$tmp/${n}_c.wav" synth 1.0 triangle "$1" triangle "$2" triangle "$3" tremolo 4 40 gain -14
  sox -m "$tmp/${n}_b.wav" "$tmp/${n}_c.wav" "$tmp/$n.wav"; }
bar m1 110 220 262 330
bar m2 87 175 220 262
bar m3 98 196 247 294
bar m4 82 165 196 247
sox "$tmp/m1.wav" "$tmp/m2.wav" "$tmp/m3.wav" "$tmp/m4.wav" "$tmp/music_loop.wav"
pack music_loop 16000

ls -l "$out"/*.wav
