#!/usr/bin/env bash
# Pastes taken literally and keeping their shape: a three-line frame pasted at
# column 10 lands as a frame, a cursor key inside a paste moves nothing, and a
# paste at the save name is typed up to its line break and answers nothing.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start
e2e_keys F3
for i in $(seq 10); do e2e_keys Right; done
e2e_keys Down

paste() { tmx set-buffer -- "$1"; tmx paste-buffer -p -t app; e2e_settle; }
blank() { printf '%*s' "$1" ''; }

paste "$(printf '┌──┐\n│ab│\n└──┘')"
check_row "frame top at column 10" 3 "║$(blank 10)┌──┐$(blank 26)║"
check_row "frame middle at column 10" 4 "║$(blank 10)│ab│$(blank 26)║"
check_row "frame bottom at column 10" 5 "║$(blank 10)└──┘$(blank 26)║"
check "cursor after the frame" "15,4" "$(e2e_cursor)"

# ESC [ B (Down) and ESC [ 21 ~ (F10) inside a paste are dropped, as is Ctrl-A.
e2e_keys Home
paste "$(printf 'x\033[By\033[21~z\001w')"
check_row "escape sequences and control bytes dropped" 5 "║xyzw$(blank 6)└──┘$(blank 26)║"

# Past the right edge: cut, not wrapped (Left from column 0 goes to the last).
e2e_keys Home
e2e_keys Left
paste "$(printf '123456789\nQ')"
check_row "cut at the right edge" 5 "║xyzw$(blank 6)└──┘$(blank 25)1║"
check_row "next line at the paste's column" 6 "║$(blank 39)Q║"

# F7 with a pasted name and more after the line break: nothing is saved until
# Enter is typed, and the rest of the paste never reaches the design.
e2e_keys F7
paste "$(printf 'x1.scr\nzzz')"
check_row "name typed from the paste" 6 "x1.scr"
check "not saved on the pasted line break" no "$([ -e "$WORK/x1.scr" ] && echo yes || echo no)"
e2e_keys Enter
e2e_wait_for "Press any key" 2
check "saved on the typed Enter" yes "$([ -e "$WORK/x1.scr" ] && echo yes || echo no)"
e2e_keys Space
check_row "design as saved" 5 "║xyzw$(blank 6)└──┘$(blank 25)1║"
e2e_keys F10
check_row "not modified after the save: one question" 5 ""
e2e_keys y
e2e_wait_for "[exit" 5
e2e_finish
