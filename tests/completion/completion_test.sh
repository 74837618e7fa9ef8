#!/usr/bin/env bash
# The bash completions as bash-completion runs them: a command line typed up
# to the cursor, and the words offered; and every command and option that
# qzmap --help tells is offered.
#   completion_test.sh COMPLETION_FOLDER QZMAP_PROGRAM
set -uo pipefail
folder=$1
qzmap=$2
framework=/usr/share/bash-completion/bash_completion
if [ ! -f "$framework" ]; then
  echo "$framework is missing: install the Debian package bash-completion"
  exit 1
fi
source "$framework"
for program in qzmapgen qzedit qzmap; do
  source "$folder/$program"
done

# Files for the file-name cases.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch MAPFILE.GEN MAPFILE.BAK world.png
mkdir www

# The words offered for the line, the cursor at its end, sorted, one line.
offered() {
  local line=$1
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local function
  function=$(complete -p "${COMP_WORDS[0]}" | sed -E 's/.*-F ([^ ]+) .*/\1/')
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
# line | the words offered
while IFS='|' read -r line expected; do
  [ -z "$line" ] && continue
  got=$(offered "$line")
  if [ "$got" != "$expected" ]; then
    echo "FAILED: '$line' offers '$got', not '$expected'"
    failures=$((failures + 1))
  fi
done <<'CASES'
qzmapgen |A E G L V
qzmapgen g|G
qzmapgen G |A E V
qzmapgen l |E V
qzmapgen G A |V
qzmapgen L E V |
qzmapgen --|--help --version
qzedit |--help --version -h
qzedit --v|--version
qzedit --help |
qzmap |--help --version ans diff import png show stats tmx
qzmap s|show stats
qzmap t|tmx
qzmap import |MAPFILE.BAK MAPFILE.GEN world.png www
qzmap png |MAPFILE.BAK MAPFILE.GEN world.png www
qzmap png M|MAPFILE.BAK MAPFILE.GEN
qzmap png MAPFILE.GEN -|--help --scale
qzmap ans MAPFILE.GEN --|--author --group --help --rows --title --width
qzmap ans MAPFILE.GEN --width |150 80
qzmap ans MAPFILE.GEN --title |
qzmap show MAPFILE.GEN --|--height --help --width
qzmap show MAPFILE.GEN --width |
qzmap stats MAPFILE.GEN --|--help --json
qzmap diff MAPFILE.BAK MAPFILE.GEN --|--help --json --png
qzmap diff MAPFILE.BAK MAPFILE.GEN --png |world.png www
qzmap png MAPFILE.GEN --scale |
CASES

command=""
while IFS= read -r line; do
  if [[ $line =~ ^\ \ qzmap\ ([a-z]+) ]]; then
    command=${BASH_REMATCH[1]}
    [[ " $(offered "qzmap ") " == *" $command "* ]] ||
      { echo "FAILED: the command $command is not offered"; failures=$((failures + 1)); }
  elif [[ ! $line =~ ^\ +\[ ]]; then
    command=""  # a description, not the rest of a usage line
  fi
  [ -n "$command" ] || continue
  for option in $(grep -oE -- '--[a-z]+' <<<"$line"); do
    [[ " $(offered "qzmap $command MAPFILE.GEN --") " == *" $option "* ]] ||
      { echo "FAILED: qzmap $command's option $option is not offered"; failures=$((failures + 1)); }
  done
done < <("$qzmap" --help)

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "completions: every case offers what it should"
