// Character placement: the one way a character enters the designed screen in
// the drawing modes. Used by the drawing-mode loop for typed keys, the block
// characters of Alt-1 to Alt-0 and the blank of an overwrite-mode deletion.
#include "edit/grid/place_char.h"

#include "console/key_codes.h"
#include "records/editor_state.h"
#include "screen/screen.h"

namespace {

// Moves the cursor by the cursor step through the screen's cells in reading
// order, wrapping from the last cell to the first and back. The cursor and
// step stay inside the screen, so the sum is positive before the remainder and
// nothing leaves 16 bits, even at 78 x 22.
void step_cursor() {
  const auto row = static_cast<int16_t>(screen.cur_row + screen.step_v);
  const auto linear = static_cast<int16_t>(row * screen.width + screen.cur_col + screen.step_h + screen.cell_count);
  const auto pos = static_cast<int16_t>(linear % screen.cell_count);
  screen.cur_col = static_cast<int16_t>(pos % screen.width);
  screen.cur_row = static_cast<int16_t>(pos / screen.width);
}

}  // namespace

uint8_t alt_digit_glyph(uint16_t key) {
  // Alt-1 to Alt-9 and Alt-0, in the order of their scan codes 78h to 81h.
  constexpr uint8_t ALT_DIGIT_BLOCKS[10] = {176, 177, 178, 219, 220, 223, 221, 222, 254, 22};
  return key >= KC_ALT_1 && key <= KC_ALT_0 ? ALT_DIGIT_BLOCKS[(key - KC_ALT_1) >> 8] : 0;
}

void place_char(uint8_t glyph) {
  uint8_t* row = screen.rows[screen.cur_row];
  // In insert mode the character in the last column falls off; nothing carries to the next row.
  if (editor.insert_on)
    for (int16_t c = static_cast<int16_t>(screen.width - 1); c > screen.cur_col; --c) row[c] = row[c - 1];
  row[screen.cur_col] = glyph;
  step_cursor();
}
