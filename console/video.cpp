// Direct video writes at the hardware cursor.
#include "console/video.h"

#include <cstring>

#include "console/cell_rows.h"
#include "console/console.h"
#include "console/console_state.h"

namespace {
Cell* video_cells() { return &console.cells[0][0]; }
// Row 2, column 5 gives 2 * 80 + 5 = 165, an index into the grid taken as one run of cells, so
// longer writes flow on into the next row.
int cursor_offset() { return console.cursor_row * CONSOLE_COLS + console.cursor_col; }
}  // namespace

void video_put_string(const uint8_t* text) {
  const int start = cursor_offset();
  const size_t length = std::strlen(reinterpret_cast<const char*>(text));
  // Compared as size_t before narrowing, so a huge length cannot wrap; from offset 1990, 15 bytes
  // are cut to 10.
  const int n = length < static_cast<size_t>(CONSOLE_CELLS - start) ? static_cast<int>(length) : CONSOLE_CELLS - start;
  if (n <= 0) return;
  cells_set_chars(video_cells() + start, text, n);
  // The - 1 names the last cell written: 10 cells from offset 70 end at 79, still row 0.
  console_rows_written(start / CONSOLE_COLS, (start + n - 1) / CONSOLE_COLS);
}

void video_put_char(uint8_t ch) {
  video_cells()[cursor_offset()].ch = ch;
  console_rows_written(console.cursor_row, console.cursor_row);
}

void video_put_attr(uint8_t attr) {
  video_cells()[cursor_offset()].attr = attr;
  console_rows_written(console.cursor_row, console.cursor_row);
}

void video_put_cells(const Cell* cells, int n) {
  const int start = cursor_offset();
  if (n > CONSOLE_CELLS - start) n = CONSOLE_CELLS - start;
  // A negative n must stop here, before the cast to size_t makes it huge.
  if (n <= 0) return;
  std::memcpy(video_cells() + start, cells, static_cast<size_t>(n) * sizeof(Cell));
  console_rows_written(start / CONSOLE_COLS, (start + n - 1) / CONSOLE_COLS);
}

void video_put_screen(const uint8_t* image) {
  // The count ends the copy, not a 0 byte, so image must hold CONSOLE_CELLS bytes.
  cells_set_chars(video_cells(), image, CONSOLE_CELLS);
  console_rows_written(0, CONSOLE_ROWS - 1);
}

void cursor_normal() { set_cursor_shape(CURSOR_NORMAL); }
