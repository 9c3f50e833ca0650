// Alt-S: a marked block moved with the lines that meet it. A line meets the
// block where a box-drawing cell just outside it has an arm toward an outline
// cell that has an arm back; after the move it meets the block again at the
// same outline cell, its far end staying where it was.
#pragma once

#include "records/screen.h"
#include "screen/grid.h"

// At most one line leaves each outline cell on each outward side.
constexpr int FOLLOW_MAX_LINES = 2 * (MAX_WIDTH + MAX_HEIGHT);

struct FollowResult {
  int lines = 0;         // lines that met the block's outline
  int not_followed = 0;  // of them, the lines left as they were
};

// Moves the block `from` of `g` by (dx, dy) as Alt-M drops a block (its old
// place blank, the block over what lies at the new one, cut at the screen's
// edges) and takes every line that met it along. Each line keeps its far end
// (a line end, or the junction where it meets another line) and the side by
// which it enters it; between that end and the block it is drawn anew with at
// most two bends, through blank cells only, never through the moved block: a
// move along the line lengthens or shortens it, a move across puts in bends.
// Where it can, it keeps the cells of its old path. A line with both ends on
// the block moves with it whole. A line that finds no such path (it would
// have to leave the screen, or cross another line, text or the block) keeps
// its cells and counts as not followed. The cells of old paths that no longer
// carry a line are blanked, and their neighbours' arms toward them taken off.
FollowResult box_follow(const Grid& g, const BlockRect& from, int dx, int dy);
