#!/usr/bin/env bash
# cmake --install --strip into a staging folder (DESTDIR), once under the
# configured prefix and once under --prefix: each program stripped, with its
# manual page and its bash completion, the README and the copyright, and
# nothing outside the prefix.
#   install_test.sh BUILD BINDIR MANDIR DOCDIR DATADIR PROGRAM...
set -euo pipefail
build=$1 bindir=$2 mandir=$3 docdir=$4 datadir=$5
shift 5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

check_tree() {
  local stage=$1 prefix=$2 root=$1$2
  shift 2
  for program in "$@"; do
    [ -x "$root/$bindir/$program" ] || fail "$root/$bindir/$program is not installed"
    "$root/$bindir/$program" --version | grep -q "^$program (Quorvanth sysop tools) [0-9]" ||
      fail "the installed $program does not tell its version"
    if readelf -S "$root/$bindir/$program" | grep -q '\.symtab'; then
      fail "the installed $program is not stripped"
    fi
    [ -f "$root/$datadir/bash-completion/completions/$program" ] ||
      fail "no bash completion $datadir/bash-completion/completions/$program"
    [ -f "$root/$mandir/man1/$program.1.gz" ] || fail "no manual page $mandir/man1/$program.1.gz"
    MANPATH="$root/$mandir" man -w "$program" >/dev/null 2>&1 ||
      fail "man does not find the page of $program under $root/$mandir"
  done
  [ -f "$root/$docdir/README.md" ] || fail "no README under $root/$docdir"
  grep -q '^License: MIT$' "$root/$docdir/copyright" 2>/dev/null ||
    fail "no copyright with the MIT licence under $root/$docdir"
  local outside
  outside=$(cd "$stage" && find . -type f | grep -v "^\.$prefix/" || true)
  [ -z "$outside" ] || fail "files outside $prefix: $outside"
}

configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
DESTDIR="$scratch/configured" cmake --install "$build" --strip >/dev/null
check_tree "$scratch/configured" "$configured" "$@"

DESTDIR="$scratch/chosen" cmake --install "$build" --strip --prefix /opt/quorvanth >/dev/null
check_tree "$scratch/chosen" /opt/quorvanth "$@"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "installed under $configured and /opt/quorvanth: $* stripped, with their pages and completions, the README and the copyright"
