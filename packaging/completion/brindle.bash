# bash completion for brindle.
#
# Completes the command (the first word), the options that follow --stdout,
# --qr, --strength, --file NAME and --clipboard, the values of --case, the profiles of
# --profile (as the installed program lists them), the word lists of --list (the
# Words folder beside the installed program), the sites of --site (as the
# installed program lists them), the languages of --LANG and file
# names after --file. Options taking a value are offered as "--opt="; both
# "--opt=value" and "--opt value" are understood.

# The commands in the order of --help (a test holds them to the help's rows).
_brindle_commands=(--file --clipboard --stdout --qr --strength --profiles --sites --help --version --LANG=)
# Read after --stdout, --file NAME and --clipboard, and after --clipboard only, in
# the order of --help (a test holds them to the program's option table).
_brindle_options=(
  --profile= --target-bits= --count= --site= --length=
  --lower --no-lower --upper --no-upper --digits --no-digits
  --double-digits --no-double-digits --similar --no-similar
  --custom= --format= --every-class --no-every-class --exclude= --rules= --at-least=
  --words= --delimiter= --list= --case= --digit-symbol --no-digit-symbol
  --LANG=
)
_brindle_clipboard_options=(--clear-after=)
# Read after --help and --version.
_brindle_info_options=(--LANG=)
_brindle_cases=(original lower upper capitalize random)

