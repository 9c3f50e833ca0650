#!/usr/bin/env bash
# F7 writes the screen file byte for byte; in a UTF-8 locale names go to the
# file system as UTF-8 and a UTF-8 design goes back as UTF-8.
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

# Typed with é, the name is the one the shell lists (the locale is C.UTF-8).
e2e_keys F7
e2e_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace  # out.txt was offered
e2e_keys -l 'café.scr'
e2e_keys Enter
check_row "saved under the UTF-8 name" 8 "Screen saved."
e2e_keys Space
if cmp -s "$expected" "$WORK/café.scr"; then check "café.scr on disk" same same; else check "café.scr on disk" same "$(ls "$WORK")"; fi

# A design kept as UTF-8 loads as its glyphs and is saved back as UTF-8.
printf '╔═╗\r\n║é║\r\n╚═╝\r\n' > "$WORK/utf8.scr"
e2e_keys F8
e2e_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace  # café.scr was offered
e2e_keys -l 'utf8.scr'
e2e_keys Enter
check_row "loaded" 6 "Screen loaded."
e2e_keys Space
check_row "UTF-8 design shown as its glyphs" 3 "║║é║                 ║"
e2e_keys -l 'x'
e2e_keys F7
e2e_keys Enter
e2e_keys y
check_row "saved back" 11 "Screen saved."
e2e_keys Space
{ printf 'x═╗%17s\r\n' ''; printf '║é║%17s\r\n' ''; printf '╚═╝%17s\r\n' ''; } > "$expected"
if cmp -s "$expected" "$WORK/utf8.scr"; then check "saved back as UTF-8" same same; else check "saved back as UTF-8" same "$(od -c "$WORK/utf8.scr" | head -3)"; fi
e2e_finish
