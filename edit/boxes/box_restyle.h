// Alt-D: the lines of a rectangle of the designed screen turned single or double.
#pragma once

#include "edit/grid/block_rect.h"

// Gives every box-drawing cell of `block` the style on both axes, keeping its
// arms, and every box-drawing cell of the ring just outside it whose arms on
// one axis all point into the block (a T's stem, a corner's end touching it)
// the style on that axis; other cells stay. Writes the row store (the caller
// shows it); answers whether any cell changed.
bool box_restyle(const BlockRect& block, bool double_style);
