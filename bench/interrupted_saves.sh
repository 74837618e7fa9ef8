#!/usr/bin/env bash
# Interrupts saves of `qzmapgen G A` at random moments, with SIGKILL and with
# the signals the program catches, and counts what is left beside the map:
# temporary files of interrupted saves, and maps that are not whole.
#
# Usage: bench/interrupted_saves.sh QZMAPGEN [TRIALS]
set -euo pipefail
program=$(realpath "$1")
trials=${2:-500}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

leftovers() { find . -maxdepth 1 -name '.qz-save-*' | wc -l; }

for signal in KILL TERM HUP INT QUIT; do
  torn=0
  most=0
  for ((trial = 0; trial < trials; ++trial)); do
    "$program" G A >/dev/null 2>&1 &
    pid=$!
    # Somewhere from before the generation to the end of the save.
    sleep "0.00$((RANDOM % 10))"
    kill -s "$signal" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -e MAPFILE.GEN ] && [ "$(stat -c %s MAPFILE.GEN)" -ne 22500 ]; then torn=$((torn + 1)); fi
    count=$(leftovers)
    if [ "$count" -gt "$most" ]; then most=$count; fi
  done
  # The next whole save clears what an earlier one could not.
  "$program" G A >/dev/null 2>&1
  echo "SIG$signal: $trials trials, at most $most temporary files at once, $torn maps not whole, $(leftovers) left after the next save"
done
