// The cursor moves of the screen writer: from where the cursor is to a cell,
// the shortest way the terminal offers (single steps, a relative or an
// absolute move, a carriage return, the cells on the way written again),
// compared by their lengths, the one chosen written to the writer's buffer.
#pragma once
#include "terminal/terminfo_text.h"

namespace writer_detail {
// The moves of the terminal in the writer's record (its strings and tty set
// there first), worked out for the comparisons.
void moves_setup();
// Moves the cursor to (r, c) and records it there.
void move_to(int r, int c);
// The same when the move is one rightwards along the cursor's row that
// needs no comparison beyond the plain moves' lengths (most moves between
// the changed cells of a row); answers whether it made it. When it did not,
// nothing was written.
bool move_far_right(int r, int c);
// What move_far_right makes of a move n cells right (0 < n < the columns):
// the record's far_right entry, worked out and kept the first time.
uint8_t far_right_entry(int n);
// cap(a, b) as the terminal takes it, into `out` (MOVE_MAX bytes): its
// length, or -1 where there is no such string.
int expand_param(const PlainParam& plain, const char* cap, int a, int b, char* out);
}  // namespace writer_detail
