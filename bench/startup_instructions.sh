#!/usr/bin/env bash
# The instructions a start costs, counted by callgrind (the same count every
# run, unlike a clock): qzmapgen printing only its usage text, and the
# version answers, beside a trivial dynamically linked program. Fails when
# the usage text costs more than 1.5 times the trivial program.
#   bench/startup_instructions.sh [BUILD]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"
ensure_packages "${BENCHMARK_PACKAGES[@]}"
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
LIMIT=1.5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Instructions of one run of the command, its output on a pipe.
instructions() {
  (cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --log-file="$scratch/log" "$@" </dev/null | cat >/dev/null)
  sed -n 's/.*Collected : \([0-9]*\)$/\1/p' "$scratch/log"
}

# The same in a pseudo-terminal, as a sysop at a shell prompt runs it.
instructions_in_terminal() {
  (cd "$scratch" && script -qec "valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --log-file=$scratch/log $*" /dev/null </dev/null >/dev/null)
  sed -n 's/.*Collected : \([0-9]*\)$/\1/p' "$scratch/log"
}

trivial=$(instructions "$BUILD/bench/trivial_program")
usage=$(instructions "$BUILD/mapgen/qzmapgen" X)
usage_terminal=$(instructions_in_terminal "$BUILD/mapgen/qzmapgen" X)
mapgen_version=$(instructions "$BUILD/mapgen/qzmapgen" --version)
edit_version=$(instructions "$BUILD/editor/qzedit" --version)

ratio() { awk -v a="$1" -v b="$trivial" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-34s %10s %6s\n' "run" "instr." "ratio"
printf '%-34s %10d %6s\n' "trivial program" "$trivial" "1.00"
printf '%-34s %10d %6s\n' "qzmapgen X (usage text, to a pipe)" "$usage" "$(ratio "$usage")"
printf '%-34s %10d %6s\n' "qzmapgen X in a terminal" "$usage_terminal" "$(ratio "$usage_terminal")"
printf '%-34s %10d %6s\n' "qzmapgen --version" "$mapgen_version" "$(ratio "$mapgen_version")"
printf '%-34s %10d %6s\n' "qzedit --version" "$edit_version" "$(ratio "$edit_version")"
if awk -v r="$(ratio "$usage")" -v limit="$LIMIT" 'BEGIN { exit !(r > limit) }'; then
  echo "qzmapgen X costs more than $LIMIT times the trivial program" >&2
  exit 1
fi
