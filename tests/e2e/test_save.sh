#!/usr/bin/env bash
# F7 writes the screen file byte for byte.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

e2e_keys F3
e2e_type 'Hi'
e2e_keys F7
check_row "save prompt" 3 "SAVING screen to a file. Press Esc to cancel."
e2e_keys -l 'out.txt'
e2e_keys Enter
check_row "saved" 8 "Screen saved."
check_row "key wait" 10 "Press any key to continue ..."
e2e_keys Space
check_row "back in the editor" 2 "║Hi                                      ║"

expected="$WORK/expected"
{
  printf 'Hi%38s\r\n' ''
  for i in 1 2 3 4 5 6 7 8 9; do printf '%40s\r\n' ''; done
} > "$expected"
if cmp -s "$expected" "$WORK/out.txt"; then check "file bytes" same same; else check "file bytes" same "differ: $(od -c "$WORK/out.txt" | head -3)"; fi

# Saving again over the file asks first.
e2e_keys F7
e2e_keys Enter
check_row "overwrite question" 8 "This file exists. Overwrite (Y/N) ?"
e2e_keys y
check_row "echoed answer" 8 "This file exists. Overwrite (Y/N) ? Y"
check_row "saved again" 11 "Screen saved."
e2e_keys Space
e2e_finish
