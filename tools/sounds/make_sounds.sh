#!/bin/sh
# Synthesises the game's sounds with sox into assets/audio/. Small on purpose: 22 kHz mono IMA ADPCM.
# Run from anywhere: tools/sounds/make_sounds.sh [ASSETS_DIR]. The output is committed; rerun after changing a recipe.
set -eu
# Repeatable noise: the same recipes give the same files.
export SOX_OPTS=-R
out="${1:-$(cd "$(dirname "$0")/../.." && pwd)/assets}/audio"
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

# More guns: a long sniper crack, the hollow thunk of a launcher, a rocket's hiss.
sox -n -r 22050 -c 1 -b 16 "$tmp/snap.wav" synth 0.35 whitenoise fade q 0.001 0.35 0.33 highpass 900 lowpass 6000
sox -n -r 22050 -c 1 -b 16 "$tmp/low.wav" synth 0.35 sine 90:35 fade q 0.001 0.35 0.3
sox -m "$tmp/snap.wav" "$tmp/low.wav" "$tmp/gunshot_sniper.wav" reverb 30
pack gunshot_sniper
make launcher_thunk synth 0.22 sine 160:60 synth 0.22 brownnoise mix fade q 0.002 0.22 0.2 lowpass 900
make rocket_launch synth 0.7 pinknoise fade q 0.05 0.7 0.5 highpass 400 lowpass 3000 tremolo 30 30
make big_explosion synth 1.4 brownnoise fade q 0.005 1.4 1.2 lowpass 450 overdrive 12 reverb 40

# Melee and throwing: a swish, a thud, a whoosh; the belt's click-clack.
make swing synth 0.25 pinknoise fade q 0.08 0.25 0.15 bandpass 1600 1.2q gain 4
make melee_hit synth 0.12 brownnoise synth 0.12 sine mix 140:70 fade q 0.001 0.12 0.1 lowpass 1200
make throw synth 0.3 whitenoise fade q 0.1 0.3 0.2 bandpass 900 2q
sox -n -r 22050 -c 1 -b 16 "$tmp/e1.wav" synth 0.04 square 700 fade q 0 0.04 0.03 gain -10
sox -n -r 22050 -c 1 -b 16 "$tmp/e2.wav" synth 0.06 square 450 fade q 0 0.06 0.05 gain -10
sox "$tmp/e1.wav" "$tmp/e2.wav" "$tmp/equip.wav" pad 0.03 0
pack equip
make dart_impact synth 0.08 sine 520:260 fade q 0.001 0.08 0.07 gain -4

# Channelled weapons: a roaring stream and a buzzing beam, both looped.
make stream_loop synth 0.6 brownnoise synth 0.6 sine amod 9 lowpass 1400 gain -3
make laser_loop synth 0.5 sawtooth 440 synth 0.5 sine fmod 7 lowpass 2600 gain -8

# The player: a rising shimmer when revived, a heavy landing.
make revive synth 0.9 sine 330:990 synth 0.9 triangle mix 495:1485 fade q 0.05 0.9 0.4 tremolo 10 30 gain -6
make smash_impact synth 0.5 brownnoise fade q 0.002 0.5 0.45 lowpass 300 overdrive 10

# Enemies: a short gurgling fall.
make zombie_death synth 0.6 sawtooth 140:45 tremolo 14 70 lowpass 700 fade q 0.01 0.6 0.4 gain -4

# Pick-ups: bright blips by value.
make loot_pickup synth 0.25 triangle 880:1760 fade q 0.005 0.25 0.2 gain -6
make skull_pickup synth 0.16 square 330:220 fade q 0.005 0.16 0.12 lowpass 1500 gain -10
make gem_pickup synth 0.35 sine 1568 synth 0.35 sine mix 2093 fade q 0.005 0.35 0.3 tremolo 18 40 gain -6
make power_bottle synth 0.8 sawtooth 110:440 lowpass 2000 fade q 0.02 0.8 0.3 gain -8

