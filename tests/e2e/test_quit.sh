#!/usr/bin/env bash
# F10 with unsaved changes: both questions, then the banner stays on the
# normal screen with the shell's next line below it; under TERM=linux, which
# has no alternate screen, on a cleared screen in the same rows.
# terms: xterm-256color screen linux
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

e2e_keys F3
e2e_type 'x'
e2e_keys F10
check_row "quit question" 3 "           Are you sure you want to quit (Y/N) ?"
e2e_keys Escape
e2e_keys n
check_row "back after N" 2 "║x                                       ║"
e2e_keys F10
e2e_keys y
check_row "save question" 5 "           Do you want to save your screen (Y/N) ?"
e2e_keys n
e2e_wait_for "[exit" 5
check_row "nothing above the banner" 1 ""
check_row "banner top" 2 "             ╒═════════╦═════════════════════════════╦═════════╕"
check_row "banner thanks" 5 "             │           Thanks for using Framewry !           │"
check_row "banner bottom" 21 "              ╙───────────────────────────────────────────────╜"
check_row "exit status below the banner" 22 "[exit 0]"
e2e_screen | grep -q "Are you sure" && check "no dialog left on the screen" no yes
e2e_finish
