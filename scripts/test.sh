#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: the normal
# build, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short run of each fuzzer. Both test builds fail on any warning in the
# product code, and the static checks of lint.sh end the run.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"

ensure_test_packages
JOBS=$(nproc)

echo "== Fuzzers"
build_into "$ROOT/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DQZ_FUZZ=ON
for fuzzer in "$ROOT"/build-fuzz/fuzz/*_fuzz; do
  echo "-- $(basename "$fuzzer")"
  "$fuzzer" -max_total_time="${QZ_FUZZ_SECONDS:-20}" -print_final_stats=0 2>&1 | tail -n 2
done

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
build_into "$ROOT/build-sanitize" -DQZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQZ_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$ROOT/build-sanitize" -j "$JOBS" --output-on-failure

echo "== The Debian package: built, checked, installed, used and removed (as root)"
"$ROOT/scripts/package_test.sh"

echo "== Build and tests"
build_into "$ROOT/build" -DQZ_TESTS=ON -DQZ_WERROR=ON
ctest --test-dir "$ROOT/build" -j "$JOBS" --output-on-failure

echo "== Static checks"
"$ROOT/scripts/lint.sh" "$ROOT/build"
