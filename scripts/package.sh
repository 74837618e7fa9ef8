#!/usr/bin/env bash
# Builds the Debian package of the tools and prints its path; install it as
# root with apt-get install ./PATH.
#   package.sh          for this machine, in build-package/
#   package.sh arm64    cross-built for arm64 on a PC, in build-package-arm64/
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"

NATIVE=$(dpkg --print-architecture)
ARCH=${1:-$NATIVE}
if [ "$ARCH" = "$NATIVE" ]; then
  ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
  BUILD=$ROOT/build-package
  cross=()
elif [ "$ARCH" = arm64 ]; then
  ensure_arm64_architecture
  ensure_packages "${ARM64_CROSS_PACKAGES[@]}" "${ARM64_LIBRARY_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
  BUILD=$ROOT/build-package-arm64
  cross=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/cross_arm64.cmake")
else
  echo "package.sh builds for $NATIVE or arm64, not for $ARCH." >&2
  exit 2
fi

# The tools of dpkg as they work for that architecture.
for_architecture() { dpkg-architecture --host-arch "$ARCH" --force --command "$@"; }
# Debian's build flags with all of its hardening: the stack protector,
# fortified functions, read-only relocations bound at start, a PIE.
buildflags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all for_architecture dpkg-buildflags --get "$1"; }
build_into "$BUILD" -DQZ_TESTS=OFF "${cross[@]}" \
  -DCMAKE_CXX_FLAGS="$(buildflags CPPFLAGS) $(buildflags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(buildflags LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(buildflags LDFLAGS)" >&2
report=$(cd "$BUILD" && for_architecture cpack -G DEB)
package=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$report")
if [ -z "$package" ]; then
  echo "$report" >&2
  echo "cpack made no package" >&2
  exit 1
fi
echo "$package"
