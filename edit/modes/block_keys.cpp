// The block keys, a table for each state a block is in. Every operation is
// one undo step, opened and closed by the drawing loop from its row; a
// carried block's keys share one, from its lift to its drop.
#include "edit/modes/block_keys.h"

#include <iterator>

#include "edit/blocks/block.h"
#include "edit/boxes/ascii_join.h"
#include "edit/boxes/box_frame.h"
#include "edit/boxes/box_mend.h"
#include "edit/boxes/box_restyle.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/boxes/text_align.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"

namespace {

bool double_style() { return editor.mode != MODE_SINGLE; }

KeyEffect changed_if(bool changed) { return changed ? KeyEffect::change : KeyEffect::no_change; }

// An operation that leaves the block marked but fixed where it is, for the next block key.
template <typename Operation>
KeyEffect on_marked(Operation&& how) {
  const BlockRect r = block_marked();
  const KeyEffect effect = how(r);
  block_fix(r);
  return effect;
}

// The handlers of a marked block.

KeyEffect copy(KeyCode) {
  return on_marked([](const BlockRect& r) {
    block_copy_out(r);
    border_note_size(" Copied ", r.right - r.left + 1, r.bottom - r.top + 1);
    return KeyEffect::no_change;
  });
}

KeyEffect cut(KeyCode) {
  return on_marked([](const BlockRect& r) {
    block_copy_out(r);
    block_fill(r, BLANK);
    border_note_size(" Cut ", r.right - r.left + 1, r.bottom - r.top + 1);
    return KeyEffect::change;
  });
}

KeyEffect blank(KeyCode) {
  return on_marked([](const BlockRect& r) {
    block_fill(r, BLANK);
    return KeyEffect::change;
  });
}

KeyEffect flip_left_right(KeyCode) {
  return on_marked([](const BlockRect& r) {
    block_flip_left_right(r);
    return KeyEffect::change;
  });
}

KeyEffect flip_top_bottom(KeyCode) {
  return on_marked([](const BlockRect& r) {
    block_flip_top_bottom(r);
    return KeyEffect::change;
  });
}

// Alt-W, Alt-D, Alt-A, Alt-J (the join, then the mending of loose arms): the
// box tools on the block; the screen counts as changed only when a cell
// changed.
KeyEffect frame(KeyCode) {
  return on_marked([](const BlockRect& r) {
    BlockRect framed;
    return changed_if(box_frame(screen_grid(), r, double_style(), &framed));
  });
}

KeyEffect restyle(KeyCode) {
  return on_marked([](const BlockRect& r) { return changed_if(box_restyle(screen_grid(), r, double_style())); });
}

KeyEffect align(KeyCode) {
  return on_marked(
      [](const BlockRect& r) { return changed_if(align_key(screen_grid(), screen.cur_col, screen.cur_row, &r)); });
}

KeyEffect join(KeyCode) {
  return on_marked([](const BlockRect& r) {
    const int joined = ascii_join(screen_grid(), r);
    return changed_if(joined + box_mend(screen_grid(), r) > 0);
  });
}

// Alt-R: the prompt takes the next keys (edit/boxes/glyph_prompt.h).
KeyEffect replace(KeyCode) {
  return on_marked([](const BlockRect& r) {
    glyph_prompt_replace(r);
    return KeyEffect::no_change;
  });
}

KeyEffect ask_fill(KeyCode) {
  block_start_filling();
  return KeyEffect::no_change;
}

KeyEffect lift(KeyCode key) {
  block_lift(key == KC_ALT_S);
  return KeyEffect::no_change;
}

// Alt-K with a block marked: the box around the cursor, as with none, or
// while the box Alt-K marked is still marked the next box out; with no such
// box (none there, or the outermost already), a key without a meaning.
KeyEffect mark_box(KeyCode) { return block_mark_box() ? KeyEffect::no_change : KeyEffect::nothing; }

// Escape ends the marking (and a carried block goes back); so does Alt-B
// while a block is being marked. On a fixed block Alt-B is no key of the
// block's: the marking ends and it marks a new block from the cursor.
KeyEffect end_block(KeyCode) {
  block_end();
  return KeyEffect::no_change;
}

// The key after Alt-F on a block: its glyph fills the block, which stays
// marked; a key that gives no glyph ends the marking.
KeyEffect fill(KeyCode key) {
  const uint8_t glyph = glyph_of_key(key);
  if (glyph == 0) {
    block_end();
    return KeyEffect::no_change;
  }
  return on_marked([glyph](const BlockRect& r) {
    block_fill(r, glyph);
    return KeyEffect::change;
  });
}

// Enter puts a carried block down where it is.
KeyEffect drop(KeyCode) {
  block_drop();
  return KeyEffect::change;
}

// The keys a carried block waits through for Enter or Escape.
KeyEffect wait_for_drop(KeyCode) { return KeyEffect::no_change; }

// A cursor key carries the block as it moves the cursor, within the carry's step.
KeyEffect carry_by(KeyCode key) { return drawing_key(key).act(key); }

constexpr LineMemory CLEARED = LineMemory::cleared;

// clang-format off
constexpr DrawingKey MARKED_KEYS[] = {
  // key        undo step         last_dir  handler
  {KC_ESCAPE,   Gesture::single,  CLEARED,  end_block},
  {KC_ALT_C,    Gesture::single,  CLEARED,  copy},
  {KC_ALT_X,    Gesture::single,  CLEARED,  cut},
  {KC_DEL,      Gesture::single,  CLEARED,  blank},
  {KC_ALT_L,    Gesture::single,  CLEARED,  flip_left_right},
  {KC_ALT_U,    Gesture::single,  CLEARED,  flip_top_bottom},
  {KC_ALT_W,    Gesture::single,  CLEARED,  frame},
  {KC_ALT_D,    Gesture::single,  CLEARED,  restyle},
  {KC_ALT_A,    Gesture::single,  CLEARED,  align},
  {KC_ALT_J,    Gesture::single,  CLEARED,  join},
  {KC_ALT_R,    Gesture::single,  CLEARED,  replace},
  {KC_ALT_F,    Gesture::single,  CLEARED,  ask_fill},
  {KC_ALT_M,    Gesture::carry,   CLEARED,  lift},
  {KC_ALT_S,    Gesture::carry,   CLEARED,  lift},
  {KC_ALT_K,    Gesture::single,  CLEARED,  mark_box},
};
constexpr DrawingKey ALT_B_WHILE_MARKING =
  {KC_ALT_B,    Gesture::single,  CLEARED,  end_block};
constexpr DrawingKey FILL_KEY =
  {0,           Gesture::single,  CLEARED,  fill};          // any key
// A carried block's keys are one step, from the lift to the drop (or to
// Escape, which leaves it empty).
constexpr DrawingKey CARRIED_KEYS[] = {
  // key        undo step         last_dir  handler        ends the step
  {KC_ENTER,    Gesture::carry,   CLEARED,  drop,          true},
  {KC_ESCAPE,   Gesture::carry,   CLEARED,  end_block,     true},
};
constexpr DrawingKey CARRIED_CURSOR =
  {0,           Gesture::carry,   CLEARED,  carry_by};       // a cursor key
constexpr DrawingKey CARRIED_OTHER =
  {0,           Gesture::carry,   CLEARED,  wait_for_drop};  // any other key
// clang-format on

template <size_t N>
const DrawingKey* row_in(const DrawingKey (&rows)[N], KeyCode key) {
  for (const DrawingKey& row : rows)
    if (row.key == key) return &row;
  return nullptr;
}

bool is_cursor_key(KeyCode key) {
  switch (key) {
    case KC_UP:
    case KC_DOWN:
    case KC_LEFT:
    case KC_RIGHT:
    case KC_HOME:
    case KC_END:
    case KC_PGUP:
    case KC_PGDN: return true;
    default: return false;
  }
}

}  // namespace

const DrawingKey* block_key_row(KeyCode key) {
  switch (block_state()) {
    case BlockState::none: return nullptr;
    case BlockState::filling: return &FILL_KEY;
    case BlockState::moving:
      if (const DrawingKey* row = row_in(CARRIED_KEYS, key)) return row;
      return is_cursor_key(key) ? &CARRIED_CURSOR : &CARRIED_OTHER;
    case BlockState::marking:
      if (key == KC_ALT_B) return &ALT_B_WHILE_MARKING;
      if (is_cursor_key(key)) return nullptr;  // it stretches the block
      break;
    case BlockState::fixed: break;
  }
  if (const DrawingKey* row = row_in(MARKED_KEYS, key)) return row;
  block_end();  // the marking has ended; the key has its usual meaning
  return nullptr;
}
