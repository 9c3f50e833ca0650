// Erase mode's cell: a line piece taken out with its joints repaired.
#pragma once

// When screen cell (c, r) holds a box-drawing character, blanks it in the row
// store and takes from each of its four neighbours the arm that pointed at it
// (a T becomes a straight line, a corner or a crossing loses one arm; a
// straight line stays, now a line end).
// Any other character is left alone. Answers whether anything changed; the
// cells that may have are (c, r) and its four neighbours.
bool box_erase(int c, int r);