# Sets REPLY to the folder of the installed program: the real folder of the
# "brindle" found on PATH, where its Words and Languages folders lie.
_brindle_program_folder() {
  local program
  program=$(type -P brindle) && program=$(readlink -f -- "$program") || return 1
  REPLY=${program%/*}
}

# Sets REPLY to the word as the program will receive it: quotes and backslashes
# removed.
_brindle_dequote() {
  local word=$1 plain='' i
  case $word in
    \'*) word=${word#\'} && REPLY=${word%\'} && return ;;
    \"*) word=${word#\"} && word=${word%\"} ;;
  esac
  for ((i = 0; i < ${#word}; i++)); do
    if [[ ${word:i:1} == \\ ]] && ((i + 1 < ${#word})); then
      ((i++))
    fi
    plain+=${word:i:1}
  done
  REPLY=$plain
}

# Appends to COMPREPLY each candidate after the first two arguments that begins with
# the typed text ($1), preceded by the prefix ($2).
_brindle_add() {
  local typed=$1 prefix=$2 candidate
  shift 2
  for candidate; do
    [[ $candidate == "$typed"* ]] && COMPREPLY+=("$prefix$candidate")
  done
}

# Completes the value of an option ($1) from the typed text ($2), each candidate
# preceded by the prefix ($3).
_brindle_values() {
  local option=$1 typed=$2 prefix=$3 file names=()
  case $option in
    --case)
      _brindle_add "$typed" "$prefix" "${_brindle_cases[@]}"
      ;;
    --list)
      compopt -o filenames 2>/dev/null
      if [[ $typed == */* ]]; then
        # A word list given by its path.
        while IFS= read -r file; do COMPREPLY+=("$prefix$file"); done < <(compgen -f -- "$typed")
      elif _brindle_program_folder; then
        for file in "$REPLY"/Words/*.wordlist; do
          [[ -f $file ]] || continue
          file=${file##*/}
          names+=("${file%.wordlist}")
        done
        _brindle_add "$typed" "$prefix" "${names[@]}"
      fi
      ;;
    --profile)
      # The names the installed program lists; a name with a line break cannot be one.
      if _brindle_program_folder; then
        while IFS= read -r file; do names+=("$file"); done < <("$REPLY/brindle" --profiles 2>/dev/null)
      fi
      _brindle_add "$typed" "$prefix" "${names[@]}"
      ;;
    --site)
      # The domains the installed program lists.
      if _brindle_program_folder; then
        while IFS= read -r file; do names+=("$file"); done < <("$REPLY/brindle" --sites 2>/dev/null)
      fi
      _brindle_add "$typed" "$prefix" "${names[@]}"
      ;;
    --LANG)
      names=(en)
      if _brindle_program_folder; then
        for file in "$REPLY"/Languages/*.*.po; do
          [[ -f $file ]] || continue
          file=${file%.po}
          names+=("${file##*.}")
        done
      fi
      _brindle_add "$typed" "$prefix" "${names[@]}"
      ;;
    --file)
      compopt -o filenames 2>/dev/null
      while IFS= read -r file; do COMPREPLY+=("$file"); done < <(compgen -f -- "$typed")
      ;;
  esac
}

# Sets the array _brindle_allowed to what may follow the command $1.
_brindle_allowed_after() {
  case $1 in
    '') _brindle_allowed=("${_brindle_commands[@]}") ;;
    --stdout | --qr | --file | --strength) _brindle_allowed=("${_brindle_options[@]}") ;;
    --clipboard) _brindle_allowed=("${_brindle_options[@]}" "${_brindle_clipboard_options[@]}") ;;
    --help | --version | --profiles | --sites) _brindle_allowed=("${_brindle_info_options[@]}") ;;
    *) _brindle_allowed=() ;;
  esac
}

# Succeeds when the option $1 (without "=") takes a value where it stands.
_brindle_takes_value() {
  [[ " ${_brindle_allowed[*]} " == *" $1= "* ]]
}

_brindle() {
  COMPREPLY=()
  local cur=${COMP_WORDS[COMP_CWORD]} end=$COMP_CWORD
  local option='' typed='' prefix=''

  # Readline splits "--case=lo" into "--case", "=" and "lo" when "=" breaks words.
  if [[ $cur == = ]] && ((end > 1)) && [[ ${COMP_WORDS[end - 1]} == --* ]]; then
    option=${COMP_WORDS[end - 1]} && ((end -= 1))
  elif ((end > 2)) && [[ ${COMP_WORDS[end - 1]} == = && ${COMP_WORDS[end - 2]} == --* ]]; then
    option=${COMP_WORDS[end - 2]} && typed=$cur && ((end -= 2))
  elif [[ $cur == --*=* ]]; then
    option=${cur%%=*} && typed=${cur#*=} && prefix=$option=
  fi
  # The program reads --LANG in any letter case.
  [[ ${option^^} == --LANG ]] && option=--LANG

  # The words before the one being completed, read as the program reads them: the
  # command, then what may follow it, some options taking the next word as value.
  local command='' awaiting='' arg i=1
  local -a _brindle_allowed
  _brindle_allowed_after ''
  while ((i < end)); do
    arg=${COMP_WORDS[i]}
    ((i++))
    if ((i < end)) && [[ ${COMP_WORDS[i]} == = && $arg == --* ]]; then
      # "--opt", "=", "value": one word with its value.
      arg+="="
      ((i++))
      if ((i < end)); then
        arg+=${COMP_WORDS[i]}
        ((i++))
      fi
    fi
    [[ ${arg^^} == --LANG ]] && arg=--LANG
    if [[ -n $awaiting ]]; then
      awaiting=''
    elif [[ $arg == --file && -z $command ]]; then
      awaiting=$arg
    elif [[ $arg != *=* ]] && _brindle_takes_value "$arg"; then
      awaiting=$arg
    fi
    if [[ -z $command ]]; then
      command=$arg
      # After a first word that is no command the program reads no options.
      _brindle_allowed_after "$command"
    fi
  done

  if [[ -n $option ]]; then
    if _brindle_takes_value "$option"; then
      _brindle_dequote "$typed"
      _brindle_values "$option" "$REPLY" "$prefix"
    fi
    return 0
  fi
  _brindle_dequote "$cur"
  typed=$REPLY
  if [[ -n $awaiting ]]; then
    _brindle_values "$awaiting" "$typed" ''
    return 0
  fi
  _brindle_add "$typed" '' "${_brindle_allowed[@]}"
  # An option that takes a value is completed up to its "=", without a space.
  if [[ ${COMPREPLY[*]} == *= || ${COMPREPLY[*]} == *"= "* ]]; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _brindle brindle
