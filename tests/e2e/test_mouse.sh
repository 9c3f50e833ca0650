#!/usr/bin/env bash
# The mouse through tmux: SGR reports written into the pane as bytes draw a
# frame by drag, a click (SGR and legacy) moves the cursor, Alt-Z takes the
# drag back whole, Alt-G picks a glyph, a right drag marks a block, the frame
# is dragged in mode 2; mouse
# reporting is off while the external editor runs, after F10 and after a
# hang-up, and never on with --no-mouse.
# terms: xterm-256color tmux-256color
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# The bytes of a string, as send-keys -H takes them.
hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' '; }
send_bytes() { tmx send-keys -t app -H $(hex "$1"); e2e_settle; }
# SGR reports at console cell (col, row), 1-based.
press() { printf '\033[<0;%d;%dM' "$1" "$2"; }
drag() { printf '\033[<32;%d;%dM' "$1" "$2"; }
release() { printf '\033[<0;%d;%dm' "$1" "$2"; }
mouse_modes() { tmx display -p -t app '#{mouse_any_flag}#{mouse_sgr_flag}'; }
blank=$(printf '%40s' '')

E2E_UNSET="-u COMSPEC" e2e_start
check "mouse reporting on, with SGR coordinates" 11 "$(mouse_modes)"
e2e_keys F3

# A rectangle by one drag, all its reports in one write: the design's cell
# (c, r) is console cell (c + 2, r + 2), so this runs from cell (3, 2) to (13, 6).
send_bytes "$(press 5 4)$(drag 15 4)$(drag 15 8)$(drag 5 8)$(drag 5 4)$(release 5 4)"
check_row "top" 4 "║   ┬─────────┐                          ║"
check_row "side" 5 "║   │         │                          ║"
check_row "bottom" 8 "║   └─────────┘                          ║"
check "cursor back at the start" "4,3" "$(e2e_cursor)"

# A click: the cursor goes there. Then a legacy report (ESC [ M, each byte
# its value plus 32) clicks at (30, 10).
send_bytes "$(press 20 6)$(release 20 6)"
check "SGR click" "19,5" "$(e2e_cursor)"
send_bytes $'\033[M >*\033[M#>*'
check "legacy click" "29,9" "$(e2e_cursor)"
# A click beside the design does nothing.
send_bytes "$(press 60 4)$(release 60 4)"
check "click outside" "29,9" "$(e2e_cursor)"

# The drag is one undo step.
e2e_keys M-z
check_row "drag taken back" 4 "║$blank║"
check_row "drag taken back, bottom" 8 "║$blank║"

# Alt-G: the picker, Enter places the highlighted code.
e2e_keys M-g
check "picker shows the code" 1 "$(e2e_screen | grep -c 'Code: 1 (01h)')"
e2e_keys Down Down Down Down Down Down Down Down Down Down Down Down Right Right Right Right Right Right Right Right
check "picker at 201" 1 "$(e2e_screen | grep -c 'Code: 201 (C9h)')"
e2e_keys Enter
check_row "╔ placed where the undone drag began" 4 "║   ╔                                    ║"

# A right drag marks a block over the ╔; Alt-X cuts it.
send_bytes $'\033[<2;4;4M\033[<34;6;5M\033[<2;6;5m'
e2e_keys M-x
check_row "block cut" 4 "║$blank║"

# On a larger terminal: a click beyond the console does nothing; a drag that
# leaves it keeps drawing along the design's edge, and its release still ends it.
tmx resize-window -t app -x 100 -y 30; e2e_settle
before=$(e2e_cursor)
send_bytes "$(press 90 5)$(release 90 5)"
check "click beyond the console" "$before" "$(e2e_cursor)"
send_bytes "$(press 5 11)$(drag 95 11)$(release 95 28)"
check_row "drag past the console, to the cell under the pointer" 11 "║   $(printf '─%.0s' $(seq 37))║"
send_bytes "$(drag 10 5)"
check_row "released: a drag after it draws nothing" 6 "║$blank║"
tmx resize-window -t app -x 80 -y 25; e2e_settle

# Mode 2: the right border (column 42) dragged to column 50, then the corner.
e2e_keys F2
send_bytes "$(press 42 5)$(drag 46 5)$(drag 50 6)$(release 50 6)"
check "width by drag" 1 "$(e2e_screen | grep -c 'Screen size : 48x10')"
send_bytes "$(press 50 12)$(drag 60 15)$(release 60 15)"
check "corner by drag" 1 "$(e2e_screen | grep -c 'Screen size : 58x13')"

# The external editor runs with mouse reporting off; it comes back after.
e2e_keys F5
e2e_keys -l "tmux display -p '#{mouse_any_flag}#{mouse_sgr_flag}' >modes;:"
e2e_keys Enter
e2e_wait_for "Screen size" 5
check "mouse off around the editor" 00 "$(cat "$WORK/modes" 2>/dev/null)"
check "mouse back after the editor" 11 "$(mouse_modes)"

# F10: the terminal back without mouse reporting.
e2e_keys F10; e2e_keys y; e2e_keys n
e2e_wait_for "[exit" 5
check "mouse off after F10" 00 "$(mouse_modes)"
tmx kill-server

# A hang-up: mouse reporting off too.
e2e_start
check "mouse on again" 11 "$(mouse_modes)"
pid=$(pgrep -P "$(tmx display -p -t app '#{pane_pid}')" | head -1)
kill -HUP "$pid"
e2e_wait_for "[exit" 5
check "mouse off after a hang-up" 00 "$(mouse_modes)"
tmx kill-server

# --no-mouse: never switched on, and reports that come anyway do nothing.
e2e_start --no-mouse
check "no mouse reporting with --no-mouse" 00 "$(mouse_modes)"
e2e_keys F3
send_bytes "$(press 20 6)$(drag 25 6)$(release 25 6)"
check "a drag does nothing" "1,1" "$(e2e_cursor)"
check_row "nothing drawn" 6 "║$blank║"
e2e_finish
