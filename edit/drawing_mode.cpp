// The key loop of the drawing modes 3 (single lines) and 4 (double lines):
// typing, cursor moves, the line split, deletions, the Ctrl-arrow erasers, the
// Alt-digit blocks and the Alt-arrow strokes. Every edit writes the row store
// and the same cells of video memory at once; only the line split redraws the
// whole view. Keys come from read_command_key, which handles the command keys.
#include "edit/drawing_mode.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/mouse_event.h"
#include "console/video.h"
#include "edit/block.h"
#include "edit/command_keys.h"
#include "edit/history.h"
#include "edit/line_drawing.h"
#include "edit/mouse_drawing.h"
#include "edit/paste_shape.h"
#include "edit/place_char.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "screens/glyph_picker.h"
#include "view/editor_view.h"

namespace {

constexpr uint8_t BLANK = 32;

uint8_t* cursor_row_bytes() { return screen.rows[screen.cur_row]; }

void hardware_cursor_to_cell() { con_goto(screen.cur_col + 1, screen.cur_row + 1); }

// Enter in insert mode: the rows below move down one (the last one is lost),
// the text from the cursor on goes to the start of the next row and is
// blanked here. The whole view is redrawn since every row below may change.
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
  draw_editor_view();
}

// End: just after the last non-blank character, but never past the last column.
void cursor_to_end_of_text() {
  const uint8_t* row = cursor_row_bytes();
  int c = screen.width - 1;
  while (c >= 0 && row[c] == BLANK) --c;
  if (c < 0)
    screen.cur_col = 0;
  else
    screen.cur_col = static_cast<int16_t>(c < screen.width - 1 ? c + 1 : screen.width - 1);
}

// The Ctrl-arrows blank the cell in either mode, without closing the row up.
void erase_cell() {
  video_put_char(BLANK);
  cursor_row_bytes()[screen.cur_col] = BLANK;
}

// The gesture whose step a key's change joins; false for the keys that change
// no cell (cursor moves, Enter in overwrite mode, unused keys), which end the
// running step instead.
bool gesture_of(KeyCode key, Gesture& gesture) {
  if (key_was_pasted()) {
    gesture = Gesture::paste;
    return true;
  }
  const auto low = static_cast<uint8_t>(key & 0xFF);
  if (low != 0) {
    if (low == KC_LINEFEED || low == 0xFF) return false;
    if (low == KC_ENTER) {
      gesture = Gesture::single;
      return editor.insert_on != 0;
    }
    gesture = low == KC_BACKSPACE ? Gesture::single : Gesture::typing;
    return true;
  }
  if (key >= KC_ALT_1 && key <= KC_ALT_0) {
    gesture = Gesture::typing;
    return true;
  }
  switch (key) {
    case KC_ALT_G:  // the picked character goes in as a typed one
      gesture = Gesture::typing;
      return true;
    case KC_ALT_UP:
    case KC_ALT_DOWN:
    case KC_ALT_LEFT:
    case KC_ALT_RIGHT: gesture = Gesture::stroke; return true;
    case KC_DEL:
    case KC_CTRL_LEFT:
    case KC_CTRL_RIGHT:
    case KC_CTRL_UP:
    case KC_CTRL_DOWN: gesture = Gesture::single; return true;
    default: return false;
  }
}

