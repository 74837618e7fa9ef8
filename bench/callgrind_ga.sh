#!/usr/bin/env bash
# Instructions of a whole `qzmapgen G A` without a terminal, under callgrind,
# for a few clock seconds (the seed is the low 16 bits of the clock): each
# second's count, then the median and the lowest.
#   bench/callgrind_ga.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
PROGRAM=$(cd "$BUILD/mapgen" && pwd)/qzmapgen
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
cd "$SCRATCH"

counts=()
for second in '2026-01-01 00:00:00' '2026-01-01 00:00:01' '2026-03-05 10:11:12' \
  '2025-07-01 23:59:30' '2024-02-29 12:00:00'; do
  rm -f MAPFILE.GEN
  count=$(faketime -f "$second" valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$PROGRAM" G A </dev/null 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
  echo "$second  $count instructions"
  counts+=("$count")
done
printf '%s\n' "${counts[@]}" | sort -n | sed -n 3p | sed 's/^/median               /'
printf '%s\n' "${counts[@]}" | sort -n | head -1 | sed 's/^/lowest               /'
