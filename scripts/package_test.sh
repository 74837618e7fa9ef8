#!/usr/bin/env bash
# The Debian package as a sysop meets it: built from the tree, checked by
# lintian, installed with apt-get, both programs run from the PATH in an
# empty BBS folder, both manual pages found, and removed again. Installing
# needs root; without it the test says so and is skipped.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/packages.sh"
NAME=quorvanth-tools

if [ "$(id -u)" -ne 0 ]; then
  echo "package test skipped: installing a package needs root"
  exit 0
fi
if dpkg-query -W -f='${Status}' "$NAME" 2>/dev/null | grep -q "install ok installed"; then
  echo "package test skipped: $NAME is installed here already, and the test would remove it"
  exit 0
fi
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
}

mkdir -p "$ROOT/build-package"
if ! package=$("$ROOT/scripts/package.sh" 2>"$ROOT/build-package/package.log"); then
  cat "$ROOT/build-package/package.log"
  exit 1
fi
echo "-- $(basename "$package")"
dpkg-deb --field "$package" Package Version Depends Recommends
check "lintian finds nothing to report" lintian --fail-on error,warning --display-level '>=warning' "$package"

# apt's download user must be able to read the file.
scratch=$(mktemp -d)
chmod 755 "$scratch"
cp "$package" "$scratch/"
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then apt-get remove -y -qq "$NAME" >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
(cd "$scratch" && apt-get install -y -qq "./$(basename "$package")" >/dev/null)
installed=1

version=$(dpkg-query -W -f='${Version}' "$NAME")
mkdir "$scratch/bbs"
status=0
(cd "$scratch/bbs" && qzmapgen G A </dev/null >/dev/null 2>&1) || status=$?
check "qzmapgen comes from the package" test "$(command -v qzmapgen)" = /usr/bin/qzmapgen
check "qzmapgen G A ends with status 0 (was $status)" test "$status" -eq 0
check "qzmapgen G A writes a 22500-byte MAPFILE.GEN" \
  test "$(stat -c %s "$scratch/bbs/MAPFILE.GEN" 2>/dev/null)" = 22500
# Every program of the package, as the package lists them.
mapfile -t programs < <(dpkg-deb -c "$package" | sed -nE 's|.* \./usr/bin/([^/]+)$|\1|p')
check "the package holds qzmapgen, qzedit and qzmap" \
  test "$(printf '%s\n' "${programs[@]}" | sort | tr '\n' ' ')" = "qzedit qzmap qzmapgen "
for program in "${programs[@]}"; do
  check "$program tells the package's version $version" \
    test "$("$program" --version | head -n 1)" = "$program (Quorvanth sysop tools) $version"
  check "man finds $program(1)" man -w "$program"
done

apt-get remove -y -qq "$NAME" >/dev/null
installed=0
for program in "${programs[@]}"; do
  check "removing the package removes $program and its page" \
    test ! -e "/usr/bin/$program" -a ! -e "/usr/share/man/man1/$program.1.gz"
done

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
