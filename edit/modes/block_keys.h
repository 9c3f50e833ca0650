// The keys of a block marked, being filled or carried, as rows of the drawing
// mode's key table (edit/modes/drawing_keys.h): the operations that leave the
// block marked but fixed for the next one (copy, cut, blank, fill, the flips,
// Alt-W, Alt-D, Alt-A, Alt-J, Alt-R), lifting it (Alt-M, Alt-S), the next box
// (Alt-K), Escape; the glyph a block is filled with; Enter and Escape for a
// carried block, and the cursor keys that carry it. The keys that start a
// block with none marked (Alt-B, Alt-K, Alt-P, Alt-T) are rows of the main
// table.
#pragma once

#include "edit/modes/drawing_keys.h"

// The row of `key` while a block is marked, filled or carried; null for a key
// the block does not take. That key has its usual meaning: a cursor key then
// stretches the block being marked; any other key ends the marking first (it
// is ended here) and then does what it always does. A carried block takes
// every key: the cursor keys carry it, in the carry's undo step.
const DrawingKey* block_key_row(KeyCode key);
