// The fold of a 24-row terminal: the choice of the console row left out, and
// the bottom border that shows a folded top border's marks.
#include "terminal/row_fold.h"

#include "console/box_arms.h"
#include "console/cp437.h"

namespace {
constexpr int TOP = 0;
constexpr int BOTTOM = CONSOLE_ROWS - 1;
constexpr int MIDDLE = BOTTOM / 2;

// With nothing blank, the end row farthest from the cursor; at the very middle
// the bottom one, so that the rows above keep their places.
int farthest_end(int cursor_row) { return cursor_row > MIDDLE ? TOP : BOTTOM; }

// The double frame's corners.
constexpr uint8_t TOP_LEFT = 201, TOP_RIGHT = 187, BOTTOM_LEFT = 200, BOTTOM_RIGHT = 188;  // ╔ ╗ ╚ ╝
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

bool row_fold_lent_edge(const Cell (&rows)[CONSOLE_ROWS][CONSOLE_COLS], int* edge_row, Cell (&shown)[CONSOLE_COLS]) {
  const Cell(&top)[CONSOLE_COLS] = rows[TOP];
  int left = 0;
  while (left < CONSOLE_COLS && cp437_shows_blank(top[left].ch)) ++left;
  if (left == CONSOLE_COLS || top[left].ch != TOP_LEFT) return false;
  // Text is whatever is no line: a mark's letters and the blanks around them.
  int right = left + 1;
  bool text = false;
  for (; right < CONSOLE_COLS && top[right].ch != TOP_RIGHT; ++right)
    if (box_arms(top[right].ch) == 0) text = true;
  if (right == CONSOLE_COLS || !text) return false;
  for (int r = TOP + 1; r <= BOTTOM; ++r) {
    if (rows[r][left].ch != BOTTOM_LEFT || rows[r][right].ch != BOTTOM_RIGHT) continue;
    for (int c = 0; c < CONSOLE_COLS; ++c) shown[c] = c > left && c < right ? top[c] : rows[r][c];
    *edge_row = r;
    return true;
  }
  return false;
}
