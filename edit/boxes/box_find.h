// Alt-K: the box the cursor is in, and the next box out.
#pragma once

#include "screen/grid.h"

// The smallest rectangle (by area) that contains cell (c, r) of `g`, inside
// it or on its outline, and whose outline is a closed frame: corners with
// their two inward arms, top and bottom edge cells with left and right arms,
// side cells with up and down arms (more arms are allowed, so T-junctions and
// crossings on the outline count), and a title set into the top or bottom
// edge (text between two of its line cells, edit/boxes/box_edge.h) counts as
// edge. Of two of the same area, the one further up, then further left.
// False, and `box` untouched, when there is none.
bool box_find(const Grid& g, int c, int r, BlockRect* box);

// The same for the smallest closed frame that holds the rectangle `inner`
// (a box found before) and is larger than it: the next box out.
bool box_find_around(const Grid& g, const BlockRect& inner, BlockRect* box);
