#!/usr/bin/env bash
# Every key of the mode tables and the command screens, as a terminal sends
# it, with its effect on the picture.
# terms: xterm-256color screen tmux-256color linux
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

sp() { printf '%*s' "$1" ''; }
status() { check_row "status after $1" 25 "==> F1 - Help <== | Screen size : $2 | Mode : $3"; }
at() { check "cursor after $1" "$2" "$(e2e_cursor)"; }
RESIZE="F2 - screen size changing"
SINGLE="F3 - single line drawing  ├─┴┐"
DOUBLE="F4 - double line drawing  ╠═╩╗"

# Mode 2: the arrows change the size.
e2e_keys Up;    status Up 40x9 "$RESIZE"
e2e_keys Down;  status Down 40x10 "$RESIZE"
e2e_keys Left;  status Left 39x10 "$RESIZE"
e2e_keys Right; status Right 40x10 "$RESIZE"

e2e_keys F3; status F3 40x10 "$SINGLE"; at F3 1,1
# Cursor keys, with their wrap-around.
e2e_keys Right;    at Right 2,1
e2e_keys Down;     at Down 2,2
e2e_keys Left;     at Left 1,2
e2e_keys Up;       at Up 1,1
e2e_keys Left;     at "Left at column 0" 40,1
e2e_keys Right;    at "Right at the last column" 1,1
e2e_keys Up;       at "Up at row 0" 1,10
e2e_keys Down;     at "Down at the last row" 1,1
e2e_keys PageDown; at PgDn 1,10
e2e_keys PageUp;   at PgUp 1,1
e2e_type a;        at "typed a" 2,1
e2e_keys Home;     at Home 1,1
e2e_keys End;      at End 2,1
e2e_keys C-Right;  at Ctrl-Right 3,1
e2e_keys C-Left;   at Ctrl-Left 2,1
e2e_keys C-Down;   at Ctrl-Down 2,2
e2e_keys C-Up;     at Ctrl-Up 2,1

# Alt-1 to Alt-0: the ten blocks.
for k in 1 2 3 4 5 6 7 8 9 0; do e2e_keys "M-$k"; done
check_row "Alt-digits" 2 "║a░▒▓█▄▀▌▐■▬$(sp 29)║"
at Alt-0 12,1

# Alt-arrows: a turn around a square, crossing back into the first piece.
e2e_keys M-Right; at Alt-Right 13,1
e2e_keys M-Down;  at Alt-Down 13,2
e2e_keys M-Left;  at Alt-Left 12,2
e2e_keys M-Up;    at Alt-Up 12,1
check_row "strokes, row 0" 2 "║a░▒▓█▄▀▌▐■▬┬┐$(sp 27)║"
check_row "strokes, row 1" 3 "║$(sp 11)└┘$(sp 27)║"

e2e_keys BSpace; at Backspace 11,1
e2e_keys Left
e2e_keys DC;     at Del 10,1
check_row "Backspace and Del blank in overwrite mode" 2 "║a░▒▓█▄▀▌▐  ┬┐$(sp 27)║"

e2e_keys IC
check_row "Ins mark" 1 "╔$(printf '═%.0s' $(seq 18)) Ins $(printf '═%.0s' $(seq 17))╗"
e2e_keys Enter; at "Enter in insert mode" 1,2
check_row "split row" 2 "║a░▒▓█▄▀▌▐$(sp 31)║"
check_row "its tail" 3 "║  ┬┐$(sp 36)║"
check_row "moved row" 4 "║$(sp 11)└┘$(sp 27)║"
e2e_keys Tab
e2e_keys Escape; at "Tab and Escape placed" 3,2
check_row "Tab and Escape inserted" 3 "║○←  ┬┐$(sp 34)║"
e2e_keys IC
check_row "Ins mark gone" 1 "╔$(printf '═%.0s' $(seq 40))╗"
e2e_keys Enter;  at "Enter in overwrite mode" 1,3
e2e_keys BSpace; at "Backspace at column 0" 1,3
e2e_keys S-F1
e2e_keys M-q;    at "Shift-F1 and Alt-Q ignored" 1,3

# Control keys are ordinary characters; UTF-8 arrives as code page 437.
for k in C-a C-c C-s C-q C-z; do e2e_keys "$k"; done
e2e_keys -l 'é'
e2e_keys -l '─'
check_row "control keys and UTF-8" 4 "║☺♥‼◄→é─$(sp 4)└┘$(sp 27)║"
at "after typing" 8,3

# Command keys: each screen opens and gives the editor back.
back() { check_row "back after $1" 4 "║☺♥‼◄→é─$(sp 4)└┘$(sp 27)║"; }
e2e_keys F1; check_row F1 1 "Global commands :"; e2e_keys Left; back F1
e2e_keys F9; check_row F9 1 "   ╔═════╤═════╤═════╤═════╤══════╤══════╤══════╤══════╤══════╤══════╤══════╗"; e2e_keys Right; back F9
e2e_keys F6; check_row F6 2 "In this screen you define the cursor step that takes place after typing"
e2e_keys Escape; e2e_keys Escape; back F6
e2e_keys F7; check_row F7 3 "SAVING screen to a file. Press Esc to cancel."; e2e_keys Escape; back F7
e2e_keys F5; check_row F5 1 "Calling an external editor. Press Esc to cancel."; e2e_keys Escape; back F5
e2e_keys F8; check_row F8 1 "LOADING screen from a text file. Press Esc to cancel."; e2e_keys Escape; back F8
status F8 40x10 "$SINGLE"
e2e_keys F4; status F4 40x10 "$DOUBLE"
e2e_keys F2; status F2 40x10 "$RESIZE"
e2e_keys F10; check_row F10 3 "           Are you sure you want to quit (Y/N) ?"; e2e_keys n; back "F10 n"
e2e_keys F10; e2e_keys y; e2e_keys n
e2e_wait_for "[exit" 5
check "exit status" "[exit 0]" "$(e2e_screen | grep -F '[exit')"
e2e_finish