# The level world.
make chest_open synth 0.5 square 196:392 lowpass 900 fade q 0.01 0.5 0.3 gain -10
make door_start synth 0.8 brownnoise lowpass 350 tremolo 8 50 fade q 0.1 0.8 0.2
make door_open synth 0.45 brownnoise lowpass 500 fade q 0.01 0.45 0.35 overdrive 5
make spring synth 0.3 sine 200:900 fade q 0.005 0.3 0.2 tremolo 25 60 gain -4
make cannon_fire synth 0.6 brownnoise synth 0.6 sine mix 70:40 fade q 0.002 0.6 0.5 lowpass 600 overdrive 8
make platform_crack synth 0.18 whitenoise fade q 0.001 0.18 0.15 bandpass 2500 3q gain 6
make platform_break synth 0.7 brownnoise fade q 0.002 0.7 0.6 lowpass 1200 overdrive 6
make monster_punch synth 0.2 brownnoise synth 0.2 sine mix 90:40 fade q 0.001 0.2 0.18 lowpass 800 overdrive 10
make exit_hole synth 0.9 sine 600:150 fade q 0.02 0.9 0.4 reverb 50 gain -4
notes gift 784 988 1175 1568
make horde_warning synth 1.2 square 220 synth 1.2 sine amod 3 lowpass 1600 fade q 0.05 1.2 0.2 gain -8

# The hub.
make skull_spawn synth 0.12 triangle 600:300 fade q 0.002 0.12 0.1 gain -6
make prize_tick synth 0.02 square 2000 fade q 0 0.02 0.018 gain -12
notes upgrade 523 784 1047 1319
make skull_crush synth 0.4 brownnoise fade q 0.001 0.4 0.35 lowpass 900 overdrive 14

# Music: eight bars of bass, chords and a light beat, looped by the game.
bar() { # $1 name, $2 bass, $3.. chord tones
  n="$1"; b="$2"; shift 2
  sox -n -r 22050 -c 1 -b 16 "$tmp/${n}_b.wav" synth 1.0 sine "$b" fade q 0.01 1.0 0.2 gain -4
  sox -n -r 22050 -c 1 -b 16 "$tmp/${n}_c.wav" synth 1.0 triangle "$1" triangle "$2" triangle "$3" tremolo 4 40 gain -14
  sox -m "$tmp/${n}_b.wav" "$tmp/${n}_c.wav" "$tmp/$n.wav"; }
bar m1 110 220 262 330
bar m2 87 175 220 262
bar m3 98 196 247 294
bar m4 82 165 196 247
bar m5 110 220 262 330
bar m6 73 147 175 220
bar m7 87 175 220 262
bar m8 82 165 208 247
sox "$tmp/m1.wav" "$tmp/m2.wav" "$tmp/m3.wav" "$tmp/m4.wav" "$tmp/m5.wav" "$tmp/m6.wav" "$tmp/m7.wav" \
  "$tmp/m8.wav" "$tmp/chords.wav"
# The beat: a kick on each half bar and a hat between, eight bars long.
sox -n -r 22050 -c 1 -b 16 "$tmp/kick.wav" synth 0.5 sine 120:45 fade q 0.001 0.5 0.18 gain -6
sox -n -r 22050 -c 1 -b 16 "$tmp/hat.wav" synth 0.25 whitenoise highpass 6000 fade q 0.001 0.25 0.24 gain -22 pad 0.25 0
sox -m "$tmp/kick.wav" "$tmp/hat.wav" "$tmp/half.wav"
sox "$tmp/half.wav" "$tmp/half.wav" "$tmp/beat_bar.wav"
sox "$tmp/beat_bar.wav" "$tmp/beat.wav" repeat 7
sox -m "$tmp/chords.wav" "$tmp/beat.wav" "$tmp/music_loop.wav" trim 0 8
pack music_loop 16000

ls -l "$out"/*.wav
