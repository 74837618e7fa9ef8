#!/usr/bin/env bash
# Instructions of one key in the editors with each terminal picture, under
# callgrind: a run of many keys less a run of none (the start, the first
# whole picture and the end), divided by the keys. Each line gives its goal;
# the script fails when a key costs more. The sixel and kitty arrows are
# held where they stand; the half-block arrows and every page flip are the
# goals they were brought down to.
#   bench/callgrind_keys.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
PROGRAM=$(cd "$BUILD/bench" && pwd)/editor_keys_count

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$PROGRAM" "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}

failed=0
# method editor key keys goal
while read -r method editor key keys goal; do
  none=$(instructions "$method" "$editor" "$key" 0)
  many=$(instructions "$method" "$editor" "$key" "$keys")
  per_key=$(((many - none) / keys))
  verdict=ok
  if ((per_key > goal)); then
    verdict=OVER
    failed=1
  fi
  printf '%-12s %-4s %-10s %12d instructions a key (goal %d) %s\n' \
    "$method" "$editor" "$key" "$per_key" "$goal" "$verdict"
done <<'CASES'
half_blocks vga arrow 200 100000
half_blocks map arrow 200 100000
sixel vga arrow 200 80000
sixel map arrow 200 20000
kitty vga arrow 200 230000
kitty map arrow 200 120000
half_blocks map page_flip 20 8000000
sixel map page_flip 20 4800000
kitty map page_flip 20 14000000
CASES
exit "$failed"
