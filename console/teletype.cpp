// Teletype output: the BIOS's stream of characters at the cursor, ignoring
// the console window, wrapping at column 80 and scrolling the whole screen.
#include <cstdarg>

#include "console/console.h"
#include "console/console_state.h"
#include "console/control_chars.h"
#include "console/format.h"

namespace {
void scroll_screen() {
  for (int y = 0; y < CONSOLE_ROWS - 1; ++y)
    for (int x = 0; x < CONSOLE_COLS; ++x) console.cells[y][x] = console.cells[y + 1][x];
  console_fill_cells(console.cells[CONSOLE_ROWS - 1], CONSOLE_COLS, Cell{32, console.text_attr});
  console_rows_written(0, CONSOLE_ROWS - 1);
}

void line_down() {
  if (console.cursor_row + 1 < CONSOLE_ROWS)
    ++console.cursor_row;
  else
    scroll_screen();
}

// One character as the BIOS teletype writes it: the character byte only.
void teletype(uint8_t c) {
  if (console_control(c, 0, line_down)) return;
  console.cells[console.cursor_row][console.cursor_col].ch = c;
  console_rows_written(console.cursor_row, console.cursor_row);
  if (console.cursor_col + 1 < CONSOLE_COLS) {
    ++console.cursor_col;
  } else {
    console.cursor_col = 0;
    line_down();
  }
}

// Standard output in text mode: "\n" is a line end, CR then LF.
void put(int ch) {
  const uint8_t c = static_cast<uint8_t>(ch);
  if (c == '\n') teletype('\r');
  teletype(c);
}

void put_text(const char* text, int n) {
  for (int i = 0; i < n; ++i) put(static_cast<unsigned char>(text[i]));
}
}  // namespace

void tty_putc(int ch) { put(ch); }

void tty_print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_to(put_text, format, args);
  va_end(args);
}
