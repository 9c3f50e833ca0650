// The designed screen in memory: the row store, its size, the editing cursor
// and the cursor step. One process-wide record; this header pulls in nothing
// else, so every layer may include it.
#pragma once
#include <cstdint>

constexpr int ROW_SLOTS = 25;
constexpr int ROW_CAPACITY = 82;
constexpr int16_t MIN_WIDTH = 20;
constexpr int16_t MAX_WIDTH = 78;
constexpr int16_t MIN_HEIGHT = 3;
constexpr int16_t MAX_HEIGHT = 22;

struct Screen {
  uint8_t rows[ROW_SLOTS][ROW_CAPACITY];  // byte c of row r is column c of row r; visible rows 0-terminated at width
  int16_t width;                          // columns in use, MIN_WIDTH..MAX_WIDTH
  int16_t height;                         // rows in use, MIN_HEIGHT..MAX_HEIGHT
  int16_t cell_count;                     // width * height while a drawing mode runs
  int16_t cur_col;                        // cursor column, 0-based
  int16_t cur_row;                        // cursor row, 0-based
  int16_t step_h;                         // columns the cursor moves after a placed character
  int16_t step_v;                         // rows the cursor moves after a placed character
};

// Zero until start-up resets it (screen/screen.h).
inline Screen screen;
