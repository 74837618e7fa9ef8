#!/usr/bin/env bash
# Instructions of a whole `qzmapgen G A` without a terminal, under callgrind,
# for a few clock seconds (the seed is the low 16 bits of the clock): each
# second's count, then the median and the lowest, which must be at most
# 3.0 M. Each count includes faketime's own start-up in the process (its
# library is preloaded); that share is printed too.
#   bench/callgrind_ga.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
PROGRAM=$(cd "$BUILD/mapgen" && pwd)/qzmapgen
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
cd "$SCRATCH"

GOAL=3000000
instructions() {
  "$@" 2>&1 >/dev/null </dev/null | sed -n 's/.*Collected : //p'
}

counts=()
for second in '2026-01-01 00:00:00' '2026-01-01 00:00:01' '2026-03-05 10:11:12' \
  '2025-07-01 23:59:30' '2024-02-29 12:00:00'; do
  rm -f MAPFILE.GEN
  count=$(instructions faketime -f "$second" valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null "$PROGRAM" G A)
  echo "$second  $count instructions"
  counts+=("$count")
done
printf '%s\n' "${counts[@]}" | sort -n | sed -n 3p | sed 's/^/median               /'
lowest=$(printf '%s\n' "${counts[@]}" | sort -n | head -1)
echo "lowest               $lowest (goal $GOAL)"
with_faketime=$(instructions faketime -f '2026-01-01 00:00:00' valgrind --tool=callgrind \
  --callgrind-out-file=/dev/null /bin/true)
without=$(instructions valgrind --tool=callgrind --callgrind-out-file=/dev/null /bin/true)
echo "faketime's share     $((with_faketime - without)) of each count"
if [ "$lowest" -gt "$GOAL" ]; then
  echo "over the goal" >&2
  exit 1
fi
