// Alt-J's second half: the box glyphs' loose arms taken off.
#pragma once

#include "screen/grid.h"

// Takes off, in every box-drawing cell of `r` of `g`, each arm that reaches
// nothing (no arm back, no title set into the line, no arrowhead ending it:
// edit/boxes/box_edge.h; nor any cell, at the grid's edge), where the glyph
// keeps two arms or more: ┬ with nothing on its left becomes ┌, a crossing
// with two loose arms a straight line, while a line's single end (─ beside a
// blank) stays, as does a T with one joined arm. Cells outside `r` are read,
// never written. Answers the cells changed.
int box_mend(const Grid& g, const BlockRect& r);
