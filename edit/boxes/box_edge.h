// What a line runs into besides another line's arm: the one rule every box
// tool asks. A title set into a frame's edge (`┌─── Settings ───┐`: a run of
// cells without arms that holds text, between two cells of a horizontal line
// whose arms reach it) is part of that line, so the edge is whole; an
// arrowhead (► ◄ ▲ ▼, and > < ^ v) where a line's arm points at it along
// the arrow's axis is that line's end. Alt-K, the flood fill, Alt-W, Alt-D,
// Alt-S and Alt-J's mending take edges, line ends and loose arms from here.
#pragma once
#include <cstdint>

#include "edit/grid/cells.h"

// Marks in title[from..to] the cells of row `row` of `g` that belong to a
// title set into a horizontal line within the columns from..to (the line
// cells on both sides of it inside them too), and clears the others; answers
// whether there is any.
bool edge_titles(const Grid& g, int row, int from, int to, bool* title);

// Whether cell (c, r) of `g` belongs to a title set into a horizontal line.
bool edge_title_at(const Grid& g, int c, int r);

// The side an arrowhead points to (ARM_RIGHT for ► and >, ARM_LEFT for ◄ and
// <, ARM_UP for ▲ and ^, ARM_DOWN for ▼ and v); 0 for any other character.
Side edge_arrowhead(uint8_t ch);

// Whether the arm of cell (c, r) toward `side` reaches what goes on with its
// line: the neighbour there has an arm back, or is a title set into the line
// (for a left or right arm), or an arrowhead on the arm's axis, the line's
// end. False when the cell has no such arm, or the side leads off the grid.
bool edge_arm_meets(const Grid& g, int c, int r, Side side);
