# Bash completion for framewry: its options, the values of those that take
# one, and file names for the screen files and text files it reads and writes.
# Installed as share/bash-completion/completions/framewry, where
# bash-completion loads it on first use; works on its own too:
#   source completion/framewry.bash

# Every option, one an entry. One that takes its value as the next word is
# written "NAME VALUE", one that takes it after "=" as "NAME=VALUE". VALUE is
# FILE for a file name, the name of one of the value lists below, or any other
# word for free text, where nothing is offered. A new option goes here.
_framewry_options=(
  "--help" "-h" "--keys" "--version" "-V"
  "--export" "--ascii" "--format FORMAT" "--name TEXT" "--prefix TEXT" "--trim"
  "--import" "--force" "--boxes" "--encoding ENCODING" "--crop TEXT" "--cp437"
  "--svg" "--light"
  "--glyphs=GLYPHS" "--no-mouse" "--no-clipboard"
  "--"
)
_framewry_values_FORMAT=(text ascii c python rust go javascript markdown comment)
_framewry_values_GLYPHS=(unicode ascii auto)
_framewry_values_ENCODING=(auto utf-8 cp437)

# The value kind of option $1 ("" when it takes none) into _framewry_kind, and
# whether the value is the next word ("word") or follows "=" ("=") into
# _framewry_join; false when $1 is no option.
_framewry_option() {
  local entry
  for entry in "${_framewry_options[@]}"; do
    case $entry in
      "$1") _framewry_kind="" _framewry_join=""; return 0 ;;
      "$1 "*) _framewry_kind=${entry#* } _framewry_join=word; return 0 ;;
      "$1="*) _framewry_kind=${entry#*=} _framewry_join="="; return 0 ;;
    esac
  done
  return 1
}

# Completes `cur` as a value of kind $1; $2 goes before each candidate.
_framewry_value() {
  local kind=$1 before=$2 cur=$3 list
  local -a values
  if [[ $kind == FILE ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  list="_framewry_values_${kind}[@]"
  # Free text: nothing to offer.
  [[ -v "_framewry_values_${kind}" ]] || return 0
  values=("${!list}")
  mapfile -t COMPREPLY < <(compgen -P "$before" -W "${values[*]}" -- "$cur")
}

_framewry() {
  local cword=$COMP_CWORD cur=${COMP_WORDS[COMP_CWORD]} i word _framewry_kind _framewry_join
  local options=1
  COMPREPLY=()

  # Walk the words before the cursor: "--" ends the options, and an option
  # that takes the next word as its value claims it, the cursor's one too.
  for ((i = 1; i < cword; i++)); do
    word=${COMP_WORDS[i]}
    ((options)) || continue
    if [[ $word == -- ]]; then
      options=0
    elif _framewry_option "$word" && [[ $_framewry_join == word ]]; then
      if ((i + 1 == cword)); then
        _framewry_value "$_framewry_kind" "" "$cur"
        return 0
      fi
      ((i++))
    fi
  done

  if ((options)); then
    # A value after "=". Where "=" breaks words (the default), the line
    # "--glyphs=au" arrives as "--glyphs" "=" "au", and the candidates
    # replace only the part after "=".
    if [[ $cur == "=" ]] && ((cword >= 2)) && _framewry_option "${COMP_WORDS[cword - 1]}" && [[ -n $_framewry_kind ]]; then
      _framewry_value "$_framewry_kind" "" ""
      return 0
    fi
    if [[ ${COMP_WORDS[cword - 1]} == "=" ]] && ((cword >= 3)) && _framewry_option "${COMP_WORDS[cword - 2]}" && [[ -n $_framewry_kind ]]; then
      _framewry_value "$_framewry_kind" "" "$cur"
      return 0
    fi
    if [[ $cur == --*=* ]] && _framewry_option "${cur%%=*}" && [[ -n $_framewry_kind ]]; then
      _framewry_value "$_framewry_kind" "${cur%%=*}=" "${cur#*=}"
      return 0
    fi
    if [[ $cur == -* ]]; then
      local entry names=()
      for entry in "${_framewry_options[@]}"; do
        entry=${entry%% *}
        [[ $entry == *=* ]] && entry=${entry%%=*}=
        names+=("$entry")
      done
      mapfile -t COMPREPLY < <(compgen -W "${names[*]}" -- "$cur")
      # "--glyphs=" waits for its value: no space after it.
      if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
        compopt -o nospace 2>/dev/null
      fi
      return 0
    fi
  fi

  # Everything else is a file: the screen file to edit or convert, or the
  # text file to import.
  _framewry_value FILE "" "$cur"
}

complete -F _framewry framewry
