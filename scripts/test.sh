#!/usr/bin/env bash
# Sets up, builds and runs every test (the CI command).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset ci >/dev/null
bash scripts/lint.sh
cmake --build --preset ci
# The game and the benchmarks must also link optimised, as scripts/play.sh builds them.
cmake --preset release >/dev/null
cmake --build --preset release --target brackwater bw_bench
# Window and screenshot tests need a display: give them a virtual one.
display=(xvfb-run -a -s "-screen 0 1280x1280x24")
"${display[@]}" ctest --preset ci
# CTest runs each test in a process of its own; the whole binary must also pass as one process, in
# declared order and shuffled. The seed is printed so a failing order can be replayed.
"${display[@]}" build/ci/bw_tests --gtest_brief=1
seed=$((RANDOM % 99999 + 1))
echo "bw_tests shuffled: --gtest_shuffle --gtest_random_seed=$seed"
"${display[@]}" build/ci/bw_tests --gtest_brief=1 --gtest_shuffle --gtest_random_seed="$seed"
