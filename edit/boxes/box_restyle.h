// Alt-D: the lines of a rectangle of a grid turned single or double.
#pragma once

#include "screen/grid.h"

// Gives every box-drawing cell of `block` the style on both axes, keeping its
// arms, and every box-drawing cell of the ring just outside it whose arms on
// one axis all point into the block (a T's stem, a corner's end touching it)
// the style on that axis; other cells stay. A cell of the block's outline
// with an arm into the block keeps the style of an axis whose arms all leave
// the block to lines that go on outward (a single line from outside meeting
// the block's edge: ╧, ╟). Answers whether any cell changed.
bool box_restyle(const Grid& g, const BlockRect& block, bool double_style);
