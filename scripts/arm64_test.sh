#!/usr/bin/env bash
# The tools cross-built for arm64 on a PC, with Debian's cross toolchain and
# the arm64 multiarch libraries: the build with the tests (failing on any
# warning) in build-arm64/, every test that needs no terminal emulator run
# under qemu-user-static, then the arm64 Debian package, checked by lintian.
# As root it installs what is missing, adding arm64 to dpkg's architectures
# first; CI runs it in its Debian 13 system (debian13_test.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"

ensure_arm64_architecture
ensure_packages "${ARM64_CROSS_PACKAGES[@]}" "${ARM64_LIBRARY_PACKAGES[@]}" \
  "${ARM64_TEST_LIBRARY_PACKAGES[@]}" "${NO_EMULATOR_TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
BUILD=$ROOT/build-arm64

# The kernel hands an arm64 program to qemu where binfmt_misc has it do so
# (qemu-user-static sets that up on an ordinary Debian system).
arm64_programs_start() { /lib/ld-linux-aarch64.so.1 --help >/dev/null 2>&1; }

# Runs the command where arm64 programs start like any other, as the tests
# start the programs: at once where they do already, else in a user
# namespace of its own (Linux 6.7 and later), whose private binfmt_misc
# hands them to qemu. There every user id is mapped to itself, so root and
# the users the tests switch to are what they are outside.
with_arm64_programs() {
  if arm64_programs_start; then
    "$@"
    return
  fi
  local rule
  rule=$(cat /usr/lib/binfmt.d/qemu-aarch64.conf)
  local gate
  gate=$(mktemp -u)
  mkfifo "$gate"
  # shellcheck disable=SC2016 # expanded by the inner shell
  unshare --user --mount --fork -- bash -c '
    read -r _ <"$1"
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    echo "$2" >/proc/sys/fs/binfmt_misc/register
    shift 2
    exec "$@"' bash "$gate" "$rule" "$@" &
  local namespace=$!
  # The map can be written once unshare has made the namespace.
  while [ "$(readlink "/proc/$namespace/ns/user")" = "$(readlink /proc/self/ns/user)" ]; do
    sleep 0.01
  done
  echo "0 0 4294967295" >"/proc/$namespace/uid_map"
  echo "0 0 4294967295" >"/proc/$namespace/gid_map"
  echo go >"$gate"
  rm -f "$gate"
  wait "$namespace"
}

echo "== arm64: build and tests under qemu"
started=$SECONDS
build_into "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/cross_arm64.cmake" -DQZ_TESTS=ON -DQZ_WERROR=ON
built=$SECONDS
with_arm64_programs ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure \
  --label-exclude terminal_emulator
echo "arm64: built in $((built - started)) s, tested in $((SECONDS - built)) s"

echo "== arm64: the Debian package"
package=$("$ROOT/scripts/package.sh" arm64 2>"$BUILD/package.log") || {
  cat "$BUILD/package.log"
  exit 1
}
echo "-- $package"
dpkg-deb --field "$package" Package Version Architecture Depends Recommends
report=$(lintian -I --pedantic "$package" 2>/dev/null) || true
if [ -n "$report" ]; then
  echo "lintian -I --pedantic reports:"
  echo "$report"
  exit 1
fi
echo "arm64: lintian -I --pedantic reports nothing"
