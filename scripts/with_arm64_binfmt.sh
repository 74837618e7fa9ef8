#!/usr/bin/env bash
# Runs a command where arm64 programs start like any other, the kernel handing
# them to qemu-user-static: at once where binfmt_misc does so already (as
# qemu-user-static sets up on an ordinary Debian system), else in a user,
# mount and PID namespace of its own (Linux 6.7 and later) whose private
# binfmt_misc does, the system's left as it is. There every user and group id
# is mapped to itself, so root and the users the tests switch to are what
# they are outside. Making the namespace needs root, outside any chroot.
#   with_arm64_binfmt.sh COMMAND [ARGUMENT...]
set -euo pipefail
RULE=/usr/lib/binfmt.d/qemu-aarch64.conf

arm64_programs_start() {
  if [ -e /lib/ld-linux-aarch64.so.1 ]; then
    /lib/ld-linux-aarch64.so.1 --help >/dev/null 2>&1
  else
    grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-aarch64 2>/dev/null
  fi
}

if arm64_programs_start; then exec "$@"; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "arm64 programs do not start here, and only root can make a namespace in which they do." >&2
  exit 1
fi
if [ ! -r "$RULE" ]; then
  echo "$RULE is missing: install the Debian package qemu-user-static." >&2
  exit 1
fi

gate=$(mktemp -u)
mkfifo "$gate"
trap 'rm -f "$gate"' EXIT
# shellcheck disable=SC2016 # expanded by the shell in the namespace
unshare --user --mount --pid --fork -- bash -c '
  set -e
  read -r _ <"$1"
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  echo "$2" >/proc/sys/fs/binfmt_misc/register
  shift 2
  exec "$@"' bash "$gate" "$(cat "$RULE")" "$@" &
namespace=$!
# The maps can be written once unshare has made the namespace; an unshare
# that could not make it has ended by then.
while [ "$(readlink "/proc/$namespace/ns/user" 2>/dev/null)" = "$(readlink /proc/self/ns/user)" ]; do
  sleep 0.01
done
if ! echo "0 0 4294967295" 2>/dev/null >"/proc/$namespace/uid_map" ||
  ! echo "0 0 4294967295" 2>/dev/null >"/proc/$namespace/gid_map"; then
  wait "$namespace" || true
  echo "No user namespace could be made here (inside a chroot, or before Linux 6.7?)." >&2
  exit 1
fi
echo go >"$gate"
wait "$namespace"
