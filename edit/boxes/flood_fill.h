// Alt-F with no block marked: the region at the cursor filled with a glyph.
#pragma once
#include <cstdint>

#include "screen/grid.h"

// Sets to `glyph` the cell (col, row) of `g` and every cell
// connected to it by steps up, down, left and right through cells holding
// the same character as it: a box's blank inside fills up to its lines and to
// the text in it. A title set into a frame's edge, its blanks included, is
// part of the edge: a fill never enters it, and one started on it stays on
// it. Answers the cells changed (0 when the cell already holds the glyph).
int flood_fill(const Grid& g, int col, int row, uint8_t glyph);
