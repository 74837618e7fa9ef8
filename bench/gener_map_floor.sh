#!/usr/bin/env bash
# gener_map with the default mix beside its floor, the bare chain of its
# random draws, in one run of gener_map_bench pinned to one core (the
# machine's speed moves from minute to minute; the ratio stays). Prints both
# medians and their ratio; fails when gener_map takes more than 1.25 times
# the chain.
#   bench/gener_map_floor.sh [BUILD_DIR] [REPETITIONS] [CORE]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
REPETITIONS=${2:-10}
CORE=${3:-$(($(nproc) - 1))}
GOAL=1.25

taskset -c "$CORE" "$BUILD/bench/gener_map_bench" \
  --benchmark_filter='BM_DrawChainOfDefaults|BM_GenerMapDefaults' \
  --benchmark_repetitions="$REPETITIONS" --benchmark_enable_random_interleaving=true \
  --benchmark_format=json 2>/dev/null |
  jq -r --argjson goal "$GOAL" '
    [.benchmarks[] | select(.aggregate_name == "median")] as $medians
    | ($medians[] | select(.run_name == "BM_DrawChainOfDefaults") | .real_time) as $chain
    | ($medians[] | select(.run_name == "BM_GenerMapDefaults") | .real_time) as $map
    | "draw chain  \($chain | . * 10 | round / 10) us\ngener_map   \($map | . * 10 | round / 10) us\nratio       \($map / $chain | . * 1000 | round / 1000) (goal \($goal))",
      (if $map / $chain > $goal then "\nover the goal\n" | halt_error(1) else empty end)'
