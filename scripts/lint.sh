#!/usr/bin/env bash
# The static checks over the product code (platform/, grid/, mapgen/,
# editor/, qzmap/): cppcheck, then clang-tidy with the checks of .clang-tidy, both
# reading the compile commands of a build (build/ unless given). Fails on any
# finding; one that stays is silenced where it is, with its reason.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
COMMANDS=$BUILD/compile_commands.json
if [ ! -f "$COMMANDS" ]; then
  echo "$COMMANDS is missing: build into $BUILD first." >&2
  exit 1
fi
cd "$ROOT"
PRODUCT=(platform grid mapgen editor qzmap)

echo "-- cppcheck"
# Left out, as pure noise here:
# - useStlAlgorithm: it asks for std algorithms in place of plain search
#   loops, a matter of taste;
# - shadowFunction: a local named like a function of another scope (a
#   presenter, a control, the phase's random) hides nothing called there;
#   -Wshadow already covers the shadowing of variables.
# - normalCheckLevelMaxBranches: newer cppcheck (Debian 13's) tells where it
#   limits its analysis, which is no finding.
# unusedFunction looks at the product alone, so it also finds what only the
# tests call; in headers, which the build reaches through the folders'
# include views, newer cppcheck takes a function for unused that the
# sources call, so it is left to the sources there.
filters=()
for folder in "${PRODUCT[@]}"; do filters+=("--file-filter=$ROOT/$folder/*"); done
cppcheck --project="$COMMANDS" "${filters[@]}" --std=c++20 --quiet --inline-suppr \
  --enable=warning,style,performance,portability,unusedFunction \
  --suppress=missingIncludeSystem --suppress=useStlAlgorithm --suppress=shadowFunction \
  --suppress=normalCheckLevelMaxBranches --suppress="unusedFunction:$BUILD/include_views/*" \
  --error-exitcode=1

echo "-- clang-tidy"
# The product sources the build compiles, the generated ones left out.
sources=()
while IFS= read -r file; do
  for folder in "${PRODUCT[@]}"; do
    [[ $file == "$ROOT/$folder/"* ]] && sources+=("$file")
  done
done < <(sed -nE 's/^ *"file": "(.*)",?$/\1/p' "$COMMANDS" | sort -u)
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# The compilers' own warnings are the builds' to report (as errors there);
# here they would only come again, in clang's reading of the flags.
if ! printf '%s\0' "${sources[@]}" |
  xargs -0 -n 2 -P "$(nproc)" clang-tidy -p "$BUILD" --quiet --warnings-as-errors='*' \
    --extra-arg=-Wno-error >"$report" 2>&1; then
  grep -v -E '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' "$report" >&2
  echo "clang-tidy has findings." >&2
  exit 1
fi
echo "No findings."
