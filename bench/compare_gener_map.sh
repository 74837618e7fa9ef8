#!/usr/bin/env bash
# gener_map_bench on this tree beside the same benchmarks on an older commit
# (by default the one before the generator was made faster), in one run:
# the two binaries take turns, and each benchmark's median is printed with
# the ratio new / old. The older tree gets this tree's benchmark source, so
# both measure the same cases.
#   bench/compare_gener_map.sh [COMMIT] [ROUNDS]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OLD_COMMIT=${1:-6ddffc2}
ROUNDS=${2:-5}
NEW_BUILD="$ROOT/build"
OLD_SOURCE="$ROOT/build/compare-$OLD_COMMIT/source"
OLD_BUILD="$ROOT/build/compare-$OLD_COMMIT/build"

rm -rf "$OLD_SOURCE"
mkdir -p "$OLD_SOURCE"
git -C "$ROOT" archive "$OLD_COMMIT" | tar -x -C "$OLD_SOURCE"
cp "$ROOT/bench/gener_map_bench.cpp" "$OLD_SOURCE/bench/"
# Before the tree was split into folders, headers went by their names alone.
if [ ! -e "$OLD_SOURCE/cmake/folder_library.cmake" ]; then
  sed -i 's|^#include "[a-z_]*/\([a-z_]*\.h\)"|#include "\1"|' "$OLD_SOURCE/bench/gener_map_bench.cpp"
fi
for build in "$NEW_BUILD:$ROOT" "$OLD_BUILD:$OLD_SOURCE"; do
  cmake -S "${build#*:}" -B "${build%%:*}" -DQZ_TESTS=ON >/dev/null
  cmake --build "${build%%:*}" -j "$(nproc)" --target gener_map_bench >/dev/null
done

RESULTS=$(mktemp -d)
trap 'rm -rf "$RESULTS"' EXIT
for round in $(seq "$ROUNDS"); do
  for side in new old; do
    build=$NEW_BUILD
    [ "$side" = old ] && build=$OLD_BUILD
    "$build/bench/gener_map_bench" --benchmark_min_time=0.5 --benchmark_format=json \
      >"$RESULTS/$side-$round.json"
  done
done

# The median over the rounds of each benchmark's time per iteration, in us.
medians() {
  jq -s '[.[].benchmarks[]] | group_by(.name) | map({(.[0].name): (
           [.[].real_time] | sort | .[length / 2 | floor])}) | add' "$RESULTS"/"$1"-*.json
}
jq -rn --argjson new "$(medians new)" --argjson old "$(medians old)" --arg commit "$OLD_COMMIT" '
  "benchmark (us, median of rounds)  \($commit)      new   new/old",
  ($new | keys[] as $name |
    "\($name | .[0:32] | . + " " * (32 - length))  \($old[$name] | floor | tostring | " " * (7 - length) + .)  \($new[$name] | floor | tostring | " " * (7 - length) + .)   \($new[$name] / $old[$name] * 100 | round / 100)")'
