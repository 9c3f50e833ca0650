#!/usr/bin/env bash
# A frame corner drawn with Alt-arrows in mode 3 (single) and mode 4 (double).
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

S36="                                    "
e2e_keys F3
check_row "status in mode 3" 25 "==> F1 - Help <== | Screen size : 40x10 | Mode : F3 - single line drawing  ├─┴┐"
check "cursor shown in mode 3" 1 "$(e2e_cursor_visible)"
check "cursor on the first cell" "1,1" "$(e2e_cursor)"
for k in M-Right M-Right M-Right M-Down M-Down; do e2e_keys "$k"; done
check_row "single line and corner" 2 "║───┐${S36}║"
check_row "single vertical" 3 "║   │${S36}║"
check "cursor after the strokes" "4,3" "$(e2e_cursor)"

# Mode 4, from the start of row 5.
e2e_keys F4
e2e_keys PageDown
e2e_keys Home
for i in 1 2 3 4 5; do e2e_keys Up; done
for k in M-Right M-Right M-Right M-Down M-Down; do e2e_keys "$k"; done
check_row "double line and corner" 6 "║═══╗${S36}║"
check_row "double vertical" 7 "║   ║${S36}║"

# Alt-I: the plain arrows draw, " Draw " in the top border; Escape ends it and
# places nothing, and the arrows move again.
e2e_keys F3
e2e_keys PageDown
e2e_keys Home
e2e_keys M-i
check_row "the draw mark" 1 "╔═ Draw $(printf '═%.0s' $(seq 33))╗"
for k in Right Right Right Up Up; do e2e_keys "$k"; done
check_row "a corner drawn with the arrows" 11 "║───┘${S36}║"
check_row "its vertical" 10 "║   │${S36}║"
e2e_keys Escape
check_row "the mark gone" 1 "╔$(printf '═%.0s' $(seq 40))╗"
e2e_keys Right
check "Escape placed nothing; Right only moved" "5,8" "$(e2e_cursor)"
check_row "nothing drawn by that Right" 9 "║${S36}    ║"
e2e_finish
