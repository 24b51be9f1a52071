#!/usr/bin/env bash
# The bash completion of brindle, driven as bash drives it: the script is sourced,
# COMP_WORDS, COMP_CWORD, COMP_LINE and COMP_POINT are set, the function that
# "complete -p brindle" names is called, and COMPREPLY must hold exactly the
# expected candidates, in order.
#   completion-test.sh <completion script>
set -uo pipefail
script=$(readlink -f -- "$1")
export LC_ALL=C
tmp=$(mktemp -d)
original_path=$PATH
trap 'PATH=$original_path rm -rf "$tmp"' EXIT

# An installed program laid out as the package lays it out, found on PATH through
# its link, with data beside its real path.
program_folder=$tmp/usr/lib/brindle
mkdir -p "$program_folder/Words" "$program_folder/Languages/Flags" "$tmp/usr/bin" "$tmp/empty"
printf '#!/bin/sh\n[ "$1" = --profiles ] && printf "bank\\nwork\\n"\n[ "$1" = --sites ] && printf "login.example.com\\nvanguard.com\\nvans.com\\n"\nexit 0\n' >"$program_folder/brindle"
chmod +x "$program_folder/brindle"
ln -s ../lib/brindle/brindle "$tmp/usr/bin/brindle"
touch "$program_folder/Words/English.wordlist" "$program_folder/Words/German.wordlist" \
  "$program_folder/Words/Portuguese (Brazil).wordlist" "$program_folder/Words/notes.txt" \
  "$program_folder/Languages/Brindle.de.po" "$program_folder/Languages/Brindle.pt_BR.po" \
  "$program_folder/Languages/brindle.pot"
mkdir "$program_folder/Words/Old.wordlist"

# A working folder for the file names of --file.
mkdir -p "$tmp/work/old"
touch "$tmp/work/batch one.txt" "$tmp/work/batch2.txt"
cd "$tmp/work" || exit 1

