#!/usr/bin/env bash
# Formatting of every C++ file against the committed .clang-format, and the committed clang-tidy checks on
# the sources this branch changed (against BW_LINT_BASE, else where it left main). Needs the ci build's
# compile_commands.json (scripts/test.sh configures it first).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted"

base=""
for ref in "${BW_LINT_BASE:-}" origin/main main; do
    if [ -n "$ref" ] && git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        base=$(git merge-base HEAD "$ref")
        break
    fi
done
# On main itself (or with no main at all) the last commit is what changed.
if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse -q --verify HEAD~1 || true)
fi
[ -n "$base" ] || { echo "clang-tidy: no earlier commit to compare with; skipped"; exit 0; }

mapfile -t changed < <(git diff --name-only --diff-filter=AMR "$base" HEAD -- 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp')
if [ "${#changed[@]}" -eq 0 ]; then
    echo "clang-tidy: no changed sources since ${base:0:12}"
    exit 0
fi
echo "clang-tidy: ${#changed[@]} changed sources since ${base:0:12}"
printf '%s\n' "${changed[@]}" |
    xargs -P "${BW_LINT_JOBS:-4}" -n 4 clang-tidy -p build/ci --quiet --warnings-as-errors='*'
