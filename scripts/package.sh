#!/usr/bin/env bash
# Builds the Debian package of the tools in build-package/ and prints its
# path; install it as root with apt-get install ./PATH.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
BUILD=$ROOT/build-package
build_into "$BUILD" -DQZ_TESTS=OFF >&2
report=$(cd "$BUILD" && cpack -G DEB)
package=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$report")
if [ -z "$package" ]; then
  echo "$report" >&2
  echo "cpack made no package" >&2
  exit 1
fi
echo "$package"
