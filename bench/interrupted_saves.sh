#!/usr/bin/env bash
# Interrupts saves of `qzmapgen G A` at random moments, with SIGKILL and with
# the signals the program catches, and counts what is left beside the map:
# temporary files of interrupted saves, and maps that are not whole. Then the
# same on the in-place path, with SIGKILL and SIGTERM: a map with a second
# hard link, and (as root) a map the user nobody may write in a folder it may
# not; there a map is torn when, once nothing has it open, it is neither the
# old one nor a whole new one.
#
# Usage: bench/interrupted_saves.sh QZMAPGEN [TRIALS] [in-place]
# (with "in-place", only the trials of the in-place path)
set -euo pipefail
program=$(realpath "$1")
trials=${2:-500}
only=${3:-}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
cd "$folder"

leftovers() { find . -maxdepth 1 -name '.qz-save-*' | wc -l; }
# From before the generation (about 2 ms) to past the end of the save.
random_moment() { printf '0.%06d' $((RANDOM % 4000)); }

signals="KILL TERM HUP INT QUIT"
if [ "$only" = in-place ]; then signals=""; fi
for signal in $signals; do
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
  next="the next save"
  if ! "$program" G A >next-save.txt 2>&1; then
    next="the next save, which failed ($(grep -ao 'Unable[^║]*' next-save.txt | head -1 || true))"
  fi
  rm -f next-save.txt
  echo "SIG$signal: $trials trials, at most $most temporary files at once, $torn maps not whole, $(leftovers) left after $next"
done
rm -f MAPFILE.GEN

# The old map is all 'Z', a byte no new map holds.
head -c 22500 /dev/zero | tr '\0' Z >old.map

# in_place_trials LABEL FOLDER RUNNER...: the map in FOLDER is put back to the
# old one in place before each trial. The write takes a few microseconds of
# a run of milliseconds, late in it: the signal comes at a random moment of
# the second half of a run (its length measured first), to the microsecond,
# which a shell's sleep cannot time.
in_place_trials() {
  local label=$1 where=$2
  shift 2
  for signal in KILL TERM; do
    python3 - "$label" "$signal" "$trials" "$where" "$@" "$program" <<'TRIALS'
import os, random, signal, subprocess, sys, time
label, name, trials, where, command = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5:]
command = command + ["G", "A"]
old = open("old.map", "rb").read()
target = os.path.join(where, "MAPFILE.GEN")

def put_back():
    with open(target, "r+b") as f:
        f.write(old)
        f.truncate()

def start():
    return subprocess.Popen(command, cwd=where, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def is_torn(now):
    return now != old and (len(now) != len(old) or b"Z" in now)

def open_anywhere(path):
    path = os.path.realpath(path)
    for fds in [f"/proc/{p}/fd" for p in os.listdir("/proc") if p.isdigit()]:
        try:
            for fd in os.listdir(fds):
                if os.readlink(os.path.join(fds, fd)) == path:
                    return True
        except OSError:
            pass
    return False

def wait_until(began, moment):
    while time.perf_counter() - began < moment:
        pass

durations = []
for _ in range(30):
    put_back()
    began = time.perf_counter()
    start().wait()
    durations.append(time.perf_counter() - began)
longest = sorted(durations)[len(durations) * 9 // 10]
torn = caught = 0
for _ in range(trials):
    put_back()
    child = start()
    wait_until(time.perf_counter(), random.uniform(longest / 2, longest))
    try:
        child.send_signal(getattr(signal, "SIG" + name))
    except ProcessLookupError:
        pass
    child.wait()
    if is_torn(open(target, "rb").read()):
        # Read while a write still ran (the program's helper ends it on its
        # own): what counts is the file once nothing has it open.
        while open_anywhere(target):
            time.sleep(0.001)
        if is_torn(open(target, "rb").read()):
            torn += 1
        else:
            caught += 1
print(f"in place, {label}, SIG{name}: {trials} trials, {torn} maps torn "
      f"({caught} more read while the write was ending, whole after it)")
TRIALS
  done
}

mkdir linked
cp old.map linked/MAPFILE.GEN
ln linked/MAPFILE.GEN linked/other-name
in_place_trials "a second hard link" linked

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  mkdir closed
  cp old.map closed/MAPFILE.GEN
  chown nobody closed/MAPFILE.GEN
  in_place_trials "a folder nobody may not write" closed \
    setpriv --reuid=nobody --regid=nogroup --clear-groups
else
  echo "in place, a folder that takes no new file: skipped (needs root and setpriv)"
fi
