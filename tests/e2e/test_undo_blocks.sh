#!/usr/bin/env bash
# Undo and redo of a frame, a block copied, flipped and pasted, its reverse
# video, the OSC 52 text that tmux keeps as a paste buffer, and the extension
# page; every key as the terminal sends it.
# terms: xterm-256color screen tmux-256color linux
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start
tmx set -s set-clipboard on

sp() { printf '%*s' "$1" ''; }
B40="║$(sp 40)║"

# A frame drawn in one run of strokes: one undo step.
e2e_keys F3
for k in M-Right M-Right M-Right M-Right M-Down M-Down M-Left M-Left M-Left M-Left M-Up M-Up; do e2e_keys "$k"; done
check_row "frame, top" 2 "║┬───┐$(sp 35)║"
check_row "frame, side" 3 "║│   │$(sp 35)║"
check_row "frame, bottom" 4 "║└───┘$(sp 35)║"
e2e_keys M-z
check_row "frame undone, top" 2 "$B40"
check_row "frame undone, bottom" 4 "$B40"
check "cursor back where the frame began" "1,1" "$(e2e_cursor)"
e2e_keys M-y
check_row "frame redone" 4 "║└───┘$(sp 35)║"
e2e_keys M-BSpace
check_row "Alt-Backspace undoes too" 2 "$B40"
e2e_keys M-y
check_row "redone again" 2 "║┬───┐$(sp 35)║"

# Marked: the block in reverse video, and only the block.
e2e_keys M-b
for k in Right Right Right Right Down Down; do e2e_keys "$k"; done
marked=$(tmx capture-pane -e -p -t app | sed -n 3p)
check "the marked row in reverse video" "║"$'\e[7m'"│   │"$'\e[0m' "$(printf '%s' "$marked" | grep -o "^║"$'\e\\[7m'"[^"$'\e'"]*"$'\e\\[0m')"
e2e_keys M-c
check "still marked after the copy" "$marked" "$(tmx capture-pane -e -p -t app | sed -n 3p)"
check "the copy says so in the top border" 1 "$(e2e_row 1 | grep -c '^╔═ Copied 5x3 ═*╗$')"
check "the copy in the clipboard (tmux buffer)" "┬───┐
│   │
└───┘" "$(tmx show-buffer)"

# Paste it to the right, then flip that copy left-right. The first arrow
# ends the marking and moves.
for i in 1 2 3 4 5 6 7 8 9 10; do e2e_keys Right; done
check "no reverse video once an arrow moved" "" "$(tmx capture-pane -e -p -t app | sed -n 2,4p | grep -F $'\e[7m')"
check "the note gone at the next key" 1 "$(e2e_row 1 | grep -c '^╔═*╗$')"
e2e_keys Up; e2e_keys Up
e2e_keys M-p
check_row "pasted, top" 2 "║┬───┐$(sp 9)┬───┐$(sp 21)║"
check_row "pasted, bottom" 4 "║└───┘$(sp 9)└───┘$(sp 21)║"
e2e_keys M-b
for k in Right Right Right Right Down Down; do e2e_keys "$k"; done
e2e_keys M-l
check_row "flipped, top" 2 "║┬───┐$(sp 9)┌───┬$(sp 21)║"
check_row "flipped, bottom" 4 "║└───┘$(sp 9)└───┘$(sp 21)║"
e2e_keys M-z
check_row "flip undone" 2 "║┬───┐$(sp 9)┬───┐$(sp 21)║"

# Alt-H: the extension pages, each left with any key.
e2e_keys M-h
check_row "extension page heading" 1 "Extension keys :"
check "first extension page leads to the next" "1" "$(e2e_screen | grep -c 'Press any key for more ...')"
e2e_keys x
check_row "second extension page heading" 1 "Extension keys : boxes, in modes F3 and F4 :"
e2e_keys x
check_row "third extension page heading" 1 "Extension keys : more box tools, in modes F3 and F4 :"
check "last extension page ends like the help" "1" "$(e2e_screen | grep -c 'Press any key to exit help ...')"
e2e_keys x
check_row "back in the view" 2 "║┬───┐$(sp 9)┬───┐$(sp 21)║"
check_row "status line as before" 25 "==> F1 - Help <== | Screen size : 40x10 | Mode : F3 - single line drawing  ├─┴┐"

# Cut, fill, transparent paste, move, and the upside-down flip.
e2e_keys PageUp; e2e_keys Home
for i in 1 2 3 4 5; do e2e_keys Down; done
e2e_type "a b"
e2e_keys Home; e2e_keys M-b; e2e_keys Right; e2e_keys Right; e2e_keys M-x
check_row "cut" 7 "$B40"
e2e_keys Home; e2e_keys M-b; e2e_keys Right; e2e_keys Right; e2e_keys M-f; e2e_type "#"
check_row "filled" 7 "║###$(sp 37)║"
e2e_keys Home; e2e_keys M-t
check_row "pasted transparently" 7 "║a#b$(sp 37)║"
e2e_keys M-b; e2e_keys Right; e2e_keys Right; e2e_keys M-m; e2e_keys Down; e2e_keys Down; e2e_keys Enter
check_row "moved away" 7 "$B40"
check_row "moved here" 9 "║a#b$(sp 37)║"
e2e_keys PageUp; e2e_keys Home
e2e_keys M-b; for k in Right Right Right Right Down Down; do e2e_keys "$k"; done
e2e_keys M-u
check_row "upside down, top" 2 "║┌───┐$(sp 9)┬───┐$(sp 21)║"
check_row "upside down, bottom" 4 "║┴───┘$(sp 9)└───┘$(sp 21)║"
e2e_finish
