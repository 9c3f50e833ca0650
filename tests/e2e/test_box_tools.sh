#!/usr/bin/env bash
# The box tools of the second set in a real terminal, one after the other on
# one screen file: Alt-J joins ASCII art, Alt-A centres a row and a title,
# Alt-S carries a box with its line, Alt-F without a block fills a box's
# inside, Alt-R replaces a glyph, Alt-N shows the position; each change is
# undone once to see it was one step.
# terms: xterm-256color screen tmux-256color linux
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
e2e_init "$1" "$2"

# A design row as the view shows it: the frame's sides round 40 cells.
row() {
  local text=$1
  while [ ${#text} -lt 40 ]; do text+=" "; done
  printf '║%s║' "$text"
}

cat >"$WORK/tools.scr" <<'EOF'
+--+      ┌─ Title ──────┐
|ab|      │ab            │
+--+      └──────────────┘

            │
  ┌──┐      │       ┌──────┐
  │  ├──────┤       │  xy  │
  └──┘      │       └──────┘
            │
EOF
sed -i '1s/$/              /' "$WORK/tools.scr"  # the first row 40 wide: the screen's width
e2e_start tools.scr
check_row "loaded in mode 3" 25 "==> F1 - Help <== | Screen size : 40x9 | Mode : F3 - single line drawing  ├─┴┐"

# Alt-J: the ASCII box at the top left joins; the text stays.
e2e_keys M-j
check_row "Alt-J, top" 2 "$(row "┌──┐      ┌─ Title ──────┐")"
check_row "Alt-J, side" 3 "$(row "│ab│      │ab            │")"
check_row "Alt-J, bottom" 4 "$(row "└──┘      └──────────────┘")"
e2e_keys M-z
check_row "Alt-J undone" 2 "$(row "+--+      ┌─ Title ──────┐")"

# Alt-A on row 1 between the walls in columns 10 and 25, twice; then on the title.
e2e_keys Down
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do e2e_keys Right; done
e2e_keys M-a
check_row "Alt-A centres" 3 "$(row "|ab|      │      ab      │")"
e2e_keys M-a
check_row "Alt-A again: right" 3 "$(row "|ab|      │            ab│")"
e2e_keys Up
e2e_keys M-a
check_row "Alt-A on the title" 2 "$(row "+--+      ┌─── Title ────┐")"

# Alt-S: the box at columns 2-5, rows 5-7, one row up; its line bends.
e2e_keys Home; e2e_keys PageUp
for k in Down Down Down Down Down Right Right; do e2e_keys "$k"; done
e2e_keys M-b
for k in Right Right Right Down Down; do e2e_keys "$k"; done
e2e_keys M-s
e2e_keys Up
check_row "Alt-S while carried: the line bends" 7 "$(row "  │  ├┐     │       ┌──────┐")"
e2e_keys Enter
check_row "Alt-S, the box's top" 6 "$(row "  ┌──┐      │")"
check_row "Alt-S, the line's bend" 7 "$(row "  │  ├┐     │       ┌──────┐")"
check_row "Alt-S, the line's new row" 8 "$(row "  └──┘└─────┤       │  xy  │")"
check_row "Alt-S, the box's old bottom" 9 "$(row "            │       └──────┘")"
e2e_keys M-z
check_row "Alt-S undone" 8 "$(row "  │  ├──────┤       │  xy  │")"

# Alt-F without a block inside the right box: its blanks up to the text.
e2e_keys Home; e2e_keys PageUp
for i in 1 2 3 4 5 6; do e2e_keys Down; done
for i in $(seq 21); do e2e_keys Right; done
e2e_keys M-f
check "Alt-F asks in the top border" 1 "$(e2e_row 1 | grep -c '^╔═ Fill with? ═*╗$')"
e2e_keys M-1
check_row "Alt-F fills the box's inside up to the text" 8 "$(row "  │  ├──────┤       │░░xy  │")"

# Alt-R: every x becomes X, asked for in the top border.
e2e_keys M-r
check "Alt-R asks what to find" 1 "$(e2e_row 1 | grep -c '^╔═ Find? ═*╗$')"
e2e_keys -l x
check "then what to put in its place" 1 "$(e2e_row 1 | grep -c '^╔═ Replace x with? ═*╗$')"
e2e_keys -l X
check_row "Alt-R replaced" 8 "$(row "  │  ├──────┤       │░░Xy  │")"
e2e_keys M-z
check_row "Alt-R undone" 8 "$(row "  │  ├──────┤       │░░xy  │")"

# Alt-N: the cursor's column and row from 1, before the right corner.
e2e_keys M-n
check_row "Alt-N on" 1 "╔$(printf '═%.0s' $(seq 34)) 22,7 ╗"
e2e_keys M-n
check_row "Alt-N off" 1 "╔$(printf '═%.0s' $(seq 40))╗"
e2e_finish
