#!/usr/bin/env bash
# The product built and tested in a fresh Debian 13 ("trixie") system, as a
# new user meets it: debootstrap makes a minimal system from Debian's mirror,
# the source tree is copied in, and a script of the tree runs there as root,
# installing what it needs with apt-get (by default no_emulator_test.sh).
# Needs root.
#
# The minimal system is made once and kept in the cache folder
# (QZ_DEBIAN13_CACHE; by default ~/.cache/quorvanth-tools/debian13) with the
# packages apt has downloaded; each run works on a fresh copy of it, in a
# mount namespace of its own, and removes the copy at the end.
#   debian13_test.sh [--arm64-programs] [SCRIPT [ARGUMENT...]]
# SCRIPT is a path in the tree. With --arm64-programs, arm64 programs start
# in the system as any other does (through with_arm64_binfmt.sh), for
# arm64_test.sh.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SUITE=trixie
MIRROR=${QZ_DEBIAN_MIRROR:-http://deb.debian.org/debian}
CACHE=${QZ_DEBIAN13_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvanth-tools/debian13}
TREE=/src/quorvanth-tools

if [ "$(id -u)" -ne 0 ]; then
  echo "debian13_test.sh needs root: it runs debootstrap, chroot and mount." >&2
  exit 1
fi

# Run in the private mount namespace: what the tests need mounted in the
# system, the script run there, and everything unmounted again. The
# namespace ends with this process, so no mount outlives it in any case.
if [ "${1:-}" = --inside ]; then
  system=$2
  shift 2
  mounted=()
  mount_in() {
    local target=$system$1
    shift
    mount "$@" "$target"
    mounted=("$target" "${mounted[@]}")
  }
  unmount_all() {
    local target
    for target in "${mounted[@]}"; do umount "$target" || umount --lazy "$target"; done
  }
  trap unmount_all EXIT
  mount_in /proc -t proc proc
  mount_in /dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts
  mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs
  mount_in /var/cache/apt/archives --bind "$CACHE/archives"
  chroot "$system" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${QZ_XVFB_DISPLAYS:+QZ_XVFB_DISPLAYS=$QZ_XVFB_DISPLAYS} "$@"
  exit
fi

source "$ROOT/scripts/packages.sh"
launch=(unshare --mount --propagation private)
if [ "${1:-}" = --arm64-programs ]; then
  shift
  ensure_packages qemu-user-static
  launch=("$ROOT/scripts/with_arm64_binfmt.sh" "${launch[@]}")
fi
script=${1:-scripts/no_emulator_test.sh}
shift || true

mkdir -p "$CACHE/archives/partial" "$CACHE/debootstrap"
# One run at a time uses the cache; a copy a killed run left is removed.
exec 9>"$CACHE/lock"
flock 9
rm -rf "$CACHE"/run-*

# Debian's own mirrors, in the system's apt configuration.
configure_apt() {
  local system=$1
  rm -f "$system/etc/apt/sources.list"
  cat >"$system/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $MIRROR
Suites: $SUITE $SUITE-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${MIRROR%/debian}/debian-security
Suites: $SUITE-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
}

started=$SECONDS
if [ ! -x "$CACHE/base/usr/bin/apt-get" ]; then
  ensure_packages debootstrap
  rm -rf "$CACHE/base.new"
  echo "== Making a minimal Debian 13 system with debootstrap"
  debootstrap --variant=minbase --cache-dir="$CACHE/debootstrap" "$SUITE" "$CACHE/base.new" "$MIRROR" \
    >"$CACHE/debootstrap.log" 2>&1 || {
    cat "$CACHE/debootstrap.log" >&2
    exit 1
  }
  configure_apt "$CACHE/base.new"
  mv "$CACHE/base.new" "$CACHE/base"
fi

run=$(mktemp -d "$CACHE/run-XXXXXX")
# Removed only once the namespace has ended, with nothing mounted in it.
trap 'rm -rf "$run"' EXIT
system=$run/system
cp -a "$CACHE/base" "$system"
cp -L /etc/resolv.conf "$system/etc/resolv.conf" 2>/dev/null || true
ln -sfn pts/ptmx "$system/dev/ptmx"
mkdir -p "$system$TREE"
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -cf -) | tar -C "$system$TREE" -xf -

echo "== In Debian 13: $script $*"
status=0
"${launch[@]}" "$0" --inside "$system" "$TREE/$script" "$@" || status=$?
echo "Debian 13: $script ended with status $status after $((SECONDS - started)) s"
exit "$status"
