// Line drawing: the piece of line one cell takes when an arm is added to it,
// and the Alt-arrow stroke.
#pragma once
#include <cstdint>

#include "console/box_arms.h"

// Rows: up-single, up-double, down-single, down-double, left-single,
// left-double, right-single, right-double; columns: cell code - 179. The
// box-drawing character a cell becomes when an arm in the row's direction
// and style is added to it.
extern const uint8_t (&JunctionTable)[8][40];

// The piece for a cell holding no box-drawing character: a corner joining the
// previous stroke when it ran along the other axis, else a straight piece.
uint8_t start_piece(bool double_style, int16_t dir, int16_t last_dir, int16_t prev_mode);

// Gives the cursor cell its piece of line towards dir in the row store; with
// leaving 0 only when the cell already holds a box-drawing character.
void draw_line_segment(int16_t dir, int16_t leaving);

// One Alt-arrow stroke from the cursor cell towards dir.
void stroke(int16_t dir);

// The direction opposite to dir (DIR_UP .. DIR_RIGHT).
int16_t dir_opposite(int16_t dir);

// Moves the cursor one cell towards dir, as a stroke does: not at the edge of
// the screen, where nothing wraps. Answers whether it moved.
bool cursor_toward(int16_t dir);
