// The keys of the drawing modes 3 (single lines) and 4 (double lines): typing,
// cursor moves, the line split, deletions, the Ctrl-arrow erasers, the
// Alt-digit blocks, the Alt-arrow strokes (erasing ones in erase mode), erase
// mode's switch, the glyph picker, the box tools and the block keys that
// need no block marked, and undo. Every edit writes the row store; the view
// paints it after the key. A new key is one row of KEYS and its handler
// above it.
#include "edit/modes/drawing_keys.h"

#include <cstddef>
#include <iterator>

#include "edit/blocks/block.h"
#include "edit/blocks/paste_shape.h"
#include "edit/boxes/ascii_join.h"
#include "edit/boxes/box_mend.h"
#include "edit/boxes/erase_mode.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/boxes/line_drawing.h"
#include "edit/boxes/text_align.h"
#include "edit/grid/place_char.h"
#include "edit/modes/arrows_draw.h"
#include "edit/modes/key_step.h"
#include "records/editor_state.h"
#include "screen/grid.h"
#include "screen/screen.h"
#include "screens/glyph_picker.h"
#include "view/border_marks.h"

namespace {

uint8_t* cursor_row_bytes() { return screen.rows[screen.cur_row]; }

// A position one step past either end of 0 .. size - 1 comes round to the
// other end, or stops at the end it passed.
int16_t wrapped(int v, int size) { return static_cast<int16_t>(v < 0 ? size - 1 : v >= size ? 0 : v); }
int16_t stopped(int v, int size) { return static_cast<int16_t>(v < 0 ? 0 : v >= size ? size - 1 : v); }

// Enter in insert mode: the rows below move down one (the last one is lost),
// the text from the cursor on goes to the start of the next row and is
// blanked here.
void split_line() {
  const int16_t width = screen.width;
  const int16_t row = screen.cur_row;
  for (int r = screen.height - 1; r >= row + 2; --r)
    for (int c = 0; c <= width; ++c) screen.rows[r][c] = screen.rows[r - 1][c];
  uint8_t* current = screen.rows[row];
  if (row < screen.height - 1) {
    uint8_t* next = screen.rows[row + 1];
    const int tail = width - screen.cur_col;
    for (int c = 0; c < tail; ++c) next[c] = current[screen.cur_col + c];
    for (int c = tail; c < width; ++c) next[c] = BLANK;
    next[width] = 0;
  }
  for (int c = screen.cur_col; c < width; ++c) current[c] = BLANK;
}

// The Ctrl-arrows blank the cell in either mode, without closing the row up.
void erase_cell() { cursor_row_bytes()[screen.cur_col] = BLANK; }

// The handlers, one for each kind of key in the table below.

// A typed character goes in at the cursor; Escape and Tab are characters too.
KeyEffect type_character(KeyCode key) {
  place_char(static_cast<uint8_t>(key));
  return KeyEffect::change;
}

// Alt-1 to Alt-0 place the ten block characters as typed ones.
KeyEffect type_block(KeyCode key) {
  place_char(alt_digit_glyph(key));
  return KeyEffect::change;
}

// Enter: in insert mode the line splits at the cursor; in both modes the
// cursor goes to the start of the next row, from the last row to the first.
KeyEffect new_line(KeyCode) {
  const bool split = editor.insert_on != 0;
  if (split) split_line();
  screen.cur_col = 0;
  screen.cur_row = wrapped(screen.cur_row + 1, screen.height);
  return split ? KeyEffect::change : KeyEffect::no_change;
}

// Backspace deletes the character left of the cursor; at column 0 it does
// nothing, and never joins lines.
KeyEffect delete_left(KeyCode) {
  if (screen.cur_col == 0) return KeyEffect::no_change;
  --screen.cur_col;
  delete_at_cursor();
  return KeyEffect::change;
}

// Del deletes the character under the cursor.
KeyEffect delete_here(KeyCode) {
  delete_at_cursor();
  return KeyEffect::change;
}

// Keys without a meaning here.
KeyEffect ignore(KeyCode) { return KeyEffect::no_change; }

// The arrows move one cell, round from one edge of the screen to the other
// within the row or column. Down counts as a change although it only moves.
template <int DC, int DR, KeyEffect EFFECT = KeyEffect::no_change>
KeyEffect arrow(KeyCode) {
  if constexpr (DC != 0) screen.cur_col = wrapped(screen.cur_col + DC, screen.width);
  if constexpr (DR != 0) screen.cur_row = wrapped(screen.cur_row + DR, screen.height);
  return EFFECT;
}

// The Ctrl-arrows blank the cursor cell, then move one cell unless at the edge.
template <int DC, int DR>
KeyEffect erase_and_move(KeyCode) {
  erase_cell();
  if constexpr (DC != 0) screen.cur_col = stopped(screen.cur_col + DC, screen.width);
  if constexpr (DR != 0) screen.cur_row = stopped(screen.cur_row + DR, screen.height);
  return KeyEffect::change;
}

// Home and End: the start of the row, or just after its last non-blank
// character but never past the last column.
KeyEffect row_start(KeyCode) {
  screen.cur_col = 0;
  return KeyEffect::no_change;
}
KeyEffect row_end(KeyCode) {
  const uint8_t* row = cursor_row_bytes();
  int c = screen.width - 1;
  while (c >= 0 && row[c] == BLANK) --c;
  screen.cur_col = c < 0 ? 0 : stopped(c + 1, screen.width);
  return KeyEffect::no_change;
}

// PgUp and PgDn: the first and the last row.
KeyEffect first_row(KeyCode) {
  screen.cur_row = 0;
  return KeyEffect::no_change;
}
KeyEffect last_row(KeyCode) {
  screen.cur_row = static_cast<int16_t>(screen.height - 1);
  return KeyEffect::no_change;
}

// The Alt-arrows: one stroke of the line towards the arrow; in erase mode the
// line piece under the cursor taken away instead.
template <int16_t DIR>
KeyEffect stroke_towards(KeyCode) {
  if (erase_mode.on) return erase_stroke(DIR) ? KeyEffect::change : KeyEffect::no_change;
  stroke(DIR);
  return KeyEffect::change;
}

// Alt-A with no block marked: the cursor's row aligned between its walls.
KeyEffect align_row(KeyCode) {
  return align_key(screen_grid(), screen.cur_col, screen.cur_row, nullptr) ? KeyEffect::change : KeyEffect::no_change;
}

// Alt-J with no block marked: the ASCII art of the whole screen joined, then
// its box glyphs' loose arms mended.
KeyEffect join_screen(KeyCode) {
  const int joined = ascii_join(screen_grid(), block_whole_screen());
  const int mended = box_mend(screen_grid(), block_whole_screen());
  return joined + mended > 0 ? KeyEffect::change : KeyEffect::no_change;
}

// Alt-F and Alt-R with no block marked ask for their glyphs first; the
// prompt takes the next keys (edit/boxes/glyph_prompt.h).
KeyEffect ask_fill(KeyCode) {
  glyph_prompt_fill();
  return KeyEffect::no_change;
}
KeyEffect ask_replace(KeyCode) {
  glyph_prompt_replace(block_whole_screen());
  return KeyEffect::no_change;
}

// Alt-N: the position readout on or off; like a command key, it leaves the
// line memory alone.
KeyEffect toggle_position(KeyCode) {
  border_marks.readout_on = !border_marks.readout_on;
  return KeyEffect::no_change;
}

// Alt-I: "arrows draw" on or off; Escape ends it too. The line memory stays
// whole, the last stroke's direction and style, so that a line goes on round
// its corner whichever arrows draw it.
KeyEffect toggle_arrows_draw(KeyCode) {
  arrows_draw_toggle();
  return KeyEffect::no_change;
}

// Alt-E: erase mode on or off.
KeyEffect toggle_erase_mode(KeyCode) {
  erase_mode_toggle();
  return KeyEffect::no_change;
}

// Alt-G: the glyph picker, which redraws the view; the character picked goes
// in as a typed one. Put away without a pick, it was no key at all.
KeyEffect pick_glyph(KeyCode) {
  const int code = glyph_picker();
  if (code == 0) return KeyEffect::nothing;
  place_char(static_cast<uint8_t>(code));
  return KeyEffect::change;
}

// Undo and redo set `modified` from the save point themselves. With nothing
// to take back they do nothing at all, the line memory included.
KeyEffect undo(KeyCode) { return history_undo() ? KeyEffect::no_change : KeyEffect::nothing; }
KeyEffect redo(KeyCode) { return history_redo() ? KeyEffect::no_change : KeyEffect::nothing; }

KeyEffect paste(KeyCode key) { return place_pasted_key(key) ? KeyEffect::change : KeyEffect::no_change; }

// Alt-B: a block marked from the cursor, stretched by the cursor keys.
KeyEffect start_block(KeyCode) {
  block_start_marking(screen.cur_col, screen.cur_row);
  return KeyEffect::no_change;
}

// Alt-K: the box around the cursor marked; with none, a key without a meaning.
KeyEffect mark_box(KeyCode) { return block_mark_box() ? KeyEffect::no_change : KeyEffect::nothing; }

// Alt-P and Alt-T: the block buffer pasted at the cursor, Alt-T leaving the
// cells under its blanks; with nothing copied yet, a key without a meaning.
KeyEffect paste_block(KeyCode key) {
  if (block_buffer_width() == 0) return KeyEffect::nothing;
  block_paste(screen.cur_col, screen.cur_row, key == KC_ALT_T);
  return KeyEffect::change;
}

constexpr LineMemory CLEARED = LineMemory::cleared, KEPT = LineMemory::kept, UNTOUCHED = LineMemory::untouched;

// clang-format off
constexpr DrawingKey KEYS[] = {
  // key             undo step          last_dir   handler
  {KC_ENTER,         Gesture::single,   CLEARED,   new_line},  // a change in insert mode only
  {KC_BACKSPACE,     Gesture::single,   CLEARED,   delete_left},
  {KC_LINEFEED,      NO_STEP,           KEPT,      ignore},
  {KC_CHAR_255,      NO_STEP,           KEPT,      ignore},
  {KC_HOME,          NO_STEP,           CLEARED,   row_start},
  {KC_END,           NO_STEP,           CLEARED,   row_end},
  {KC_PGUP,          NO_STEP,           CLEARED,   first_row},
  {KC_PGDN,          NO_STEP,           CLEARED,   last_row},
  {KC_UP,            NO_STEP,           CLEARED,   arrow<0, -1>},
  {KC_DOWN,          NO_STEP,           CLEARED,   arrow<0, 1, KeyEffect::change>},
  {KC_LEFT,          NO_STEP,           CLEARED,   arrow<-1, 0>},
  {KC_RIGHT,         NO_STEP,           CLEARED,   arrow<1, 0>},
  {KC_DEL,           Gesture::single,   CLEARED,   delete_here},
  {KC_CTRL_UP,       Gesture::single,   CLEARED,   erase_and_move<0, -1>},
  {KC_CTRL_DOWN,     Gesture::single,   CLEARED,   erase_and_move<0, 1>},
  {KC_CTRL_LEFT,     Gesture::single,   CLEARED,   erase_and_move<-1, 0>},
  {KC_CTRL_RIGHT,    Gesture::single,   CLEARED,   erase_and_move<1, 0>},
  {KC_ALT_1,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_2,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_3,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_4,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_5,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_6,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_7,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_8,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_9,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_0,         Gesture::typing,   CLEARED,   type_block},
  {KC_ALT_UP,        Gesture::stroke,   KEPT,      stroke_towards<DIR_UP>},
  {KC_ALT_DOWN,      Gesture::stroke,   KEPT,      stroke_towards<DIR_DOWN>},
  {KC_ALT_LEFT,      Gesture::stroke,   KEPT,      stroke_towards<DIR_LEFT>},
  {KC_ALT_RIGHT,     Gesture::stroke,   KEPT,      stroke_towards<DIR_RIGHT>},
  {KC_ALT_G,         Gesture::typing,   CLEARED,   pick_glyph},
  {KC_ALT_E,         NO_STEP,           CLEARED,   toggle_erase_mode},
  {KC_ALT_I,         NO_STEP,           UNTOUCHED, toggle_arrows_draw},
  {KC_ALT_A,         Gesture::single,   CLEARED,   align_row},
  {KC_ALT_J,         Gesture::single,   CLEARED,   join_screen},
  {KC_ALT_F,         NO_STEP,           CLEARED,   ask_fill},
  {KC_ALT_R,         NO_STEP,           CLEARED,   ask_replace},
  {KC_ALT_N,         NO_STEP,           UNTOUCHED, toggle_position},
  {KC_ALT_Z,         NO_STEP,           CLEARED,   undo},
  {KC_ALT_BACKSPACE, NO_STEP,           CLEARED,   undo},
  {KC_ALT_Y,         NO_STEP,           CLEARED,   redo},
  {KC_ALT_B,         Gesture::single,   CLEARED,   start_block},
  {KC_ALT_K,         Gesture::single,   CLEARED,   mark_box},
  {KC_ALT_P,         Gesture::single,   CLEARED,   paste_block},
  {KC_ALT_T,         Gesture::single,   CLEARED,   paste_block},
};
// The keys KEYS does not name.
constexpr DrawingKey TYPED_CHARACTER =
  {0,                Gesture::typing,   CLEARED,   type_character};  // 01h to FEh
constexpr DrawingKey UNNAMED_KEY =
  {0,                NO_STEP,           KEPT,      ignore};          // an extended key
// clang-format on

// Where a key stands in KEY_INDEX: an ordinary key at its code, an extended
// one at 256 plus its scan code.
constexpr int index_slot(KeyCode key) { return key < 0x100 ? key : 0x100 | key >> 8; }

// For each slot, 1 + the key's row in KEYS, or 0 where KEYS names no key:
// one look-up a key, worked out when the program is compiled.
struct KeyIndex {
  uint8_t row[512];
};
constexpr KeyIndex index_keys() {
  KeyIndex index{};
  for (size_t i = 0; i < std::size(KEYS); ++i) index.row[index_slot(KEYS[i].key)] = static_cast<uint8_t>(i + 1);
  return index;
}
constexpr KeyIndex KEY_INDEX = index_keys();

// Every row names a key of its own: an ordinary one or a scan code times 256.
constexpr bool each_key_once() {
  for (size_t i = 0; i < std::size(KEYS); ++i) {
    const KeyCode key = KEYS[i].key;
    if (key == 0 || key == KC_MOUSE || (key > 0xFF && (key & 0xFF) != 0)) return false;
    for (size_t j = 0; j < i; ++j)
      if (KEYS[j].key == key) return false;
  }
  return true;
}
static_assert(each_key_once(), "a key of the table is no key, or has two rows");
static_assert(std::size(KEYS) < 255, "KEY_INDEX holds a row number in a byte");

}  // namespace

constinit const DrawingKey PASTED_KEY = {0, Gesture::paste, LineMemory::cleared, paste};

const DrawingKey& drawing_key(KeyCode key) {
  const uint8_t row = KEY_INDEX.row[index_slot(key)];
  if (row != 0) return KEYS[row - 1];
  return key < 0x100 ? TYPED_CHARACTER : UNNAMED_KEY;
}

void delete_at_cursor() {
  uint8_t* row = cursor_row_bytes();
  if (editor.insert_on) {
    for (int c = screen.cur_col; c <= screen.width - 2; ++c) row[c] = row[c + 1];
    row[screen.width - 1] = BLANK;
  } else {
    // place_char steps the cursor; a deletion must leave it where it was.
    const int16_t col = screen.cur_col;
    const int16_t line = screen.cur_row;
    place_char(BLANK);
    screen.cur_col = col;
    screen.cur_row = line;
  }
}
