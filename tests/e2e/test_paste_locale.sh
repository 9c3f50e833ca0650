#!/usr/bin/env bash
# A bracketed paste arrives whole, even though typed-ahead keys are
# discarded; and a locale that is not UTF-8 still gets a readable picture.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start
e2e_keys F3

tmx set-buffer "$(printf 'ab═╬✓░\ncd')"
tmx paste-buffer -p -t app
e2e_settle
check_row "pasted first line, the check mark skipped" 2 "║ab═╬░$(printf '%35s' '')║"
check_row "line break as Enter" 3 "║cd$(printf '%38s' '')║"
check "cursor after the paste" "3,2" "$(e2e_cursor)"
e2e_keys F10; e2e_keys y; e2e_keys n
e2e_wait_for "[exit" 5
tmx kill-server

# LANG=C: the frame is drawn with the terminal's line-drawing set, which tmux
# reports as the VT100 letters l q k x m j.
SOCK="fw-e2e-$$-$RANDOM-c"
E2E_ENV="LANG=C LC_ALL=C" e2e_start
row1=$(e2e_row 1)
check "frame top in line drawing" "lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk" "$row1"
check_row "status line readable" 25 "==> F1 - Help <== | Screen size : 40x10 | Mode : F2 - screen size changing"
e2e_finish
