#!/usr/bin/env bash
# Work kept through kill -9: typed, then idle for 3 s, the design is in its
# recovery file byte for byte, and an untrappable kill loses none of it; the
# next start names the file. A save removes the file, and a second program
# on the same design keeps to a file of its own and leaves the first one's.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# The framewry process in the tmux session $1.
program_pid() {
  local shell child
  shell=$(tmx display -p -t "$1" '#{pane_pid}')
  for child in $(ps -o pid= --ppid "$shell"); do
    [ "$(ps -o comm= -p "$child")" = framewry ] && { echo "$child"; return; }
  done
}

# The design as its screen file: 40 x 10 blanks with `text` at the start.
design() { printf '%-40s\r\n' "$1"; for i in $(seq 9); do printf '%40s\r\n' ''; done; }

same_file() {  # same_file DESCRIPTION EXPECTED-FILE FILE
  if cmp -s "$2" "$3"; then check "$1" same same; else check "$1" same "$(ls -a "$WORK" | tr "\n" " "; od -c "$3" 2>&1 | head -3)"; fi
}

design '' >"$WORK/d.scr"
e2e_start d.scr
e2e_type 'Hi'
sleep 3
design 'Hi' >"$WORK/expected"
same_file "written after 3 s without a key" "$WORK/expected" "$WORK/d.scr.save"
kill -9 "$(program_pid app)"
e2e_wait_for "[exit" 5
same_file "the recovery file survives kill -9" "$WORK/expected" "$WORK/d.scr.save"

# The next start names the file, before the terminal is taken and after,
# and inside in the top border until the first key, which here turns insert
# mode on: its mark shows, the note is gone.
h() { printf '═%.0s' $(seq "$1"); }
tmx kill-server
touch -d '1 minute ago' "$WORK/d.scr"
e2e_start d.scr
check_row "the top border names it" 1 "╔═ d.scr.save is newer $(h 18)╗"
e2e_keys IC
check_row "gone at the first key, Ins in its place" 1 "╔$(h 18) Ins $(h 17)╗"
e2e_keys F10
e2e_keys y
e2e_wait_for "[exit" 5
check "the notice after the program" 1 \
  "$(tmx capture-pane -p -J -t app | grep -c '^framewry: d.scr.save holds changes newer than d.scr; to open it: framewry d.scr.save$')"
rm "$WORK/d.scr.save"

# A design named on the command line before its file exists keeps its
# recovery file beside that name, where the next start finds it.
tmx kill-server
e2e_start new.scr
e2e_keys F3
e2e_type 'Hi'
sleep 3
same_file "beside a name not yet on disk" "$WORK/expected" "$WORK/new.scr.save"
check "no framewry.save" no "$([ -e "$WORK/framewry.save" ] && echo yes || echo no)"
kill -9 "$(program_pid app)"
e2e_wait_for "[exit" 5
tmx kill-server
e2e_start new.scr
check_row "the next start names it" 1 "╔═ new.scr.save is newer $(h 16)╗"
e2e_keys Down
check_row "gone at the first key, in mode 2 too" 1 "╔$(h 40)╗"
e2e_keys F10
e2e_keys y
e2e_keys n
e2e_wait_for "[exit" 5
check "and after the program" 1 \
  "$(tmx capture-pane -p -J -t app | grep -c '^framewry: new.scr.save holds changes newer than new.scr; to open it: framewry new.scr.save$')"
rm -f "$WORK/new.scr.save"

# Without a file: the user's framewry.save in the home, as F8 takes its name.
tmx kill-server
design 'Home' >"$E2E_HOME/framewry.save"
e2e_start
check_row "the home's framewry.save" 1 "╔═ ~/framewry.save holds unsaved changes ╗"
e2e_keys F1
e2e_keys Escape
check_row "gone after a command screen" 1 "╔$(h 40)╗"
rm "$E2E_HOME/framewry.save"

# Program A types and idles: its file. Program B on the same design: a file
# of its own; B saves (its file goes) and quits; A's file stays until A saves.
tmx kill-server
e2e_start d.scr
tmx new-session -d -s other -x 80 -y 25 "$(e2e_program d.scr); exec sleep 3600"
sleep 1
e2e_keys -l 'A'
tmx send-keys -t other -l 'B'
sleep 3
design 'A' >"$WORK/a"
design 'B' >"$WORK/b"
same_file "program A's file" "$WORK/a" "$WORK/d.scr.save"
same_file "program B's file" "$WORK/b" "$WORK/d.scr.save.1"
tmx send-keys -t other F7; sleep 0.5
tmx send-keys -t other Enter; sleep 0.5
tmx send-keys -t other y; sleep 0.5
tmx send-keys -t other Space; sleep 0.5
check "B's file gone after B saved" no "$([ -e "$WORK/d.scr.save.1" ] && echo yes || echo no)"
tmx send-keys -t other F10; sleep 0.5
tmx send-keys -t other y; sleep 1
check "B has quit" "" "$(program_pid other)"
same_file "A's file kept" "$WORK/a" "$WORK/d.scr.save"
e2e_keys F7
e2e_keys Enter
e2e_keys y
e2e_keys Space
check "no recovery file after A saved" "" "$(cd "$WORK" && ls d.scr.save* 2>/dev/null)"
e2e_finish
