#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and generates a world to look at.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_into "$ROOT/build" -DQZ_TESTS=OFF
mkdir -p "$ROOT/build/world"
cd "$ROOT/build/world"
"$ROOT/build/mapgen/qzmapgen" G
echo "The map files are in $ROOT/build/world."
