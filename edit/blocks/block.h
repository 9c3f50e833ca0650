// Blocks in the drawing modes: a rectangle of the designed screen marked with
// Alt-B and the cursor keys (or Alt-K, the box around the cursor), shown in
// reverse video, then copied, cut, blanked, filled, flipped, framed,
// restyled or moved; and the block buffer that Alt-P and Alt-T paste. Each operation is one undo step. The buffer holds
// at most the whole largest screen, 78 x 22 cells, and is kept across loads.
#pragma once
#include <cstddef>
#include <cstdint>

#include "console/key_codes.h"
#include "edit/grid/block_rect.h"

constexpr uint8_t BLOCK_ATTR = 0x70;  // reverse video: black on light grey

// The mirror image of a glyph, left-right or top-bottom; a glyph without one
// is its own (edit/blocks/block_mirror.cpp).
uint8_t mirror_left_right(uint8_t ch);
uint8_t mirror_top_bottom(uint8_t ch);

// The operations on the row store; the caller redraws.
void block_copy(const BlockRect& r);  // into the block buffer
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

// The drawing loop's side. block_key takes a key first: the block keys, and
// every key while a block is marked or moved. True when the key was used up;
// false hands it on to its usual meaning: a cursor key then stretches the
// block being marked or carries the moving one (block_refresh shows it after
// the move), any other key has ended the marking. After an operation that
// leaves the block in place (copy, cut, blank, fill, the flips, Alt-W,
// Alt-D, Alt-A, Alt-J, Alt-R) and after Alt-K the block stays marked but fixed: the block keys
// act on it again, Escape ends it, a cursor key ends it and moves, any other
// key (Alt-B and Alt-P among them) ends it and then does what it does.
// clear_dir is cleared for a key that leaves the line memory alone, as in
// the drawing loop.
bool block_key(KeyCode key, bool& clear_dir);
void block_refresh();
// Ends marking or moving without a change or a redraw, after a command key
// has drawn the view afresh (or the mode loop is about to be left). The
// cursor stays where it is: a load, for one, has put it at the top-left.
void block_cancel();
bool block_marking();  // a block is marked or being moved
// The block marked (stretched, fixed or being filled), or where the moving
// block is now; false with none.
bool block_shown(BlockRect* r);
// Forgets the block buffer and any block marked, as at start-up, for a test
// that starts afresh.
void block_reset();

// The mouse's side. block_start_marking starts marking a block as Alt-B does,
// with the corner that stays at screen cell (col, row); the other corner is
// the cursor's, which a drag moves (block_refresh shows it). block_end ends a
// block marked, filled or moved as Escape does: the highlight goes, a moving
// block goes back to where it came from; with no block it does nothing.
void block_start_marking(int16_t col, int16_t row);
void block_end();
// Alt-K, and the mouse's double click once it has put the cursor on the
// pointer's cell: the box the cursor is in (edit/boxes/box_find.h) becomes the
// marked block, fixed. False, and nothing changed, when there is none.
bool block_mark_box();
