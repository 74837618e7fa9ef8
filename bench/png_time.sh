#!/usr/bin/env bash
# The time of the PNG pictures of bench/png_size.sh (`qzmap png` of a
# generated world at each scale, F12's screenshots of a text screen and of
# the VGA view) beside an older tree's: bench/png_time_bench.cpp built in
# both, run in turns, the median of each; per picture the ratio, failing
# where ours takes more than 1.5 times as long.
#   bench/png_time.sh [BUILD_DIR] BASE_BUILD_DIR [ROUNDS]
# BASE_BUILD_DIR is a build of the older tree by CMake's Makefile generator
# with its qzmap_bench configured: the benchmark is compiled with that
# target's flags and linked as it is. PNG_TIME_CPU=N pins both to core N.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if (($# >= 2)); then
  BUILD=$(cd "$1" && pwd)
  shift
else
  BUILD=$ROOT/build
fi
BASE=$(cd "${1:?the build directory of the older tree}" && pwd)
ROUNDS=${2:-5}
SOURCE=$ROOT/bench/png_time_bench.cpp
cmake --build "$BUILD" -j "$(nproc)" --target png_time_bench >/dev/null
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

# The same source built as the older tree builds its qzmap_bench.
TARGET=$BASE/bench/CMakeFiles/qzmap_bench.dir
flags() { sed -n "s/^$1 = //p" "$TARGET/flags.make"; }
link=$(cat "$TARGET/link.txt")
link=${link/CMakeFiles\/qzmap_bench.dir\/qzmap_bench.cpp.o/$SCRATCH/png_time_bench.o}
link=${link/-o qzmap_bench/-o $SCRATCH/png_time_bench}
(
  cd "$BASE/bench"
  # shellcheck disable=SC2046 # the flags are words
  c++ $(flags CXX_DEFINES) $(flags CXX_INCLUDES) $(flags CXX_FLAGS) -c "$SOURCE" \
    -o "$SCRATCH/png_time_bench.o"
  eval "$link"
)

pin=()
if [ -n "${PNG_TIME_CPU:-}" ]; then pin=(taskset -c "$PNG_TIME_CPU"); fi
# program output: "name time" a line, in milliseconds of processor time
run() {
  "${pin[@]}" "$1" --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_/ { gsub(/"/, "", $1); print $1, $4 }' >"$2"
}
for ((round = 0; round < ROUNDS; ++round)); do
  run "$SCRATCH/png_time_bench" "$SCRATCH/base.$round"
  run "$BUILD/bench/png_time_bench" "$SCRATCH/ours.$round"
done
cat "$SCRATCH"/base.* | sed 's/^/base /' >"$SCRATCH/all"
cat "$SCRATCH"/ours.* | sed 's/^/ours /' >>"$SCRATCH/all"
awk '
  { key = $1 " " $2; times[key, ++count[key]] = $3; if (!($2 in order)) { order[$2] = ++n; list[n] = $2 } }
  function median(key,   m, i, j, t, v) {
    m = count[key]
    for (i = 1; i <= m; ++i) v[i] = times[key, i]
    for (i = 2; i <= m; ++i) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; --j) v[j + 1] = v[j]; v[j + 1] = t }
    return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  END {
    for (i = 1; i <= n; ++i) {
      name = list[i]
      b = median("base " name); o = median("ours " name)
      verdict = o > 1.5 * b ? "OVER" : "ok"
      if (verdict == "OVER") failed = 1
      printf "%-30s base %8.3f ms  ours %8.3f ms  ratio %.2f %s\n", name, b, o, o / b, verdict
    }
    exit failed
  }' "$SCRATCH/all"
