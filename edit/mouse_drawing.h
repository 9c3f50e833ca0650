// The mouse in the drawing modes: a click moves the cursor, a left drag draws
// a line along the pointer's path as the Alt-arrow strokes would, a right
// drag (or a left one with Alt) marks a block as Alt-B and the cursor keys do.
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

// The strokes from the cursor cell to screen cell (col, row), which must lie
// inside the screen: along the row first, then along the column, one
// Alt-arrow stroke per cell. Answers whether it made any stroke.
bool stroke_to(int16_t col, int16_t row);
