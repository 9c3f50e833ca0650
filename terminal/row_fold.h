// Showing the 80x25 console on a terminal one row shorter: which console row
// the terminal leaves out (the fold), where the others land, and the row
// that shows a folded top border's text. Pure: the terminal output asks it
// before every present; the tests ask it directly.
//
//   console row   0 1 2 ... f-1  f  f+1 ... 24
//   terminal row  0 1 2 ... f-1  -   f  ... 23
#pragma once
#include <cstdint>

#include "console/console_state.h"

// The smallest terminal the program draws in; below it the terminal shows a
// message naming this size. One row shorter than the console: the fold.
constexpr int MIN_TERMINAL_COLS = CONSOLE_COLS;
constexpr int MIN_TERMINAL_ROWS = CONSOLE_ROWS - 1;

// No row is left out (a terminal of 25 rows or more).
constexpr int ROW_FOLD_NONE = -1;

// How far past the middle of the console, towards a hidden top or bottom row,
// the cursor may go before that row comes back: enough that a cursor going up
// and down around the middle, or a held arrow key, never makes the picture
// jump back and forth.
constexpr int ROW_FOLD_SLACK = 3;

// Whether a console row shows nothing: every cell a blank character (space,
// 00h or FFh) in the plain attribute `attr`.
bool row_fold_blank(const Cell (&row)[CONSOLE_COLS], uint8_t attr);

// The console row to leave out, never the cursor's row (0 to 24, clamped).
// `blank` says which rows row_fold_blank found blank; `previous` is the fold
// of the last present (ROW_FOLD_NONE at first). A blank row is folded when
// there is one, the previous fold kept while still blank; with no blank row,
// the top or bottom row farthest from the cursor, kept until the cursor goes
// ROW_FOLD_SLACK rows past the middle towards it.
int row_fold_choose(const bool (&blank)[CONSOLE_ROWS], int cursor_row, int previous);

// The console row shown on `terminal_row` under `fold`.
constexpr int row_fold_console_row(int terminal_row, int fold) {
  return fold != ROW_FOLD_NONE && terminal_row >= fold ? terminal_row + 1 : terminal_row;
}

// The terminal row that shows `console_row` under `fold`; -1 for the folded row.
constexpr int row_fold_terminal_row(int console_row, int fold) {
  if (fold == ROW_FOLD_NONE || console_row < fold) return console_row;
  return console_row == fold ? -1 : console_row - 1;
}

// With the top row left out, what it says must still be seen: when that row
// is the top edge of a double frame (╔ to ╗) with text set into it, as the
// editor's top border with its prompts and marks, the frame's bottom edge
// (╚ to ╝ in the same columns) shows the top edge's cells between the
// corners in place of its own. The bottom edge's console row into
// `*edge_row` and the row to show there into `shown`; false when the top row
// is no such edge, holds no text or has no bottom edge below it.
bool row_fold_lent_edge(const Cell (&rows)[CONSOLE_ROWS][CONSOLE_COLS], int* edge_row, Cell (&shown)[CONSOLE_COLS]);
