#!/usr/bin/env bash
# Sets up, builds and runs every test (the CI command).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
# The game and the benchmarks must also link optimised, as scripts/play.sh builds them.
cmake --preset release >/dev/null
cmake --build --preset release --target brackwater bw_bench
# Window and screenshot tests need a display: give them a virtual one.
xvfb-run -a -s "-screen 0 1280x1280x24" ctest --preset ci
