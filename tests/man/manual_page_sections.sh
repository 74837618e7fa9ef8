#!/usr/bin/env bash
# Every manual page has what a Debian page should: a date, the sections
# NAME, SYNOPSIS (with --help and --version), DESCRIPTION, OPTIONS, EXIT
# STATUS, FILES, ENVIRONMENT and SEE ALSO, and a SEE ALSO that names all
# three programs.
#   manual_page_sections.sh PAGE...
set -uo pipefail
export LC_ALL=C.UTF-8
status=0
fail() {
  echo "$page: $*"
  status=1
}
# The text of one section as man shows it.
section() { awk -v name="$1" '/^[A-Z]/ { on = ($0 == name); next } on' <<<"$rendered"; }
for page in "$@"; do
  grep -qE '^\.TH [^ ]+ [0-9]+ [0-9]{4}-[0-9]{2}-[0-9]{2} ' "$page" || fail "no date in its .TH line"
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  for name in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES ENVIRONMENT "SEE ALSO"; do
    grep -qx "$name" <<<"$rendered" || fail "no section $name"
  done
  synopsis=$(section SYNOPSIS)
  for option in --help --version; do
    grep -q -- "$option" <<<"$synopsis" || fail "its SYNOPSIS lacks $option"
  done
  see_also=$(section "SEE ALSO")
  for program in qzmapgen qzedit qzmap; do
    grep -qw "$program" <<<"$see_also" || fail "its SEE ALSO does not name $program"
  done
done
exit $status
