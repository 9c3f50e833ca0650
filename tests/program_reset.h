// Every record of the program back to its start: both records, the console,
// the headless backend with the key queue, the blocks, the mouse drag, arrows
// draw, the undo history, the border's marks and Alt-A's memory. Shared by the
// unit tests' fixture and the fuzz targets that drive the editing flow, so
// that a module with state of its own is reset in one place for both.
#pragma once
#include "console/console_state.h"
#include "console/headless_backend.h"
#include "edit/blocks/block.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/boxes/text_align.h"
#include "edit/history/history.h"
#include "edit/modes/arrows_draw.h"
#include "edit/modes/mouse_drawing.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"

inline void reset_program() {
  console_reset();
  headless_install();
  editor_state_reset();
  screen_reset();
  block_reset();
  mouse_drawing_reset();
  arrows_draw = ArrowsDraw{};
  history_reset();
  border_marks_reset();
  align_forget();
  glyph_prompt_cancel();
}
