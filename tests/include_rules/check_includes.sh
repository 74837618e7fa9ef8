#!/usr/bin/env bash
# Lists every include of the product code that its folder may not make: one
# written without its folder, or one of a folder its folder does not link.
# The rules come from the build: "path name: allowed folders", one a line.
set -euo pipefail
rules=$1
root=$2
status=0
while read -r path name allowed; do
  name=${name%:}
  while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"${hit#*:}")
    folder=${header%%/*}
    if [[ $header != */* ]]; then
      echo "${file#"$root"/}: #include \"$header\" is written without its folder"
      status=1
    elif [[ $folder != "$name" && " $allowed " != *" $folder "* ]]; then
      echo "${file#"$root"/}: #include \"$header\": $name/ may include only ${allowed:-nothing of the project}"
      status=1
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' --include='*.h' --include='*.cpp' \
             "$root/$path" || true)
done <"$rules"
exit $status
