#!/usr/bin/env bash
# An ANSI screen with a SAUCE record imported by the real binary and opened
# in the editor: the design shows as drawn, colours and moves gone; then a
# window of it with --crop, and a capture piped in.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
FIXTURES=$(cd "$(dirname "$0")/../fixtures/import" && pwd)

(cd "$WORK" && "$BIN" --import "$FIXTURES/hello.ans" hello.scr 2>/dev/null)
check "the import made the design" 0 $?
e2e_start hello.scr

S74=$(printf '%74s' '')
check_row "the box's top" 2 "║╔══════════╗${S74:0:66}║"
check_row "the box's text" 3 "║║  HELLO   ║${S74:0:66}║"
check_row "the box's bottom" 4 "║╚══════════╝${S74:0:66}║"
check_row "the full row, cut to 78" 6 "║$(printf '░%.0s' $(seq 78))║"
check_row "the row after it: no blank row between" 7 "║END$(printf '%75s' '')║"
check_row "the character placed by CUP" 8 "║${S74}X   ║"
check_row "status line" 25 "==> F1 - Help <== | Screen size : 78x7 | Mode : F3 - single line drawing  ├─┴┐"
e2e_keys F10
e2e_keys n

# The tree of a capture, its colours dropped, as a window of 20x3.
(cd "$WORK" && "$BIN" --import --crop 20x3+0+2 - tree.scr < "$FIXTURES/tree.log" 2>/dev/null)
check "the window was imported" 0 $?
check "the window's rows" "$(printf '.\n├── docs\n│   └── notes.txt')" "$(cd "$WORK" && "$BIN" --export --trim tree.scr)"
e2e_finish
