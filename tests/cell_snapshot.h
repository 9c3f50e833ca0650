// Shared by the editing tests: a blank screen to start from, the cursor and
// the console seen as screen cells (the design window shows screen cell (c, r)
// at window position (c + 1, r + 1)), and a copy of the row store and the
// console taken before a key, to name every cell it changed.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/console_state.h"
#include "screen/screen.h"
#include "test_support.h"
#include "view/editor_view.h"

// Screen cells (c, r), in row order.
using Cells = std::vector<std::pair<int, int>>;

// Makes the screen w x h, every cell blank and every row terminated, with the
// step (1, 0); the caller shows it.
inline void blank_screen(int16_t w, int16_t h) {
  std::memset(screen.rows, ' ', sizeof screen.rows);
  for (int r = 0; r < h; ++r) screen.rows[r][w] = 0;
  screen.width = w;
  screen.height = h;
  screen.cell_count = static_cast<int16_t>(w * h);
  screen.step_h = 1;
  screen.step_v = 0;
}

// Cursor and hardware cursor on screen cell (c, r).
inline void at(int c, int r) {
  screen.cur_col = static_cast<int16_t>(c);
  screen.cur_row = static_cast<int16_t>(r);
  con_goto(c + 1, r + 1);
}

// The design window painted from the row store, as the mode loops paint it
// after every key.
inline void paint() { view_paint(screen_grid(), NO_CELLS); }

// What the console shows at screen cell (c, r).
inline uint8_t shown(int c, int r) { return console.cells[r + 1][c + 1].ch; }

// The console's picture of row r's width cells.
inline std::string shown_row(int r) { return console_text(r + 2, 2, screen.width); }

// Every cell of the rectangle from (left, top) to (right, bottom), in row order.
inline Cells rect(int left, int top, int right, int bottom) {
  Cells out;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) out.emplace_back(c, r);
  return out;
}

struct Snapshot {
  uint8_t rows[ROW_SLOTS][ROW_CAPACITY];
  Cell cells[CONSOLE_ROWS][CONSOLE_COLS];
};

// The row store and the console as they are now.
inline Snapshot snapshot() {
  Snapshot s;
  std::memcpy(s.rows, screen.rows, sizeof s.rows);
  std::memcpy(s.cells, console.cells, sizeof s.cells);
  return s;
}

// Row store cells (c, r) that differ from the snapshot.
inline Cells store_changes(const Snapshot& s) {
  Cells out;
  for (int r = 0; r < ROW_SLOTS; ++r)
    for (int c = 0; c < ROW_CAPACITY; ++c)
      if (s.rows[r][c] != screen.rows[r][c]) out.emplace_back(c, r);
  return out;
}

// Console cells whose character or attribute differ from the snapshot, given
// as the screen cell they show (console cell (c, r) shows screen cell (c - 1, r - 1)).
inline Cells console_changes(const Snapshot& s) {
  Cells out;
  for (int r = 0; r < CONSOLE_ROWS; ++r)
    for (int c = 0; c < CONSOLE_COLS; ++c)
      if (s.cells[r][c].ch != console.cells[r][c].ch || s.cells[r][c].attr != console.cells[r][c].attr)
        out.emplace_back(c - 1, r - 1);
  return out;
}

// Screen cells (c, r) whose row store byte or console cell differ from the
// snapshot, each named once, in console order.
inline Cells changed_since(const Snapshot& s) {
  Cells out;
  for (int r = 0; r < CONSOLE_ROWS; ++r)
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const bool in_store = r >= 1 && c >= 1 && r - 1 < ROW_SLOTS && c - 1 < ROW_CAPACITY;
      const bool store_changed = in_store && s.rows[r - 1][c - 1] != screen.rows[r - 1][c - 1];
      const bool cell_changed =
          s.cells[r][c].ch != console.cells[r][c].ch || s.cells[r][c].attr != console.cells[r][c].attr;
      if (store_changed || cell_changed) out.emplace_back(c - 1, r - 1);
    }
  return out;
}
