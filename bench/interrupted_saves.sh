#!/usr/bin/env bash
# Interrupts saves of `qzmapgen G A` at random moments, with SIGKILL and with
# the signals the program catches, and counts what is left beside the map:
# temporary files of interrupted saves, and maps that are not whole. Then the
# same on the in-place path, with SIGKILL and SIGTERM: a map with a second
# hard link, and (as root) a map the user nobody may write in a folder it may
# not; there a map is torn when it is neither the old one nor a whole new one.
#
# Usage: bench/interrupted_saves.sh QZMAPGEN [TRIALS]
set -euo pipefail
program=$(realpath "$1")
trials=${2:-500}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
cd "$folder"

leftovers() { find . -maxdepth 1 -name '.qz-save-*' | wc -l; }
# From before the generation (about 2 ms) to past the end of the save.
random_moment() { printf '0.%06d' $((RANDOM % 4000)); }

for signal in KILL TERM HUP INT QUIT; do
  torn=0
  most=0
  for ((trial = 0; trial < trials; ++trial)); do
    "$program" G A >/dev/null 2>&1 &
    pid=$!
    sleep "$(random_moment)"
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
rm -f MAPFILE.GEN

# The old map is all 'Z', a byte no new map holds.
head -c 22500 /dev/zero | tr '\0' Z >old.map
torn_map() {
  ! cmp -s old.map "$1" && { [ "$(stat -c %s "$1")" -ne 22500 ] || grep -q Z "$1"; }
}

# in_place_trials LABEL FOLDER RUNNER...: the map in FOLDER is put back to the
# old one in place before each trial.
in_place_trials() {
  local label=$1 where=$2
  shift 2
  for signal in KILL TERM; do
    local torn=0
    for ((trial = 0; trial < trials; ++trial)); do
      cp old.map "$where/MAPFILE.GEN"
      (cd "$where" && exec "$@" "$program" G A >/dev/null 2>&1) &
      pid=$!
      sleep "$(random_moment)"
      kill -s "$signal" "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      if torn_map "$where/MAPFILE.GEN"; then torn=$((torn + 1)); fi
    done
    echo "in place, $label, SIG$signal: $trials trials, $torn maps torn"
  done
}

mkdir linked
cp old.map linked/MAPFILE.GEN
ln linked/MAPFILE.GEN linked/other-name
in_place_trials "a second hard link" linked env

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  mkdir closed
  cp old.map closed/MAPFILE.GEN
  chown nobody closed/MAPFILE.GEN
  in_place_trials "a folder nobody may not write" closed \
    setpriv --reuid=nobody --regid=nogroup --clear-groups
else
  echo "in place, a folder that takes no new file: skipped (needs root and setpriv)"
fi
