#!/usr/bin/env bash
# Instructions per pixel of encoding the whole VGA editor page (590 x 450
# pixels) as one sixel image: the sixel encoder counted under callgrind.
# Usage: instructions_per_pixel.sh BUILD_DIR
set -euo pipefail
BUILD=${1:?usage: $0 BUILD_DIR}
PIXELS=$((590 * 450))
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.out" --compress-strings=no \
  --toggle-collect='platform::sixel_image*' \
  "$BUILD/bench/sixel_picture_bench" --benchmark_filter=BM_SixelWholeVgaEditorPage \
  --benchmark_min_time=0.01 >/dev/null 2>"$OUT/log"
# The encoder's calls, from the call records of its caller.
CALLS=$(awk '/^cfn=platform::sixel_image/ {getline; split($1, c, "="); n += c[2]} END {print n}' \
  "$OUT/callgrind.out")
INSTRUCTIONS=$(awk '/^summary:/ {print $2}' "$OUT/callgrind.out")
echo "sixel encoder: $((INSTRUCTIONS / CALLS / PIXELS)) instructions per pixel ($CALLS encodings)"
