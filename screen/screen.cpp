// The designed screen's blank state. The file reader and writer
// (screen_file.cpp) and every editing mode work on the record directly.
#include "screen/screen.h"

#include <cstring>

namespace {
constexpr int16_t BLANK_WIDTH = 40;
constexpr int16_t BLANK_HEIGHT = 10;
}  // namespace

// Gives the user a blank 40 x 10 screen with the cursor in the top-left corner
// and the step one column to the right; the editor's own state is not touched.
void screen_reset() {
  // Every slot is blanked, the hidden ones too, so a row that later becomes
  // visible through a resize comes back blank.
  std::memset(screen.rows, ' ', sizeof screen.rows);
  screen.width = BLANK_WIDTH;
  screen.height = BLANK_HEIGHT;
  screen.cell_count = BLANK_WIDTH * BLANK_HEIGHT;
  screen.cur_col = 0;
  screen.cur_row = 0;
  screen.step_h = 1;
  screen.step_v = 0;
  for (int r = 0; r < BLANK_HEIGHT; ++r) screen.rows[r][BLANK_WIDTH] = 0;
}
