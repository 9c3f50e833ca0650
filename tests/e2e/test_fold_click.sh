#!/usr/bin/env bash
# A click on an 80x24 terminal whose press moves the cursor far enough for
# the folded row to move: the press and the release land on the same cell of
# the design, so the click only moves the cursor and draws nothing.
# terms: xterm-256color
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
E2E_ROWS=24 e2e_start

hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' '; }
send_bytes() { tmx send-keys -t app -H $(hex "$1"); e2e_settle; }

# A 60x22 design: no blank row is left between the frame and the status
# line, so the terminal leaves out the top or the bottom row of the console.
for ((i = 0; i < 20; i++)); do tmx send-keys -t app Right; done
for ((i = 0; i < 12; i++)); do tmx send-keys -t app Down; done
e2e_settle
e2e_keys F3
e2e_keys PgDn  # the cursor on the last row: the top border is folded away
check "top border folded away" "║" "$(e2e_row 1 | cut -c1-3)"

# Terminal row 2 shows design row 1 now; the press puts the cursor there,
# which brings the top border back, and the release must not count as a drag.
send_bytes $'\e[<0;5;2M'
send_bytes $'\e[<0;5;2m'
# The design's rows: the status line shows line glyphs of its own.
design_blank() { e2e_screen | grep -v 'Screen size' | grep -q '[│─┤├┬┴┼┌┐└┘]' && echo no || echo yes; }
check "nothing drawn by the click" yes "$(design_blank)"
check "top border back" "╔" "$(e2e_row 1 | cut -c1-3)"
check "cursor on design cell 3 of row 1" "4,2" "$(e2e_cursor)"

# The other way round: the cursor at the top, a click on the last design row.
e2e_keys PgUp
send_bytes $'\e[<0;5;23M'
send_bytes $'\e[<0;5;23m'
check "nothing drawn by the click near the bottom" yes "$(design_blank)"
e2e_keys Escape  # a character 27 placed at the cursor: the click's cell
arrow_row=$(e2e_screen | grep -n '←' | cut -d: -f1)
bottom_row=$(e2e_screen | grep -n '╚' | cut -d: -f1)
check "the click's cell is on the last design row" "$((bottom_row - 1))" "$arrow_row"
e2e_finish
