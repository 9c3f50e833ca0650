// Window output: positioned text inside the active console window, with
// wrapping at its right column and scrolling of the window alone.
#include <cstdarg>

#include "console/backend.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/format.h"

namespace {
// Scrolls the rows of the active window up by one and blanks its bottom row.
void scroll_window() {
  const int left = console.win_left - 1, right = console.win_right - 1;
  for (int y = console.win_top - 1; y < console.win_bottom - 1; ++y)
    for (int x = left; x <= right; ++x) console.cells[y][x] = console.cells[y + 1][x];
  for (int x = left; x <= right; ++x) console.cells[console.win_bottom - 1][x] = Cell{32, console.text_attr};
}

// Moves the cursor one row down inside the window, scrolling at the bottom.
void line_down() {
  if (console.cursor_row + 1 < console.win_bottom)
    ++console.cursor_row;
  else
    scroll_window();
}
}  // namespace

void con_window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > CONSOLE_COLS || bottom > CONSOLE_ROWS || left > right || top > bottom) return;
  console.win_left = static_cast<uint8_t>(left);
  console.win_top = static_cast<uint8_t>(top);
  console.win_right = static_cast<uint8_t>(right);
  console.win_bottom = static_cast<uint8_t>(bottom);
  console.cursor_col = static_cast<uint8_t>(left - 1);
  console.cursor_row = static_cast<uint8_t>(top - 1);
}

void con_clear() {
  for (int y = console.win_top - 1; y < console.win_bottom; ++y)
    for (int x = console.win_left - 1; x < console.win_right; ++x) console.cells[y][x] = Cell{32, console.text_attr};
  console.cursor_col = static_cast<uint8_t>(console.win_left - 1);
  console.cursor_row = static_cast<uint8_t>(console.win_top - 1);
}

void con_goto(int col, int row) {
  const int x = console.win_left - 1 + col - 1;
  const int y = console.win_top - 1 + row - 1;
  if (col < 1 || row < 1 || x > console.win_right - 1 || y > console.win_bottom - 1) return;
  console.cursor_col = static_cast<uint8_t>(x);
  console.cursor_row = static_cast<uint8_t>(y);
}

int con_where_row() { return console.cursor_row + 1 - (console.win_top - 1); }

void con_putch(int ch) {
  const uint8_t c = static_cast<uint8_t>(ch);
  switch (c) {
    case 7:
      ++console.bells;
      backend_current()->beep();
      return;
    case 8:
      if (console.cursor_col > console.win_left - 1) --console.cursor_col;
      return;
    case 10: line_down(); return;
    case 13: console.cursor_col = static_cast<uint8_t>(console.win_left - 1); return;
    default: break;
  }
  console.cells[console.cursor_row][console.cursor_col] = Cell{c, console.text_attr};
  if (console.cursor_col + 1 < console.win_right) {
    ++console.cursor_col;
  } else {
    console.cursor_col = static_cast<uint8_t>(console.win_left - 1);
    line_down();
  }
}

void con_print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_to(con_putch, format, args);
  va_end(args);
}
