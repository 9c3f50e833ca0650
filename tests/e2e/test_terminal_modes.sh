#!/usr/bin/env bash
# Every terminal mode the program sets is switched off on every way out (F10,
# a hang-up, a crash); --glyphs=ascii draws without the UTF-8 glyphs; and
# while the terminal is too small only F10 acts, its questions shown in the
# size message.
# terms: xterm-256color screen linux
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
ulimit -c 0  # the crash below leaves no core file
RMKX=$(tput -T "$TERM_UNDER_TEST" rmkx 2>/dev/null || true)
SMKX=$(tput -T "$TERM_UNDER_TEST" smkx 2>/dev/null || true)
HAS_META=$(tput -T "$TERM_UNDER_TEST" rmm >/dev/null 2>&1 && echo yes || echo no)

app_pid() { pgrep -P "$(tmx display -p -t app '#{pane_pid}')" | head -1; }

# The bytes the program wrote after the last time it switched bracketed
# paste on must switch off bracketed paste, the mouse modes and keypad mode,
# and put xterm's meta modes back as they were where it saved them.
check_modes_off() {
  local what=$1 bytes tail
  sleep 0.2
  bytes=$(LC_ALL=C cat "$WORK/bytes")
  tail=${bytes##*$'\e[?2004h'}
  local -A want=([paste]=$'\e[?2004l' [mouse buttons]=$'\e[?1002l' [mouse SGR]=$'\e[?1006l')
  [ -n "$RMKX" ] && want[keypad]=$RMKX
  [ "$HAS_META" = yes ] && want[meta modes restored]=$'\e[?1034;1036r'
  local mode
  for mode in "${!want[@]}"; do
    if [[ $tail == *"${want[$mode]}"* ]]; then check "$what: $mode off" yes yes; else check "$what: $mode off" yes no; fi
  done
  check "$what: alternate screen left" 0 "$(tmx display -p -t app '#{alternate_on}')"
}

# A fresh tmux server for each way out, its output recorded from the start.
start_recorded() {
  SOCK="fw-e2e-$$-$RANDOM-$1"
  rm -f "$WORK/bytes"
  e2e_start
  tmx pipe-pane -t app -o "cat >> $(printf '%q' "$WORK/bytes")"
  e2e_keys F3
}

start_recorded quit
# Meta mode off whenever the program takes the terminal (here: back from a
# stop): in xterm's meta mode Alt and a letter or digit arrive as a character
# with the eighth bit set, and no Alt key of the editor would work.
kill -TSTP "$(app_pid)"; sleep 0.3
kill -CONT "$(app_pid)"; e2e_settle
SMM=$(tput -T "$TERM_UNDER_TEST" smm 2>/dev/null || true)
RMM=$(tput -T "$TERM_UNDER_TEST" rmm 2>/dev/null || true)
bytes=$(LC_ALL=C cat "$WORK/bytes")
if [ -n "$SMM" ]; then
  if [[ $bytes == *"$SMM"* ]]; then check "meta mode never on" no yes; else check "meta mode never on" no no; fi
  if [[ $bytes == *"$RMM"* ]]; then check "meta mode off" yes yes; else check "meta mode off" yes no; fi
  # Saved first, then Alt sent as ESC and the key (xterm's metaSendsEscape).
  want_on=$'\e[?1034;1036s'"$RMM"$'\e[?1036h'
  if [[ $bytes == *"$want_on"* ]]; then check "meta modes saved, Alt as ESC" yes yes; else check "meta modes saved, Alt as ESC" yes no; fi
fi
# Keypad mode on whenever the program takes the terminal.
if [ -n "$SMKX" ]; then
  if [[ $bytes == *"$SMKX"* ]]; then check "keypad mode on" yes yes; else check "keypad mode on" yes no; fi
fi
e2e_keys F10; e2e_keys y
e2e_wait_for "[exit" 5
check_modes_off "F10"
tmx kill-server

start_recorded hup
kill -HUP "$(app_pid)"
e2e_wait_for "[exit" 5
check_modes_off "SIGHUP"
tmx kill-server

start_recorded crash
kill -SEGV "$(app_pid)"
e2e_wait_for "[exit" 5
check_modes_off "crash"
check "crash: cursor visible" 1 "$(e2e_cursor_visible)"
tmx kill-server

# --glyphs=ascii: no UTF-8 glyph in the picture, and the banner in ASCII stand-ins.
SOCK="fw-e2e-$$-$RANDOM-ascii"
e2e_start --glyphs=ascii
if LC_ALL=C grep -q $'[\x80-\xff]' <(e2e_screen); then check "ascii: no UTF-8 glyph" none "$(e2e_row 1)"; else check "ascii: no UTF-8 glyph" none none; fi
check_row "ascii: status line" 25 "==> F1 - Help <== | Screen size : 40x10 | Mode : F2 - screen size changing"
e2e_keys F10; e2e_keys y
e2e_wait_for "[exit" 5
check_row "ascii: banner top" 2 "             +=========+=============================+=========+"
check_row "ascii: banner thanks" 5 "             |           Thanks for using Framewry !           |"
tmx kill-server

# Too small: typed keys and Alt-arrows change nothing; F10 asks in the message.
SOCK="fw-e2e-$$-$RANDOM-small"
e2e_start
e2e_keys F3
e2e_keys a
tmx resize-window -t app -x 60 -y 20; e2e_settle
e2e_screen | grep -q "F10 quits" && check "size message names F10" yes yes || check "size message names F10" yes no
e2e_keys x; e2e_keys M-Right; e2e_keys Enter
e2e_keys F10
e2e_screen | grep -q "^Are you sure you want to quit (Y/N) ?" && check "question in the message" yes yes || check "question in the message" yes no
e2e_keys n
e2e_screen | grep -q "Are you sure" && check "question gone after N" yes no || check "question gone after N" yes yes
e2e_keys z
tmx resize-window -t app -x 80 -y 25; e2e_settle
check_row "nothing typed while too small" 2 "║a$(printf '%39s' '')║"
check_row "cursor row unchanged: no Enter" 3 "║$(printf '%40s' '')║"
check "cursor where it was" "2,1" "$(e2e_cursor)"
tmx resize-window -t app -x 60 -y 20; e2e_settle
e2e_keys F10; e2e_keys y
e2e_screen | grep -q "^Are you sure you want to quit (Y/N) ? Y" && check "answer echoed in the message" yes yes || check "answer echoed in the message" yes no
e2e_screen | grep -q "^Do you want to save your screen (Y/N) ?" && check "save question in the message" yes yes || check "save question in the message" yes no
e2e_keys n
e2e_wait_for "[exit 0]" 5 && check "ended from the size message" yes yes || check "ended from the size message" yes no
e2e_finish
