#!/usr/bin/env bash
# Renders each manual page as man(1) shows it in an 80-column terminal, the
# way lintian checks pages; any warning of groff, tbl or man fails the test.
set -uo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page:"
    echo "$warnings"
    status=1
  fi
  # A page that renders to nothing is as broken as one that warns.
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^NAME'; then
    echo "$page: renders without a NAME section"
    status=1
  fi
done
exit $status
