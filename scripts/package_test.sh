#!/usr/bin/env bash
# The Debian package as a sysop meets it: built from the tree, checked by
# lintian at its most exacting level, its programs hardened and stripped, its
# copyright, changelog and completions there; installed with apt-get, the
# programs run from the PATH in an empty BBS folder, their manual pages and
# completions found, and removed again. Installing needs root; without it
# the test says so and is skipped.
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
# Every tag lintian knows, down to the informational and pedantic ones.
lintian_report=$(lintian -I --pedantic "$package" 2>/dev/null) || true
check "lintian -I --pedantic reports nothing${lintian_report:+: $lintian_report}" test -z "$lintian_report"

# The files as the package holds them.
contents=$(mktemp -d)
dpkg-deb -x "$package" "$contents"
doc=$contents/usr/share/doc/$NAME
for program in qzmapgen qzedit qzmap; do
  binary=$contents/usr/bin/$program
  check "$program is a PIE" sh -c "readelf -d '$binary' | grep -q 'Flags:.* PIE'"
  check "$program has read-only relocations" sh -c "readelf -lW '$binary' | grep -q GNU_RELRO"
  check "$program binds at start" sh -c "readelf -d '$binary' | grep -q 'BIND_NOW'"
  check "$program has the stack protector" sh -c "readelf --dyn-syms -W '$binary' | grep -q __stack_chk_fail"
  check "$program has fortified functions" sh -c "readelf --dyn-syms -W '$binary' | grep -qE ' __[a-z_]+_chk(@|$)'"
  check "$program is stripped" sh -c "! readelf -SW '$binary' | grep -qE '\.symtab|\.comment'"
  check "the package holds the completion of $program" \
    test -f "$contents/usr/share/bash-completion/completions/$program"
done
check "the copyright is in Debian's machine-readable format" \
  sh -c "head -n 1 '$doc/copyright' | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'"
check "the copyright gives the code the MIT licence of LICENSE" \
  sh -c "grep -qx 'License: MIT' '$doc/copyright' && grep -qF \"\$(sed -n 3p '$ROOT/LICENSE')\" '$doc/copyright'"
check "the copyright gives the glyph tables the fonts' CC-BY-SA-4.0" \
  sh -c "grep -qx 'License: CC-BY-SA-4.0' '$doc/copyright' && grep -q 'Attribution-ShareAlike 4.0 International' '$doc/copyright'"
check "the changelog names all three programs" \
  sh -c "zcat '$doc/changelog.gz' | tr -s ' \n' '  ' | grep -q qzmapgen.*qzedit.*qzmap"
check "the description names all three programs" \
  sh -c "dpkg-deb --field '$package' Description | tr -s ' \n' '  ' | grep -q qzmapgen.*qzedit.*qzmap"
rm -rf "$contents"

# apt's download user must be able to read the file.
scratch=$(mktemp -d)
chmod 755 "$scratch"
cp "$package" "$scratch/"
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then apt-get remove -y -qq -o DPkg::Lock::Timeout=600 "$NAME" >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
(cd "$scratch" && apt-get install -y -qq -o DPkg::Lock::Timeout=600 "./$(basename "$package")" >/dev/null)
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
  check "bash-completion finds the completion of $program" \
    bash -c "source /usr/share/bash-completion/bash_completion && __load_completion $program && complete -p $program >/dev/null"
done

apt-get remove -y -qq -o DPkg::Lock::Timeout=600 "$NAME" >/dev/null
installed=0
for program in "${programs[@]}"; do
  check "removing the package removes $program and its page" \
    test ! -e "/usr/bin/$program" -a ! -e "/usr/share/man/man1/$program.1.gz"
done

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
