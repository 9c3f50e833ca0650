// Alt-W: a frame on the outline of a rectangle of a grid.
#pragma once

#include "screen/grid.h"

// Draws a frame in the given style on the outline of `block` of `g`, joined
// with the lines already there; a title set into its top or bottom edge
// stays as it is. When a cell of the outline holds text (neither blank nor
// box-drawing, nor part of such a title) and the rectangle one cell larger on
// every side fits the grid, the frame goes on that one instead. A block one cell
// high or wide gets a straight line, a single cell nothing. Gives the
// rectangle framed in `framed` (left as it was for a single cell) and answers
// whether any cell changed: a frame drawn over the same frame changes none.
bool box_frame(const Grid& g, const BlockRect& block, bool double_style, BlockRect* framed);
