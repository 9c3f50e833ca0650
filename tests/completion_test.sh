#!/usr/bin/env bash
# Shell completion: the bash completion function on a table of command
# lines in a directory of hand-made files; every option the program's --help
# names is in the completion's list; the bash and zsh lists name the same
# options; the zsh script parses (where zsh is installed).
# Usage: completion_test.sh FRAMEWRY SOURCE_DIR
set -u
framewry=$1
src=$(cd "$2" && pwd)
check=completion
. "$(dirname "$0")/script_check.sh"

mkdir "$tmp/designs"
touch "$tmp/screen.scr" "$tmp/notes.txt" "$tmp/--edge.scr"

# Each case: the words of the line, the last being the one under the cursor
# ("" for an empty one), "=>", then the candidates, sorted. Where "=" breaks
# words, as it does by default, "--glyphs=a" reaches the function as the
# three words "--glyphs" "=" "a" and the candidates stand for "a" alone.
cases=(
  'framewry --ex => --export'
  'framewry --k => --keys'
  'framewry --gl => --glyphs='
  'framewry --no- => --no-clipboard --no-mouse'
  'framewry --glyphs = => ascii auto unicode'
  'framewry --glyphs = a => ascii auto'
  'framewry --glyphs=u => --glyphs=unicode'
  'framewry --export --format j => javascript'
  'framewry --format "" => ascii c comment go javascript markdown python rust text'
  'framewry --format=py => --format=python'
  'framewry --prefix "" =>'
  'framewry --name --format "" => --edge.scr designs notes.txt screen.scr'
  'framewry s => screen.scr'
  'framewry --import n => notes.txt'
  'framewry --import --encoding "" => auto cp437 utf-8'
  'framewry --import --crop "" =>'
  'framewry --svg --light d => designs'
  'framewry -- --e => --edge.scr'
  'framewry -- --svg "" => --edge.scr designs notes.txt screen.scr'
)
for case in "${cases[@]}"; do
  line=${case%% =>*}
  want=${case#*=>}
  want=${want# }
  got=$(cd "$tmp" && bash --norc --noprofile -c '
    source "$1"
    eval "COMP_WORDS=($2)"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _framewry
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "' _ "$src/completion/framewry.bash" "$line")
  got=${got% }
  [ "$got" = "$want" ] || fail "$line: gave '$got', not '$want'"
done

# The option names each list holds, one a line, sorted.
bash_names=$(bash --norc --noprofile -c 'source "$1"; for o in "${_framewry_options[@]}"; do o=${o%% *}; echo "${o%%=*}"; done' _ "$src/completion/framewry.bash" | LC_ALL=C sort)
zsh_names=$(sed -n "s/^  '\\((- \\*)\\)\\{0,1\\}\\(-[-a-zA-Z0-9]*\\).*/\\2/p" "$src/completion/_framewry" | LC_ALL=C sort)
# zsh's _arguments -S knows "--" by itself.
bash_options=$(echo "$bash_names" | grep -vx -e --)
[ "$bash_options" = "$zsh_names" ] ||
  fail "the bash and zsh lists differ:"$'\n'"$(diff <(echo "$bash_options") <(echo "$zsh_names"))"

# --help lists its options at the start of indented lines: "--help, -h",
# "--export FILE", "--glyphs=WHICH".
help_names=$("$framewry" --help | sed -n 's/^ \{1,\}\(-[^ ]*\(, -[^ ]*\)*\).*/\1/p' | tr ',' '\n' |
  sed 's/^ *//; s/=.*//' | LC_ALL=C sort -u)
missing=$(LC_ALL=C comm -23 <(echo "$help_names") <(echo "$bash_names"))
[ -z "$missing" ] || fail "--help names options the completion lacks: $(echo $missing)"

if command -v zsh >/dev/null 2>&1; then
  zsh -n "$src/completion/_framewry" || fail "zsh cannot parse _framewry"
else
  not_checked "zsh is not installed (apt-get install zsh), so _framewry is not parsed"
fi
# Where bash-completion is not loaded, the script registers itself.
registered=$(bash --norc --noprofile -c 'source "$1"; complete -p framewry' _ "$src/completion/framewry.bash")
[ "$registered" = "complete -F _framewry framewry" ] || fail "registered as: $registered"

finish
