#!/usr/bin/env bash
# Every manual page as man(1) shows it in an 80-column terminal, and every
# program's --help text, fits in 80 columns; mandoc's lint finds nothing in
# the pages.
#   eighty_columns.sh PAGE... -- PROGRAM...
set -uo pipefail
export LC_ALL=C.UTF-8
pages=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  pages+=("$1")
  shift
done
shift
status=0
too_wide() {
  local what=$1 text=$2 line
  while IFS= read -r line; do
    if [ "$(printf '%s' "$line" | wc -L)" -gt 80 ]; then
      echo "$what: a line wider than 80 columns: $line"
      status=1
    fi
  done <<<"$text"
}
for page in "${pages[@]}"; do
  too_wide "$page" "$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
  lint=$(mandoc -T lint "$page" 2>&1)
  if [ -n "$lint" ]; then
    echo "$lint"
    status=1
  fi
done
for program in "$@"; do
  help=$("$program" --help </dev/null 2>&1)
  [ -n "$help" ] || { echo "$program --help printed nothing"; status=1; }
  too_wide "$(basename "$program") --help" "$help"
done
exit $status
