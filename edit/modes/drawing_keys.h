// The key table of the drawing modes: one row a key, saying which undo step
// the key's change joins, whether the key keeps the line memory for the next
// stroke's corner, and which handler carries it out. The drawing loop
// (edit/modes/drawing_mode.cpp) looks a key up here after the block keys have had
// it, and does the bookkeeping the row asks for.
#pragma once
#include <cstdint>
#include <optional>

#include "console/key_codes.h"
#include "edit/history/history.h"

// What a handler did, for the loop's bookkeeping.
enum class KeyEffect : uint8_t {
  change,     // the screen counts as changed: `modified` is set
  no_change,  // done, and `modified` stays as it was (a cursor move; undo sets it itself)
  nothing,    // nothing at all, as for a key without a meaning: the line memory stays too
};

// Whether a key keeps last_dir, the direction of the previous stroke, or
// clears it so that the next stroke starts a new line instead of a corner;
// or leaves the line memory whole, last_dir and prev_mode (the style of the
// previous stroke), as a command key does: a switch such as Alt-I, which
// must not change how the next stroke joins the one before it.
enum class LineMemory : uint8_t { cleared, kept, untouched };

struct DrawingKey {
  KeyCode key;
  // The gesture whose undo step the key's change joins (edit/history/history.h), or
  // none for a key that changes no cell: it ends the running step. A key that
  // changes cells only at times (Enter: in insert mode; Backspace: away from
  // column 0) names the gesture of its change: its step of its own then stays
  // empty, and an empty step never enters the history.
  std::optional<Gesture> gesture;
  LineMemory line;
  KeyEffect (*act)(KeyCode key);
  // The key ends its run's step once handled: a carried block put down or
  // back ends the carry's step, which its lift began.
  bool ends_run = false;
};

// The row of `key`, which is neither 0 nor KC_MOUSE: its own, or for a key the
// table does not name, that of a typed character (an ordinary key) or that of
// a key without a meaning (an extended key).
const DrawingKey& drawing_key(KeyCode key);
// The row of every key of a bracketed paste, whatever the key: it goes in by
// the paste's shape (edit/blocks/paste_shape.cpp), one step for the whole paste.
extern const DrawingKey PASTED_KEY;

// Del, and Backspace after its move left: closes the row up in insert mode,
// blanks the cell in overwrite mode; the cursor step never applies.
void delete_at_cursor();
