#!/usr/bin/env bash
# F1 in modes 2 and 3, F9, F6 then typing with the new step, F5 with sed.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
printf 'aaa\r\naXa\r\n' > "$WORK/a.txt"
E2E_UNSET="-u COMSPEC" e2e_start a.txt

check_row "loaded in mode 3" 25 "==> F1 - Help <== | Screen size : 20x3 | Mode : F3 - single line drawing  ├─┴┐"
check_row "loaded row" 2 "║aaa                 ║"

e2e_keys F5
check_row "editor prompt" 1 "Calling an external editor. Press Esc to cancel."
e2e_keys -l 'sed -i s/a/b/'
e2e_keys Enter
check_row "edited row 0" 2 "║baa                 ║"
check_row "edited row 1" 3 "║bXa                 ║"

e2e_keys F1
check_row "help heading" 1 "Global commands :"
check_row "help mode 3" 14 "Context help - mode F3 :"
check_row "help prompt on the last row" 25 "Press any key to exit help ..."
e2e_keys Down
check_row "help left on an extended key" 2 "║baa                 ║"

e2e_keys F2
e2e_keys F1
check_row "help mode 2" 14 "Context help - mode F2 :"
check_row "help mode 2 prompt" 22 "Press any key to exit help ..."
e2e_keys x

e2e_keys F9
check_row "chart top" 1 "   ╔═════╤═════╤═════╤═════╤══════╤══════╤══════╤══════╤══════╤══════╤══════╗"
check_row "chart first row" 2 "   ║ 1 ☺ │27 ← │50 2 │73 I │ 96 \` │119 w │142 Ä │165 Ñ │188 ╝ │211 ╙ │234 Ω ║"
e2e_keys Escape

e2e_keys F3
e2e_keys F6
check_row "step screen" 4 "Horizontal movement : 1"
e2e_keys 2
e2e_keys 1
e2e_type 'cd'
check_row "first typed" 2 "║caa                 ║"
check_row "second typed two right, one down" 3 "║bXd                 ║"
e2e_finish
