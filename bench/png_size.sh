#!/usr/bin/env bash
# `qzmap png` of a generated world at several scales beside what
# `optipng -o2` makes of the same picture: both sizes and their ratio; fails
# when a picture is more than 1 % larger.
#   bench/png_size.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
QZMAPGEN=$(cd "$BUILD/mapgen" && pwd)/qzmapgen
QZMAP=$(cd "$BUILD/qzmap" && pwd)/qzmap
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
cd "$SCRATCH"

faketime -f '2026-01-01 00:00:00' "$QZMAPGEN" G A </dev/null >/dev/null
failed=0
for scale in 1 2 3 4 8 20; do
  "$QZMAP" png MAPFILE.GEN ours.png --scale "$scale"
  cp ours.png optipng.png
  optipng -quiet -o2 optipng.png
  ours=$(stat -c %s ours.png)
  theirs=$(stat -c %s optipng.png)
  verdict=ok
  if ((ours * 100 > theirs * 101)); then
    verdict=OVER
    failed=1
  fi
  printf 'scale %2d  qzmap %6d bytes  optipng -o2 %6d bytes  ratio %s %s\n' "$scale" "$ours" \
    "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')" "$verdict"
done
exit "$failed"