// Carries out one key that is not a command key; answers whether it counts
// as a change of the screen and clears clear_dir when last_dir is to be kept.
bool handle_key(KeyCode key, bool& clear_dir) {
  const auto low = static_cast<uint8_t>(key & 0xFF);
  if (low != 0) {
    switch (low) {
      case KC_ENTER: {
        const bool split = editor.insert_on != 0;
        if (split) split_line();
        screen.cur_col = 0;
        screen.cur_row = static_cast<int16_t>(screen.cur_row == screen.height - 1 ? 0 : screen.cur_row + 1);
        return split;
      }
      case KC_BACKSPACE:
        if (screen.cur_col == 0) return false;
        --screen.cur_col;
        delete_at_cursor();
        return true;
      case KC_LINEFEED:
      case 0xFF: clear_dir = false; return false;
      default: place_char(low); return true;
    }
  }

  if (const uint8_t block = alt_digit_glyph(key)) {
    place_char(block);
    return true;
  }
  switch (key) {
    case KC_HOME: screen.cur_col = 0; return false;
    case KC_UP:
      screen.cur_row = static_cast<int16_t>(screen.cur_row == 0 ? screen.height - 1 : screen.cur_row - 1);
      return false;
    case KC_PGUP: screen.cur_row = 0; return false;
    case KC_LEFT:
      screen.cur_col = static_cast<int16_t>(screen.cur_col == 0 ? screen.width - 1 : screen.cur_col - 1);
      return false;
    case KC_RIGHT:
      screen.cur_col = static_cast<int16_t>(screen.cur_col == screen.width - 1 ? 0 : screen.cur_col + 1);
      return false;
    case KC_END: cursor_to_end_of_text(); return false;
    case KC_DOWN:
      // Down counts as a change although it only moves the cursor.
      screen.cur_row = static_cast<int16_t>(screen.cur_row == screen.height - 1 ? 0 : screen.cur_row + 1);
      return true;
    case KC_PGDN: screen.cur_row = static_cast<int16_t>(screen.height - 1); return false;
    case KC_DEL: delete_at_cursor(); return true;
    case KC_CTRL_LEFT:
      erase_cell();
      if (screen.cur_col > 0) --screen.cur_col;
      return true;
    case KC_CTRL_RIGHT:
      erase_cell();
      if (screen.cur_col < screen.width - 1) ++screen.cur_col;
      return true;
    case KC_CTRL_UP:
      erase_cell();
      if (screen.cur_row > 0) --screen.cur_row;
      return true;
    case KC_CTRL_DOWN:
      erase_cell();
      if (screen.cur_row < screen.height - 1) ++screen.cur_row;
      return true;
    case KC_ALT_UP:
      stroke(DIR_UP);
      clear_dir = false;
      return true;
    case KC_ALT_DOWN:
      stroke(DIR_DOWN);
      clear_dir = false;
      return true;
    case KC_ALT_LEFT:
      stroke(DIR_LEFT);
      clear_dir = false;
      return true;
    case KC_ALT_RIGHT:
      stroke(DIR_RIGHT);
      clear_dir = false;
      return true;
    case KC_ALT_G: {
      // The picker redraws the view; the character then goes in as a typed one.
      const int code = glyph_picker();
      if (code == 0) {
        clear_dir = false;
        return false;
      }
      hardware_cursor_to_cell();
      place_char(static_cast<uint8_t>(code));
      return true;
    }
    // Undo and redo set `modified` from the save point themselves. With
    // nothing to take back they do nothing at all, the line memory included.
    case KC_ALT_Z:
    case KC_ALT_BACKSPACE:
      if (!history_undo()) clear_dir = false;
      return false;
    case KC_ALT_Y:
      if (!history_redo()) clear_dir = false;
      return false;
    default:
      clear_dir = false;  // keys without a meaning here leave the line memory alone
      return false;
  }
}

// After every key: the hardware cursor back on the cursor cell, the line
// memory kept only by the keys that keep it, the mode remembered for the
// next stroke's corner.
void end_key(bool clear_dir) {
  hardware_cursor_to_cell();
  if (clear_dir) editor.last_dir = DIR_NONE;
  editor.prev_mode = editor.mode;
}

}  // namespace

void delete_at_cursor() {
  uint8_t* row = cursor_row_bytes();
  if (editor.insert_on) {
    for (int c = screen.cur_col; c <= screen.width - 2; ++c) row[c] = row[c + 1];
    row[screen.width - 1] = BLANK;
    hardware_cursor_to_cell();
    video_put_string(row + screen.cur_col);
  } else {
    // place_char steps the cursor; a deletion must leave it where it was.
    const int16_t col = screen.cur_col;
    const int16_t line = screen.cur_row;
    hardware_cursor_to_cell();
    place_char(BLANK);
    screen.cur_col = col;
    screen.cur_row = line;
  }
}

void drawing_mode_loop() {
  mouse_drawing_reset();
  while (!editor.leave_mode) {
    const KeyCode key = read_command_key();
    if (key == 0) {  // a command key, already carried out; it has redrawn the view
      block_cancel();
      history_break();
      continue;
    }
    bool clear_dir = true;
    if (key == KC_MOUSE) {  // a drag makes its own step, from the press to the release
      if (mouse_drawing_report(mouse_event_last(), clear_dir)) editor.modified = 1;
      end_key(clear_dir);
      continue;
    }
    if (block_key(key, clear_dir)) {
      history_break();
      end_key(clear_dir);
      continue;
    }
    // Each paste is a step of its own, even right after another one.
    if (key_source() == KeySource::paste_start) history_break();
    Gesture gesture = Gesture::single;
    const bool changes = gesture_of(key, gesture);
    if (changes)
      history_begin(gesture);
    else
      history_break();
    const bool changed = key_was_pasted() ? place_pasted_key(key) : handle_key(key, clear_dir);
    if (changed) editor.modified = 1;
    block_refresh();
    // A key of a run (typing, a stroke, a paste) leaves its change to be taken
    // into the run's step when the run ends: every history call commits what
    // is pending first, so nothing is lost, and a key is not made to compare
    // the whole row store to find the one cell it changed.
    if (changes && gesture == Gesture::single) history_end();
    end_key(clear_dir);
  }
  block_cancel();
}
