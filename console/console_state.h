// The emulated console itself: what the backends present and what tests read.
#pragma once
#include <cstdint>
#include <cstring>

constexpr int CONSOLE_COLS = 80;
constexpr int CONSOLE_ROWS = 25;
constexpr int CONSOLE_CELLS = CONSOLE_COLS * CONSOLE_ROWS;

struct Cell {
  uint8_t ch;    // code page 437 character
  uint8_t attr;  // attribute byte
};

struct Console {
  Cell cells[CONSOLE_ROWS][CONSOLE_COLS] = {};  // text video memory, DOS layout
  uint8_t cursor_col = 0;                       // BIOS cursor of page 0, 0-based column
  uint8_t cursor_row = 0;                       // BIOS cursor of page 0, 0-based row
  uint16_t cursor_shape = 0x0607;
  uint8_t win_left = 1, win_top = 1, win_right = 80, win_bottom = 25;  // active window, 1-based, inclusive
  uint8_t text_attr = 0x07;                                            // the one attribute the program writes with
  uint8_t crtc_regs[32] = {};  // CRT controller registers (0Ah cursor start, 0Bh cursor end)
  int video_mode = 3;          // set with display_set_mode
  int adapter_mode = 3;        // what display_get_mode reports after a mode set; 7 for monochrome
  unsigned bells = 0;          // BEL characters written, for the backends to sound
  // Rows written since a backend last took them (bit r: row r), so that it
  // need not compare the rows nothing wrote. Everything that writes cells
  // marks their rows.
  uint32_t rows_written = (1u << CONSOLE_ROWS) - 1;
};

extern Console console;

// Blank cells in the text attribute, cursor at the top-left, full-screen window.
void console_reset();

// Rows first to last (0-based, inclusive) have been written.
inline void console_rows_written(int first, int last) {
  console.rows_written |= ((2u << last) - 1) & ~((1u << first) - 1);
}
// The rows written since the last call, and none from now on.
inline uint32_t console_take_rows_written() {
  const uint32_t rows = console.rows_written;
  console.rows_written = 0;
  return rows;
}

// n copies of one cell, stored as the two bytes they are so that the
// compiler fills many at a time.
inline void console_fill_cells(Cell* cells, int n, Cell cell) {
  static_assert(sizeof(Cell) == sizeof(uint16_t));
  uint16_t bytes;
  std::memcpy(&bytes, &cell, sizeof bytes);
  for (int i = 0; i < n; ++i) std::memcpy(cells + i, &bytes, sizeof bytes);
}
