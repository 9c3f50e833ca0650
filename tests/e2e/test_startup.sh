#!/usr/bin/env bash
# Started without a file: the blank 40 x 10 screen in mode 2, cursor hidden.
# Also under vt100, whose entry asks for delays ("$<50>" after its clear,
# "$<5>" after its moves) that must not be written out as text.
# terms: xterm-256color screen vt100
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

H40="════════════════════════════════════════"
S40="                                        "
check_row "top border" 1 "╔${H40}╗"
check_row "first screen row" 2 "║${S40}║"
check_row "last screen row" 11 "║${S40}║"
check_row "bottom border with the label" 12 "╚═══════════ Framewry (c) 2026 ══════════╝"
check_row "status line" 25 "==> F1 - Help <== | Screen size : 40x10 | Mode : F2 - screen size changing"
# A VT100 has no way to hide its cursor.
if infocmp -1 "$TERM_UNDER_TEST" 2>/dev/null | grep -q 'civis='; then
  check "cursor hidden in mode 2" 0 "$(e2e_cursor_visible)"
fi

# One row fewer, one column more.
e2e_keys Up
e2e_keys Right
check_row "status after resize" 25 "==> F1 - Help <== | Screen size : 41x9 | Mode : F2 - screen size changing"
check_row "new bottom border" 11 "╚═══════════ Framewry (c) 2026 ═══════════╝"
e2e_finish
