#!/usr/bin/env bash
# Wall time of `qzmapgen G A` without a terminal, with the fsync of its save
# and with fsync answered at once, beside a trivial program's start and exit:
# the three take turns in one run. The map is saved in a directory of the
# build tree, so on the disk that holds it.
#   bench/fsync_wall_time.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
REPETITIONS=${2:-10}
cmake --build "$BUILD" -j "$(nproc)" --target save_bench >/dev/null
SCRATCH="$BUILD/bench/save-scratch"
mkdir -p "$SCRATCH"
cd "$SCRATCH"
"$BUILD/bench/save_bench" --benchmark_repetitions="$REPETITIONS" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true |
  grep -E 'Benchmark|median|---'
