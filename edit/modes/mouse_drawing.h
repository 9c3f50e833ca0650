// The mouse in the drawing modes: a click moves the cursor, a left drag draws
// a line along the pointer's path as the Alt-arrow strokes would (or erases
// one, in erase mode), a right drag (or a left one with Alt) marks a block as
// Alt-B and the cursor keys do, a double click marks the box under the
// pointer as Alt-K does.
#pragma once
#include <cstdint>

#include "console/mouse_event.h"

// Carries out one mouse report of a drawing mode. Answers whether the screen
// changed, and clears clear_dir when the line memory is to be kept (as for
// the Alt-arrows); a click leaves it set, since it moves the cursor as an
// arrow key does.
bool mouse_drawing_report(const MouseEvent& ev, bool& clear_dir);

// Forgets a drag in progress, for a mode loop that starts afresh.
void mouse_drawing_reset();
