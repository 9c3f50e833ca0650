// Alt-A: text aligned between the walls of its row, or within a block.
#pragma once
#include <cstdint>

#include "screen/grid.h"

enum class Align : uint8_t { centre, right, left };

// The alignment Alt-A takes when pressed again right after `a`: centre,
// then right, then left, then centre again.
constexpr Align align_next(Align a) {
  return a == Align::centre ? Align::right : a == Align::right ? Align::left : Align::centre;
}

// Aligns the text of the cursor's row between its walls: the nearest cells
// left and right of (col, row) with an up or down arm, or the grid's edges.
// The text from its first to its last non-blank character is centred (left
// blank = (room - length) / 2, rounded down) or put against the right or the
// left wall. Between two walls that both have an arm into the row with a line
// between them (a frame's top or bottom edge, a divider), the text set into
// the line with a blank each side is the title: it is placed the same way, one line cell from a corner
// when put against it, and the rest is refilled with the line. Nothing
// happens with the cursor on a wall.
void align_at_cursor(const Grid& g, int col, int row, Align how);

// Aligns each row of `r` within the block's columns.
void align_block(const Grid& g, const BlockRect& r, Align how);

// Alt-A at cell (col, row) of `g`: aligns the text of that row between its
// walls, or of each row of `block` within its columns when one is given.
// Centred first; pressed again right after (the key read next, at the same
// place), the text goes to the right, then to the left, then is centred
// again. True when a cell changed.
bool align_key(const Grid& g, int col, int row, const BlockRect* block);
// The next Alt-A centres, as at start-up.
void align_forget();
