// Blocks in the drawing modes: a rectangle of the designed screen marked with
// Alt-B and the cursor keys (or Alt-K, the box around the cursor), shown in
// reverse video, then copied, cut, blanked, filled, flipped, framed,
// restyled or carried; and the block buffer that Alt-P and Alt-T paste. The
// buffer holds at most the whole largest screen, 78 x 22 cells, and is kept
// across loads. Which key does what to a block is the drawing mode's key
// table (edit/modes/block_keys.cpp); this room keeps the block's state and
// works its operations on the row store.
#pragma once
#include <cstddef>
#include <cstdint>

#include "screen/grid.h"

// The mirror image of a glyph, left-right or top-bottom; a glyph without one
// is its own (edit/blocks/block_mirror.cpp).
uint8_t mirror_left_right(uint8_t ch);
uint8_t mirror_top_bottom(uint8_t ch);

// The operations on the row store.
void block_copy(const BlockRect& r);  // into the block buffer
// Into the block buffer and, unless --no-clipboard, the terminal's clipboard.
void block_copy_out(const BlockRect& r);
void block_fill(const BlockRect& r, uint8_t ch);
void block_flip_left_right(const BlockRect& r);
void block_flip_top_bottom(const BlockRect& r);
// The block buffer with its top-left corner at (col, row), cut at the screen's
// edges; transparent leaves the screen's cell where the buffer has a blank.
void block_paste(int col, int row, bool transparent);
int block_buffer_width();  // 0 while nothing was copied
int block_buffer_height();
uint8_t block_buffer_cell(int col, int row);
void block_buffer_clear();
// The block buffer as UTF-8 text, one line per row without its trailing
// blanks, lines ended by "\n" (the last one too); the length written.
constexpr size_t BLOCK_UTF8_BUFFER = 22 * (78 * 3 + 1);
size_t block_buffer_utf8(char* out);

// Where a block stands. marking: Alt-B's corner and the cursor span the
// block, the cursor keys stretch it; fixed: the block stays where an
// operation (or Alt-K) left it, for the next block key; filling: Alt-F waits
// for the character; moving: Alt-M (or Alt-S, with the lines that meet it)
// carries the block, the cursor keys moving it.
enum class BlockState : uint8_t { none, marking, fixed, filling, moving };
// Where the block stands, which the drawing loop asks at every key.
struct BlockStatus {
  BlockState state = BlockState::none;
};
inline BlockStatus block_status;
inline BlockState block_state() { return block_status.state; }
inline bool block_marking() { return block_status.state != BlockState::none; }  // any block marked or carried

// The block marked (stretched, fixed or being filled).
BlockRect block_marked();
// The block marked, or where the carried block is now; false with none.
bool block_shown(BlockRect* r);

// Starts marking a block as Alt-B does, with the corner that stays at screen
// cell (col, row); the other corner is the cursor's.
void block_start_marking(int16_t col, int16_t row);
// The block stays marked at `r`, fixed: the cursor keys no longer stretch it.
void block_fix(const BlockRect& r);
// Alt-F on a marked block: the next key gives the glyph it is filled with.
void block_start_filling();
// Alt-M: the marked block lifted, the cursor on its top-left corner to carry
// it; with `follow` (Alt-S) the lines that meet it are carried along.
void block_lift(bool follow);
// Enter while a block is carried: it is put down where it is, as the
// picture shows it; the marking ends.
void block_drop();
// Ends a block marked, filled or carried as Escape does: the highlight goes,
// a carried block goes back to where it came from; with no block nothing.
void block_end();
// Ends marking or carrying without a change, after a command key has drawn
// the view afresh (or the mode loop is about to be left). The cursor stays
// where it is: a load, for one, has put it at the top-left.
void block_cancel();
// Forgets the block buffer and any block marked, as at start-up, for a test
// that starts afresh.
void block_reset();

// Alt-K, and the mouse's double click once it has put the cursor on the
// pointer's cell: the box the cursor is in (edit/boxes/box_find.h) becomes
// the marked block, fixed; while the box it marked is still marked, the
// smallest frame around that box, the next box out. False, and nothing
// changed, when there is none (at the outermost box, which stays marked).
bool block_mark_box();

// What the design window shows now: `shown` the grid to show (the row store,
// or while a block is carried the screen as putting it down there would
// leave it) and `highlight` the cells in reverse video (the marked block, the
// carried one; NO_CELLS for none). While Alt-S carries a block, lines that
// would stay behind are counted in the top border's note.
void block_picture(Grid* shown, BlockRect* highlight);
