#!/usr/bin/env bash
# `qzmap png` of a generated world at several scales, and F12's screenshots
# of a text screen and a graphics page, beside what `optipng -o2` makes of
# the same pictures: both sizes and their ratio; fails when a picture is more
# than 1 % larger.
#   bench/png_size.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
QZMAPGEN=$(cd "$BUILD/mapgen" && pwd)/qzmapgen
QZMAP=$(cd "$BUILD/qzmap" && pwd)/qzmap
SCREENSHOTS=$(cd "$BUILD/bench" && pwd)/screenshots
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
cd "$SCRATCH"

faketime -f '2026-01-01 00:00:00' "$QZMAPGEN" G A </dev/null >/dev/null
failed=0
# picture label
compare() {
  cp "$1" optipng.png
  # -force: optipng's own best, even where it cannot beat ours and would keep it.
  optipng -quiet -o2 -force optipng.png
  local ours theirs verdict=ok
  ours=$(stat -c %s "$1")
  theirs=$(stat -c %s optipng.png)
  if ((ours * 100 > theirs * 101)); then
    verdict=OVER
    failed=1
  fi
  printf '%-18s qzmap %6d bytes  optipng -o2 %6d bytes  ratio %s %s\n' "$2" "$ours" "$theirs" \
    "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')" "$verdict"
}
for scale in 1 2 3 4 8 20; do
  "$QZMAP" png MAPFILE.GEN ours.png --scale "$scale"
  compare ours.png "scale $scale"
done
"$SCREENSHOTS"
compare QZSHOT00.PNG "F12 text screen"
compare QZSHOT01.PNG "F12 VGA view"
exit "$failed"
