// The fold of a 24-row terminal: the choice of the console row left out.
#include "terminal/row_fold.h"

#include "console/cp437.h"

namespace {
constexpr int TOP = 0;
constexpr int BOTTOM = CONSOLE_ROWS - 1;
constexpr int MIDDLE = BOTTOM / 2;

// With nothing blank, the end row farthest from the cursor; at the very middle
// the bottom one, so that the rows above keep their places.
int farthest_end(int cursor_row) { return cursor_row > MIDDLE ? TOP : BOTTOM; }
}  // namespace

bool row_fold_blank(const Cell (&row)[CONSOLE_COLS], uint8_t attr) {
  for (const Cell& cell : row)
    if (!cp437_shows_blank(cell.ch) || cell.attr != attr) return false;
  return true;
}

int row_fold_choose(const bool (&blank)[CONSOLE_ROWS], int cursor_row, int previous) {
  const int cursor = cursor_row < TOP ? TOP : cursor_row > BOTTOM ? BOTTOM : cursor_row;
  const bool known = previous >= TOP && previous <= BOTTOM && previous != cursor;
  // Any blank row is as good as another in the same run of blank rows: the
  // picture is the same. Keeping it keeps the picture still.
  if (known && blank[previous]) return previous;
  // The last one: in the editing modes the row just above the status line,
  // which then comes up one row; on a command screen usually the bottom row.
  for (int r = BOTTOM; r >= TOP; --r)
    if (blank[r] && r != cursor) return r;
  if (known && previous == BOTTOM && cursor <= MIDDLE + ROW_FOLD_SLACK) return BOTTOM;
  if (known && previous == TOP && cursor >= MIDDLE - ROW_FOLD_SLACK) return TOP;
  return farthest_end(cursor);
}
