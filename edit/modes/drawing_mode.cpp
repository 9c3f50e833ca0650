// The key loop of the drawing modes 3 (single lines) and 4 (double lines).
// Each turn is one frame: the picture presented, a key read (the key reader,
// edit/modes/command_keys.cpp, carries out the command keys itself), the key
// handled by the row that answers it, and its undo step closed. A mouse
// report goes to mouse drawing; a key to the glyph prompt while one waits,
// then to the block keys while a block is marked or carried
// (edit/modes/block_keys.cpp); every other key is looked up in the key table
// (edit/modes/drawing_keys.cpp), whose row says how the undo history and the
// line memory take it.
#include "edit/modes/drawing_mode.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/mouse_event.h"
#include "edit/blocks/block.h"
#include "edit/boxes/erase_mode.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/modes/arrows_draw.h"
#include "edit/modes/block_keys.h"
#include "edit/modes/command_keys.h"
#include "edit/modes/drawing_keys.h"
#include "edit/modes/key_step.h"
#include "edit/modes/mouse_drawing.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"
#include "view/editor_view.h"

namespace {

// The picture as the records are now goes to the glass: the design with its
// block, the top border's marks, the cursor.
void present_frame() {
  Grid shown = screen_grid();
  BlockRect highlight = NO_CELLS, block;
  const bool with_block = block_marking() && block_shown(&block);
  if (with_block) block_picture(&shown, &highlight);
  border_readout_update(screen.cur_col, screen.cur_row, with_block ? &block : nullptr);
  view_paint(shown, highlight);
  // Keys typed ahead are dropped by the key reader, but mouse reports read
  // together are a path: the picture goes out once they are all drawn.
  if (!key_queue_has_typed_mouse()) console_present();
}

// A key while a glyph prompt waits: it gives the glyph, or cancels.
KeyEffect prompt_key(KeyCode key) {
  return glyph_prompt_key(key) == PromptAnswer::changed ? KeyEffect::change : KeyEffect::no_change;
}
constexpr DrawingKey PROMPT_KEY = {0, Gesture::single, LineMemory::cleared, prompt_key};

// The row that answers `key`, which is neither 0 nor a mouse report: the
// prompt's while one waits, a block's while one is marked or carried, a
// paste's for a key that came pasted, else the key table's: with arrows draw
// on, an arrow's row is its Alt-arrow's and Escape's Alt-I's (their handlers
// do not read the key), but while a block is being stretched or carried,
// which the arrows move.
const DrawingKey& row_of(KeyCode key) {
  if (glyph_prompt_waiting()) return PROMPT_KEY;
  if (block_marking())
    if (const DrawingKey* row = block_key_row(key)) return *row;
  if (key_was_pasted()) return PASTED_KEY;
  return drawing_key(block_marking() ? key : arrows_draw_key(key));
}

// After every key: the line memory kept only by the keys that keep it, the
// mode remembered for the next stroke's corner (but after a key that leaves
// the line memory untouched).
void end_key(bool clear_dir, bool keep_mode = false) {
  if (clear_dir) editor.last_dir = DIR_NONE;
  if (!keep_mode) editor.prev_mode = editor.mode;
}

// A mouse report: a drag draws from its press to its release, in one step.
void mouse_report() {
  glyph_prompt_cancel();
  const MouseAnswer answer = mouse_drawing_report(mouse_event_last());
  if (answer.changed) editor.modified = 1;
  key_step_mouse(answer.step);
  end_key(answer.line == LineMemory::cleared);
}

}  // namespace

void drawing_mode_loop() {
  mouse_drawing_reset();
  while (!editor.leave_mode) {
    present_frame();
    const KeyCode key = read_command_key();
    border_note("");  // a note answers one key: the next one takes it away
    if (key == 0) {   // a command key, already carried out; it has redrawn the view
      glyph_prompt_cancel();
      block_cancel();
      key_step_open(NO_STEP);
      continue;
    }
    if (key == KC_MOUSE) {
      mouse_report();
      continue;
    }
    const DrawingKey& row = row_of(key);
    // Each paste is a step of its own, even right after another one.
    if (key_source() == KeySource::paste_start) key_step_open(NO_STEP);
    key_step_open(row.gesture);
    const KeyEffect effect = row.act(key);
    if (effect == KeyEffect::change) editor.modified = 1;
    key_step_close(row.gesture, row.ends_run);
    end_key(row.line == LineMemory::cleared && effect != KeyEffect::nothing, row.line == LineMemory::untouched);
  }
  // Leaving the mode ends a carried block, and with it the carry's undo step.
  block_cancel();
  key_step_open(NO_STEP);
  // F2, F3, F4 and a load end erase mode and arrows draw; the view drawn
  // next shows them gone.
  erase_mode_end();
  arrows_draw_end();
  border_note("");
  border_marks.readout[0] = 0;  // the position readout shows in the drawing modes only
}
