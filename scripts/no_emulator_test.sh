#!/usr/bin/env bash
# Builds with the tests (failing on any warning) and runs every test that
# needs no terminal emulator: the unit tests, the programs in a
# pseudo-terminal and in a window on a private Xvfb, the manual pages, the
# installation and the completions. No sanitizers, fuzzers or static checks:
# this is the lean run CI makes in a fresh Debian 13 system.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${NO_EMULATOR_TEST_PACKAGES[@]}"
BUILD=${1:-$ROOT/build}
build_into "$BUILD" -DQZ_TESTS=ON -DQZ_WERROR=ON
ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure --label-exclude terminal_emulator
