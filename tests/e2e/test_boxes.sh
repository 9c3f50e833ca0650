#!/usr/bin/env bash
# Box tools in a real terminal: a dialog framed with Alt-W, a word boxed, a
# divider drawn with strokes and erased again with Alt-E, its joints mended.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

sp() { printf "%${1}s" ""; }
line() { printf '─%.0s' $(seq "$1"); }
e2e_keys F3
# The block (2,1)-(22,6), framed.
e2e_keys Down; e2e_keys Right; e2e_keys Right
e2e_keys M-b
for i in $(seq 20); do e2e_keys Right; done
for i in $(seq 5); do e2e_keys Down; done
e2e_keys M-w
check_row "frame, top" 3 "║  ┌$(line 19)┐$(sp 17)║"
check_row "frame, side" 5 "║  │$(sp 19)│$(sp 17)║"
check_row "frame, bottom" 8 "║  └$(line 19)┘$(sp 17)║"
check "the block stays marked" 1 "$(tmx capture-pane -e -p -t app | sed -n 3p | grep -c $'\e\\[7m')"
e2e_keys Escape
check "Escape ends the marking" 0 "$(tmx capture-pane -e -p -t app | sed -n 3,8p | grep -c $'\e\\[7m')"
check_row "Escape placed nothing" 8 "║  └$(line 19)┘$(sp 17)║"

# A word in the left panel, boxed: the frame goes one cell further out.
e2e_keys PageUp; e2e_keys Home
for i in 1 2 3; do e2e_keys Down; done
for i in 1 2 3 4 5; do e2e_keys Right; done
e2e_type "OK"
e2e_keys Left; e2e_keys Left
e2e_keys M-b; e2e_keys Right; e2e_keys M-w; e2e_keys Escape
check_row "word boxed, top" 4 "║  │ ┌──┐$(sp 14)│$(sp 17)║"
check_row "word boxed" 5 "║  │ │OK│$(sp 14)│$(sp 17)║"
check_row "word boxed, bottom" 6 "║  │ └──┘$(sp 14)│$(sp 17)║"

# A divider at column 12, from the top edge to the bottom edge.
e2e_keys PageUp; e2e_keys Home; e2e_keys Down
for i in $(seq 12); do e2e_keys Right; done
for i in 1 2 3 4 5; do e2e_keys M-Down; done
check_row "divider meets the top edge" 3 "║  ┌$(line 9)┬$(line 9)┐$(sp 17)║"
check_row "divider meets the bottom edge" 8 "║  └$(line 9)┴$(line 9)┘$(sp 17)║"

# Erase mode: the mark in the top border; the divider's cells erased from
# the bottom up, its two T-junctions mended into the edges.
e2e_keys Up
e2e_keys M-e
check_row "erase mark" 1 "╔═ Erase $(printf '═%.0s' $(seq 32))╗"
for i in 1 2 3 4; do e2e_keys M-Up; done
check_row "top edge mended" 3 "║  ┌$(line 19)┐$(sp 17)║"
check_row "divider gone" 7 "║  │$(sp 19)│$(sp 17)║"
check_row "bottom edge mended" 8 "║  └$(line 19)┘$(sp 17)║"
check "cursor on the top edge" "13,2" "$(e2e_cursor)"
e2e_keys M-e
check_row "erase mark gone" 1 "╔$(printf '═%.0s' $(seq 40))╗"

# One undo takes the erasing back, a second the divider.
e2e_keys M-z
check_row "erasing undone" 3 "║  ┌$(line 9)┬$(line 9)┐$(sp 17)║"
e2e_finish
