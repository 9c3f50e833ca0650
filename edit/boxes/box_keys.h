// The keys of the box tools that act at once, for the key table and the
// blocks: Alt-A (align), Alt-J (join ASCII art), Alt-N (the position
// readout). Each writes the row store; the caller makes it an undo step and
// shows the cells (show_rows).
#pragma once
#include <cstdint>

#include "edit/grid/block_rect.h"

// Alt-A: centres the text of the cursor's row between its walls, or of each
// row of `block` within its columns when one is given; pressed again right
// after (no other key between, align_forget), it puts the text to the right,
// then to the left, then centres it again. True when a cell changed.
bool align_key(const BlockRect* block);

// Any other key than Alt-A: the next Alt-A centres again.
void align_forget();

// Alt-J: joins the ASCII line art of `block`, or of the whole screen. True
// when a cell changed.
bool join_key(const BlockRect* block);

// Alt-N: the position readout on or off; off at start.
void position_toggle();
// Puts " col,row " (1-based, of the cursor) in the top border's readout, and
// the size " WxH " before it while a block is marked or moved (null: none);
// clears it while the readout is off. The border shows it at its next refresh.
void position_refresh(const BlockRect* block);

// Writes rows top to bottom of the design into video memory as the row store
// has them; the hardware cursor is left on the last one.
void show_rows(int top, int bottom);

// Start-up state: the readout off, no alignment remembered.
void box_keys_reset();
