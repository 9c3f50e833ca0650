// The mouse in the drawing modes: a click moves the cursor, a left drag draws
// a line along the pointer's path as the Alt-arrow strokes would (or erases
// one, in erase mode), a right drag (or a left one with Alt) marks a block as
// Alt-B and the cursor keys do, a double click marks the box under the
// pointer as Alt-K does.
#pragma once
#include <cstdint>

#include "console/mouse_event.h"
#include "edit/modes/drawing_keys.h"
#include "edit/modes/key_step.h"

// What a mouse report did, for the drawing loop's bookkeeping.
struct MouseAnswer {
  bool changed = false;                // a cell changed
  LineMemory line = LineMemory::kept;  // kept as for the Alt-arrows; a click clears it, as an arrow move does
  DragStep step = DragStep::none;      // how the report stands to the drag's undo step
};

// Carries out one mouse report of a drawing mode.
MouseAnswer mouse_drawing_report(const MouseEvent& ev);

// Forgets a drag in progress, for a mode loop that starts afresh.
void mouse_drawing_reset();
