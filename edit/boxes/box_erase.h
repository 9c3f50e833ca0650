// Erase mode's cell: a line piece taken out with its joints repaired.
#pragma once

#include "screen/grid.h"

// When cell (c, r) of `g` holds a box-drawing character, blanks it and takes
// from each of its four neighbours the arm that pointed at it (a T becomes a
// straight line, a corner or a crossing loses one arm; a straight line stays,
// now a line end). Any other character is left alone. Answers whether
// anything changed; the cells that may have are (c, r) and its four
// neighbours.
bool box_erase(const Grid& g, int c, int r);
