// Alt-D: the lines of a rectangle of a grid turned single or double.
#pragma once

#include "screen/grid.h"

// Gives every box-drawing cell of `block` the style on both axes, keeping its
// arms, and every box-drawing cell of the ring just outside it whose arms on
// one axis all point into the block (a T's stem, a corner's end touching it)
// the style on that axis; other cells stay. Answers whether any cell
// changed.
bool box_restyle(const Grid& g, const BlockRect& block, bool double_style);
