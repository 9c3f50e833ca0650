#!/usr/bin/env bash
# An 80x24 terminal, one row short of the console: start-up, a 22-row design
# with a frame drawn near its bottom, help and chart, and the pane resized
# between 80x24 and 80x25 while editing. The terminal shows the console with
# one row left out: a blank one when there is one, else the top or bottom row
# farthest from the cursor.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
E2E_ROWS=24 e2e_start

H40="════════════════════════════════════════"
S40="                                        "
S36="                                    "
TOP="╔${H40}╗"
BOTTOM="╚═══════════ Framewry (c) 2026 ══════════╝"
status() { echo "==> F1 - Help <== | Screen size : $1 | Mode : $2"; }
MODE2="F2 - screen size changing"
MODE3="F3 - single line drawing  ├─┴┐"

# Start-up: the picture, not the size message; a blank row between the frame
# and the status line is left out, so the status line is on the last row.
check "no size message" "" "$(e2e_screen | grep -F 'needs a terminal')"
check_row "top border" 1 "$TOP"
check_row "bottom border" 12 "$BOTTOM"
check_row "row below the frame blank" 13 ""
check_row "status line on the last row" 24 "$(status 40x10 "$MODE2")"

# Resized between 80x24 and 80x25 while typing: the same picture, the status
# line on the last row either way, the cursor on the same cell.
e2e_keys F3
e2e_type ab
tmx resize-window -t app -x 80 -y 25; e2e_settle
check_row "at 80x25: typed row" 2 "║ab${S40:2}║"
check_row "at 80x25: status line" 25 "$(status 40x10 "$MODE3")"
check "at 80x25: cursor" "3,1" "$(e2e_cursor)"
tall=$(e2e_screen)
tmx resize-window -t app -x 80 -y 24; e2e_settle
check "at 80x24: the 80x25 picture less one blank row" "$(echo "$tall" | sed 24d)" "$(e2e_screen)"
e2e_type c
check_row "typing goes on at 80x24" 2 "║abc${S40:3}║"
check "cursor after typing" "4,1" "$(e2e_cursor)"

# Help (mode 3): the row left out is the empty one above the prompt, which
# holds the cursor.
e2e_keys F1
check_row "help heading" 1 "Global commands :"
check_row "help mode 3" 14 "Context help - mode F3 :"
check_row "help's last line of text" 23 "Check out the keys: Ins, Del, Home, End, PgUp and PgDn yourself."
check_row "help prompt on the last row" 24 "Press any key to exit help ..."
check "cursor after the prompt" "31,23" "$(e2e_cursor)"
e2e_keys Escape

# A 40x22 design: no blank row. With the cursor at the top the status line
# is left out; with it near the bottom the top border is.
e2e_keys F2
for i in $(seq 12); do e2e_keys Down; done
e2e_keys F3
e2e_keys PageUp
check_row "22 rows, cursor at the top: top border" 1 "$TOP"
check_row "22 rows, cursor at the top: bottom border last" 24 "$BOTTOM"
check "22 rows, cursor at the top, after abc" "4,1" "$(e2e_cursor)"

e2e_keys PageDown
e2e_keys Home
check_row "cursor on the last row: bottom border" 23 "$BOTTOM"
check_row "cursor on the last row: status line" 24 "$(status 40x22 "$MODE3")"
check "cursor on the last row" "1,21" "$(e2e_cursor)"

# A frame corner drawn near the bottom: the picture stays, the cursor with it.
e2e_keys Up
e2e_keys Up
for k in M-Right M-Right M-Right M-Down M-Down; do e2e_keys "$k"; done
check_row "frame near the bottom: line and corner" 20 "║───┐${S36}║"
check_row "frame near the bottom: vertical" 21 "║   │${S36}║"
check_row "frame near the bottom: last row" 22 "║${S40}║"
check_row "frame near the bottom: bottom border" 23 "$BOTTOM"
check_row "frame near the bottom: status" 24 "$(status 40x22 "$MODE3")"
check "cursor below the corner" "4,21" "$(e2e_cursor)"

# With the top border left out, its marks and prompts show in the bottom
# border, in their own columns, while they last; the design stays in place.
h() { printf '═%.0s' $(seq "$1"); }
FIRST="║abc${S40:3}║"
check_row "the design's first row at the top" 1 "$FIRST"
e2e_keys IC
check_row "Ins in the bottom border" 23 "╚$(h 18) Ins $(h 17)╝"
e2e_keys M-n
check_row "Ins and the readout" 23 "╚$(h 18) Ins $(h 11) 4,22 ╝"
check_row "the design stays where it was" 1 "$FIRST"
e2e_keys IC
check_row "the readout alone" 23 "╚$(h 34) 4,22 ╝"
e2e_keys M-n
check_row "no mark: the bottom border's own label" 23 "$BOTTOM"
e2e_keys M-e
check_row "erase mode" 23 "╚═ Erase $(h 32)╝"
e2e_keys M-e
e2e_keys M-f
check_row "the fill prompt" 23 "╚═ Fill with? $(h 27)╝"
e2e_keys Escape
e2e_keys M-r
check_row "the find prompt" 23 "╚═ Find? $(h 32)╝"
e2e_keys -l x
check_row "the replace prompt" 23 "╚═ Replace x with? $(h 22)╝"
check_row "the design still in place" 1 "$FIRST"
e2e_keys Escape
check_row "the prompt gone, the label back" 23 "$BOTTOM"
check "the cursor where it was" "4,21" "$(e2e_cursor)"

# The same at 80x25 shows every row; back at 80x24 the top border is left out.
tmx resize-window -t app -x 80 -y 25; e2e_settle
check_row "at 80x25: top border" 1 "$TOP"
check_row "at 80x25: the corner" 21 "║───┐${S36}║"
check "at 80x25: cursor" "4,22" "$(e2e_cursor)"
tall=$(e2e_screen)
tmx resize-window -t app -x 80 -y 24; e2e_settle
check "at 80x24: the 80x25 picture less its top row" "$(echo "$tall" | sed 1d)" "$(e2e_screen)"

# The code chart (cursor hidden, left where it was near the bottom): its
# top frame row is left out, its bottom frame row shows.
e2e_keys F9
check_row "chart first row at the top" 1 "   ║ 1 ☺ │27 ← │50 2 │73 I │ 96 \` │119 w │142 Ä │165 Ñ │188 ╝ │211 ╙ │234 Ω ║"
check_row "chart bottom frame last" 24 "   ╚═════╧═════╧═════╧═════╧══════╧══════╧══════╧══════╧══════╧══════╧══════╝"
e2e_keys Escape

# Back to the top: the status line is left out again, the top border shows.
e2e_keys PageUp
check_row "cursor back at the top: top border" 1 "$TOP"
check_row "cursor back at the top: the corner" 21 "║───┐${S36}║"
check "cursor back at the top" "4,1" "$(e2e_cursor)"
e2e_keys F9
check_row "chart top frame with the cursor at the top" 1 "   ╔═════╤═════╤═════╤═════╤══════╤══════╤══════╤══════╤══════╤══════╤══════╗"
check_row "chart first row" 2 "   ║ 1 ☺ │27 ← │50 2 │73 I │ 96 \` │119 w │142 Ä │165 Ñ │188 ╝ │211 ╙ │234 Ω ║"
e2e_keys Escape
e2e_finish
