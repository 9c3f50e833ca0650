// Window output: positioned text inside the active console window, with
// wrapping at its right column and scrolling of the window alone.
#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "console/control_chars.h"
#include "console/format.h"

namespace {
// Scrolls the rows of the active window up by one and blanks its bottom row.
void scroll_window() {
  const int left = console.win_left - 1, right = console.win_right - 1;
  for (int y = console.win_top - 1; y < console.win_bottom - 1; ++y)
    for (int x = left; x <= right; ++x) console.cells[y][x] = console.cells[y + 1][x];
  console_fill_cells(&console.cells[console.win_bottom - 1][left], right - left + 1, Cell{32, console.text_attr});
  console_rows_written(console.win_top - 1, console.win_bottom - 1);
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
  // The bounds and the attribute are read once: a cell written is a byte the
  // compiler must assume could be one of them.
  const Cell blank{32, console.text_attr};
  const int left = console.win_left - 1, width = console.win_right - left;
  for (int y = console.win_top - 1; y < console.win_bottom; ++y)
    console_fill_cells(&console.cells[y][left], width, blank);
  console_rows_written(console.win_top - 1, console.win_bottom - 1);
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

namespace {
// BEL, BS, LF and CR move or sound instead of showing.
constexpr uint32_t CONTROLS = 1u << 7 | 1u << 8 | 1u << 10 | 1u << 13;
bool is_control(uint8_t c) { return c < 14 && (CONTROLS >> c & 1) != 0; }

// The cell under the cursor, about to be written from on (within its row).
Cell* cursor_cell() {
  console_rows_written(console.cursor_row, console.cursor_row);
  return &console.cells[console.cursor_row][console.cursor_col];
}

// Moves the cursor past the n cells just written from it on, the last of them
// no further than the window's right column, and wraps when they reach that
// column: what that many con_putch calls of shown characters do.
void advance(int n) {
  console.cursor_col = static_cast<uint8_t>(console.cursor_col + n);
  if (console.cursor_col >= console.win_right) {
    console.cursor_col = static_cast<uint8_t>(console.win_left - 1);
    line_down();
  }
}

void put_shown(uint8_t c, int n) {
  console_fill_cells(cursor_cell(), n, Cell{c, console.text_attr});
  advance(n);
}

// Cells left in the cursor's row of the window, the cursor's own included;
// one when teletype output left the cursor right of the window, which the
// next character then wraps back into.
int room() { return std::max(1, console.win_right - console.cursor_col); }
}  // namespace

void con_putch(int ch) {
  const uint8_t c = static_cast<uint8_t>(ch);
  if (!console_control(c, console.win_left - 1, line_down)) put_shown(c, 1);
}

void con_putch_repeat(int ch, int n) {
  const uint8_t c = static_cast<uint8_t>(ch);
  if (is_control(c)) {
    for (int i = 0; i < n; ++i) con_putch(c);
    return;
  }
  while (n > 0) {
    const int k = std::min(n, room());
    put_shown(c, k);
    n -= k;
  }
}

void con_write(const char* text, int n) {
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  while (n > 0) {
    if (is_control(*p)) {
      con_putch(*p++);
      --n;
      continue;
    }
    // A stretch of shown characters up to the window's right column: cells
    // written one after another, the cursor moved once.
    int k = 1;
    const int most = std::min(n, room());
    while (k < most && !is_control(p[k])) ++k;
    Cell* cell = cursor_cell();
    const uint8_t attr = console.text_attr;
    for (int i = 0; i < k; ++i) cell[i] = Cell{p[i], attr};
    advance(k);
    p += k;
    n -= k;
  }
}

namespace {
// con_print gathers what it formats and writes it in one go: a format's
// stretches, its numbers and strings come in runs of a few characters each.
// A scratch buffer of one call.
struct Gathered {
  char text[160];
  int len;
};
Gathered gathered;

void flush_gathered() {
  con_write(gathered.text, gathered.len);
  gathered.len = 0;
}

void gather(const char* text, int n) {
  constexpr int ROOM = sizeof gathered.text;
  while (n > 0) {
    if (gathered.len == ROOM) flush_gathered();
    const int k = std::min(n, ROOM - gathered.len);
    std::memcpy(gathered.text + gathered.len, text, static_cast<size_t>(k));
    gathered.len += k;
    text += k;
    n -= k;
  }
}
}  // namespace

void con_print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  gathered.len = 0;
  format_to(gather, format, args);
  flush_gathered();
  va_end(args);
}