PATH=$tmp/usr/bin:$PATH
# shellcheck source=/dev/null
source "$script"
registration=$(complete -p brindle) || {
  echo "FAIL: the script registers no completion for brindle"
  exit 1
}
function=${registration#*-F }
function=${function%% *}

failures=0
# check "<word>|<word>|...|<word being completed>" <expected candidate>...
check() {
  local line=$1 word
  shift
  local -a words expected=("$@")
  IFS='|' read -r -a words <<<"$line"
  [[ $line == *'|' ]] && words+=('')
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=''
  for word in "${words[@]}"; do
    if [[ -z $COMP_LINE ]]; then
      COMP_LINE=$word
    elif [[ $word == = || ${COMP_LINE: -1} == = ]]; then
      COMP_LINE+=$word
    else
      COMP_LINE+=" $word"
    fi
  done
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" brindle "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>"$tmp/stderr"
  local got expected_text
  got=$(printf '[%s]\n' "${COMPREPLY[@]}")
  expected_text=$(printf '[%s]\n' "${expected[@]}")
  ((${#COMPREPLY[@]} == 0)) && got=''
  ((${#expected[@]} == 0)) && expected_text=''
  if [[ $got != "$expected_text" ]]; then
    echo "FAIL: '$COMP_LINE'"
    echo "  expected: ${expected_text//$'\n'/ }"
    echo "  got:      ${got//$'\n'/ }"
    ((failures++))
  elif [[ -s $tmp/stderr ]]; then
    echo "FAIL: '$COMP_LINE' wrote to standard error: $(cat "$tmp/stderr")"
    ((failures++))
  fi
}

all_options=(--profile= --target-bits= --count= --site= --length= --lower --no-lower --upper --no-upper --digits --no-digits
  --double-digits --no-double-digits --similar --no-similar --custom= --format= --every-class
  --no-every-class --exclude= --rules= --at-least= --words= --delimiter= --list= --case= --digit-symbol
  --no-digit-symbol --LANG=)
cases=(original lower upper capitalize random)
lists=(English German "Portuguese (Brazil)")

# The commands, only as the first word.
check 'brindle|' --file --clipboard --stdout --qr --strength --profiles --sites --help --version --LANG=
check 'brindle|--st' --stdout --strength
check 'brindle|--c' --clipboard
check 'brindle|--lenght|' # no command: the program reads nothing after it
check 'brindle|--stdout|--st'

# Every option after each command that reads them; --clear-after after --clipboard only.
check 'brindle|--stdout|' "${all_options[@]}"
check 'brindle|--stdout|--' "${all_options[@]}"
check 'brindle|--clipboard|--' "${all_options[@]}" --clear-after=
check 'brindle|--file|out.txt|--' "${all_options[@]}"
check 'brindle|--clipboard|--c' --count= --custom= --case= --clear-after=
check 'brindle|--stdout|--c' --count= --custom= --case=
check 'brindle|--qr|--c' --count= --custom= --case=
check 'brindle|--strength|--profile=b' --profile=bank
check 'brindle|--file|out.txt|--profile=' --profile=bank --profile=work
check 'brindle|--file|out.txt|--no-d' --no-digits --no-double-digits --no-digit-symbol
check 'brindle|--help|' --LANG=
check 'brindle|--sites|' --LANG=
check 'brindle|--version|--c'

# Values of --case, in each way the option and its value are written.
check 'brindle|--stdout|--case|=|' "${cases[@]}"
check 'brindle|--stdout|--case|=' "${cases[@]}"
check 'brindle|--stdout|--case|=|c' capitalize
check 'brindle|--stdout|--case=u' --case=upper
check 'brindle|--stdout|--case|r' random
check 'brindle|--clipboard|--length|20|--case|' "${cases[@]}"
check 'brindle|--version|--case|=|'

# Sites as the installed program lists them, in each way the value is written.
check 'brindle|--stdout|--site=va' --site=vanguard.com --site=vans.com
check 'brindle|--strength|--site|=|van' vanguard.com vans.com
check 'brindle|--clipboard|--site|l' login.example.com
check 'brindle|--stdout|--site=x'

# A value is no option: what follows an option's value is again an option.
check 'brindle|--stdout|--length|'
check 'brindle|--stdout|--length|20|--ev' --every-class
check 'brindle|--stdout|--length|=|20|--di' --digits --digit-symbol
check 'brindle|--stdout|--delimiter|--|--every-class|--wo' --words=

# Word lists beside the installed program, however the name is quoted.
check 'brindle|--stdout|--list|=|' "${lists[@]}"
check 'brindle|--file|out.txt|--list|' "${lists[@]}"
check 'brindle|--stdout|--list=G' --list=German
check 'brindle|--clipboard|--list|Portuguese\ \(' "Portuguese (Brazil)"
check 'brindle|--clipboard|--list|"Port' "Portuguese (Brazil)"
check 'brindle|--clipboard|--list|'"'"'E' English

# Languages, as a first word and after a command.
check 'brindle|--LANG|=|' en de pt_BR
check 'brindle|--LANG|' en de pt_BR
check 'brindle|--stdout|--LANG|p' pt_BR
check 'brindle|--clipboard|--lang|=|d' de
check 'brindle|--stdout|--Lang|' en de pt_BR

# File names after --file, and the word after them is an option again.
check 'brindle|--file|' "batch one.txt" batch2.txt old
check 'brindle|--file|bat' "batch one.txt" batch2.txt
check 'brindle|--file|batch\ o' "batch one.txt"
check 'brindle|--file|"batch o' "batch one.txt"

# Without the program on PATH there are no word lists, and no complaint either.
PATH=$tmp/empty
check 'brindle|--stdout|--list|=|'
check 'brindle|--LANG=' --LANG=en

if ((failures > 0)); then
  echo "$failures completion check(s) failed"
  exit 1
fi
echo "all completion checks passed"
