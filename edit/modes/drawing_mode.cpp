// The key loop of the drawing modes 3 (single lines) and 4 (double lines). A
// key goes first to the key reader (edit/modes/command_keys.cpp), which carries out
// the command keys; then a mouse report to mouse drawing, a key to the blocks
// while one is marked or moved (and the block keys themselves); every other key
// is looked up in the key table (edit/modes/drawing_keys.cpp), whose row says how the
// undo history and the line memory take it.
#include "edit/modes/drawing_mode.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/mouse_event.h"
#include "edit/blocks/block.h"
#include "edit/boxes/box_keys.h"
#include "edit/boxes/erase_mode.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/history/history.h"
#include "edit/modes/command_keys.h"
#include "edit/modes/drawing_keys.h"
#include "edit/modes/mouse_drawing.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"

namespace {

// After every key: the top border's marks as the key left them, the hardware
// cursor back on the cursor cell, the line memory kept only by the keys that
// keep it, the mode remembered for the next stroke's corner.
void end_key(bool clear_dir) {
  BlockRect block;
  position_refresh(block_shown(&block) ? &block : nullptr);
  border_marks_refresh();
  con_goto(screen.cur_col + 1, screen.cur_row + 1);
  if (clear_dir) editor.last_dir = DIR_NONE;
  editor.prev_mode = editor.mode;
}

}  // namespace

void drawing_mode_loop() {
  mouse_drawing_reset();
  // The readout, when it is on, shows as soon as the mode starts.
  position_refresh(nullptr);
  border_marks_refresh();
  while (!editor.leave_mode) {
    const KeyCode key = read_command_key();
    border_note("");                      // a note answers one key: the next one takes it away
    if (key != KC_ALT_A) align_forget();  // Alt-A goes on to the next alignment only right after itself
    if (key == 0) {                       // a command key, already carried out; it has redrawn the view
      glyph_prompt_cancel();
      block_cancel();
      history_break();
      if (!editor.leave_mode) border_marks_refresh();
      continue;
    }
    bool clear_dir = true;
    if (key == KC_MOUSE) {  // a drag makes its own step, from the press to the release
      glyph_prompt_cancel();
      if (mouse_drawing_report(mouse_event_last(), clear_dir)) editor.modified = 1;
      end_key(clear_dir);
      continue;
    }
    // Alt-F with no block and Alt-R take the keys that give their glyphs.
    if (glyph_prompt_waiting()) {
      history_break();
      if (glyph_prompt_key(key) == PromptAnswer::changed) {
        editor.modified = 1;
        if (block_marking())
          block_refresh();
        else
          show_rows(0, screen.height - 1);
      }
      end_key(true);
      continue;
    }
    if (block_key(key, clear_dir)) {
      history_close();
      end_key(clear_dir);
      continue;
    }
    // Each paste is a step of its own, even right after another one.
    if (key_source() == KeySource::paste_start) history_break();
    const DrawingKey& row = key_was_pasted() ? PASTED_KEY : drawing_key(key);
    if (row.gesture)
      history_begin(*row.gesture);
    else
      history_break();
    const KeyEffect effect = row.act(key);
    if (effect == KeyEffect::change) editor.modified = 1;
    block_refresh();
    // A key of a run (typing, a stroke, a paste) leaves its change to be taken
    // into the run's step when the run ends: every history call commits what
    // is pending first, so nothing is lost, and a key is not made to compare
    // the whole row store to find the one cell it changed.
    if (row.gesture == Gesture::single) history_end();
    end_key(clear_dir && row.line == LineMemory::cleared && effect != KeyEffect::nothing);
  }
  block_cancel();
  // F2, F3, F4 and a load end erase mode; the view drawn next shows it gone.
  erase_mode_end();
  border_note("");
  border_marks.readout[0] = 0;  // the position readout shows in the drawing modes only
}
