#!/usr/bin/env bash
# The tools cross-built for arm64 on a PC, with Debian's cross toolchain and
# the arm64 multiarch libraries: the build with the tests (failing on any
# warning) in build-arm64/, every test that needs no terminal emulator run
# under qemu-user-static (the programs the tests start too, through
# with_arm64_binfmt.sh), then the arm64 Debian package, checked by lintian.
# As root it installs what is missing, adding arm64 to dpkg's architectures
# first. CI runs it in its Debian 13 system:
#   debian13_test.sh --arm64-programs scripts/arm64_test.sh
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"

ensure_arm64_architecture
ensure_packages "${ARM64_CROSS_PACKAGES[@]}" "${ARM64_LIBRARY_PACKAGES[@]}" \
  "${ARM64_TEST_LIBRARY_PACKAGES[@]}" "${NO_EMULATOR_TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
BUILD=$ROOT/build-arm64

echo "== arm64: build and tests under qemu"
started=$SECONDS
build_into "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/cross_arm64.cmake" -DQZ_TESTS=ON -DQZ_WERROR=ON
built=$SECONDS
# Some tests cannot hold under qemu: one pins the clock with faketime, whose
# preloaded library is the PC's and never reaches an arm64 program; one counts
# the bytes a run writes against the frame period, which qemu's slower run
# spreads over more frames; and those that run a program in a desktop window
# and wait for it there, which on a loaded machine outlast their patience as
# SDL draws under qemu. Other tests are tried again should one outlast it.
pc_only='^(QzmapgenTest\.TheSameClockSecondGivesTheSameWorld|TerminalPresenter\.AStatusScreenRunWritesLittle)$'
pc_only+='|RunsInADesktopWindow$|^Ways/WindowEndTest\.|^WindowMouseTest\.'
"$ROOT/scripts/with_arm64_binfmt.sh" ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure \
  --label-exclude terminal_emulator --exclude-regex "$pc_only" --repeat until-pass:3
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
