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

# The next start names the file, before the terminal is taken and after.
tmx kill-server
touch -d '1 minute ago' "$WORK/d.scr"
e2e_start d.scr
e2e_keys F10
e2e_keys y
e2e_wait_for "[exit" 5
check "the notice after the program" 1 \
  "$(tmx capture-pane -p -J -t app | grep -c '^framewry: d.scr.save holds changes newer than d.scr; to open it: framewry d.scr.save$')"
rm "$WORK/d.scr.save"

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
