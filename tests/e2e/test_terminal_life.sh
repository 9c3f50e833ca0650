#!/usr/bin/env bash
# Held keys, Alt-digit against a slow Escape and digit, a terminal too small,
# stops from outside, and a hang-up with unsaved changes.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start
e2e_keys F3

# A held key: many repeats at once move the cursor far less and leave no backlog.
keys=(); for i in $(seq 60); do keys+=(C-Right); done
e2e_keys "${keys[@]}"
x=$(e2e_cursor | cut -d, -f1)
if [ "$x" -lt 20 ]; then check "held key discarded" yes yes; else check "held key discarded" "x < 20" "x = $x"; fi
e2e_keys Right
check "one key after the burst moves one cell" "$((x + 1)),1" "$(e2e_cursor)"
e2e_keys Home

# Alt-1 places a block; Escape, a pause and 1 are two keys.
e2e_keys M-1
tmx send-keys -t app Escape; sleep 0.3; e2e_keys 1
check_row "Alt-1 versus Escape then 1" 2 "║░←1$(printf '%37s' '')║"

# Too small, then large enough again: 80x24 is enough (one row folded away),
# one row or one column less is not.
for size in "80 23" "79 24"; do
  set -- $size
  tmx resize-window -t app -x "$1" -y "$2"; e2e_settle
  if e2e_screen | grep -q "80x24" && e2e_screen | grep -q "$1x$2"; then check "size message at $1x$2" shown shown; else check "size message at $1x$2" shown "$(e2e_screen | head -3)"; fi
done
tmx resize-window -t app -x 80 -y 25; e2e_settle
check_row "picture back" 2 "║░←1$(printf '%37s' '')║"

# Stopped from outside while something resets the terminal and draws over
# it, then continued: the picture and raw mode come back.
pid=$(pgrep -P "$(tmx display -p -t app '#{pane_pid}')" | head -1)
tty=$(tmx display -p -t app '#{pane_tty}')
kill -STOP "$pid"
stty -F "$tty" sane
printf '\033[2J\033[Hgarbage' > "$tty"
kill -CONT "$pid"; e2e_settle
check_row "picture back after SIGCONT" 2 "║░←1$(printf '%37s' '')║"
e2e_keys C-c
check_row "raw mode back after SIGCONT" 2 "║░←1♥$(printf '%36s' '')║"

# SIGTSTP (from outside: Ctrl-Z is a key in raw mode): the terminal is given
# back, the program stops where job control lets it, and takes the terminal
# over again with its picture and raw mode when continued.
kill -TSTP "$pid"; sleep 0.3
kill -CONT "$pid"; e2e_settle
check "alternate screen again after SIGTSTP" 1 "$(tmx display -p -t app '#{alternate_on}')"
check_row "picture back after SIGTSTP" 2 "║░←1♥$(printf '%36s' '')║"
before=$(e2e_cursor | cut -d, -f1)
e2e_keys Right
check "raw mode back after SIGTSTP" "$((before + 1))" "$(e2e_cursor | cut -d, -f1)"
e2e_keys Left

# Hang-up with unsaved changes: the screen goes to framewry.save.
kill -HUP "$pid"
e2e_wait_for "[exit" 5
check "alternate screen left" 0 "$(tmx display -p -t app '#{alternate_on}')"
check "cursor visible again" 1 "$(e2e_cursor_visible)"
expected="$WORK/expected"
{ printf '\xb0\x1b1\x03%36s\r\n' ''; for i in $(seq 9); do printf '%40s\r\n' ''; done; } > "$expected"
if cmp -s "$expected" "$WORK/framewry.save"; then check "recovery file bytes" same same; else check "recovery file bytes" same "$(ls "$WORK"; od -c "$WORK/framewry.save" 2>&1 | head -3)"; fi
e2e_screen | grep -q "framewry.save" && check "stderr names the file" yes yes || check "stderr names the file" yes no
e2e_finish
