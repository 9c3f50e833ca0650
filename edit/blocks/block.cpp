// Blocks: the block buffer and the operations on rectangles of the row store,
// the state of a block marked, filled or carried, and the picture the design
// window shows for it. The highlight is the attribute of the design window's
// cells, painted by the view from block_picture.
#include "edit/blocks/block.h"

#include <cstring>

#include "console/backend.h"
#include "console/cp437.h"
#include "edit/boxes/box_find.h"
#include "edit/boxes/box_follow.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"

namespace {

// The largest block: the whole largest screen.
struct Buffer {
  uint8_t cells[MAX_HEIGHT][MAX_WIDTH];
  int width, height;  // 0 x 0 while empty
};

// Everything blocks keep between keys besides their state (block_status).
// It has no initial values: it starts zeroed with the program, both buffers
// empty.
struct Blocks {
  Buffer buffer;                   // what Alt-C and Alt-X copied, for Alt-P and Alt-T
  Buffer lifted;                   // the block Alt-M lifted
  int16_t anchor_col, anchor_row;  // the corner Alt-B marked
  BlockRect fixed;                 // the block once fixed, and while filling
  BlockRect source;                // where the carried block came from
  BlockRect box;                   // the box Alt-K marked last
  bool follow;                     // Alt-S: the lines that meet the carried block follow it
  // While a block is carried: the screen as putting it down here would leave
  // it, and where that was worked out (preview_col -1: not yet).
  uint8_t preview[ROW_SLOTS][ROW_CAPACITY];
  int16_t preview_col, preview_row;
  FollowResult preview_result;
};
// Value-initialised: zero, and made so by the compiler, not by start-up code.
Blocks blocks = {};

void copy_into(Buffer& b, const BlockRect& r) {
  b.width = r.right - r.left + 1;
  b.height = r.bottom - r.top + 1;
  for (int y = 0; y < b.height; ++y)
    std::memcpy(b.cells[y], screen.rows[r.top + y] + r.left, static_cast<size_t>(b.width));
}

void paste_from(const Grid& g, const Buffer& b, int col, int row, bool transparent) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const int c = col + x, r = row + y;
      if (!g.inside(c, r)) continue;
      if (transparent && b.cells[y][x] == BLANK) continue;
      g.at(c, r) = b.cells[y][x];
    }
}

// Hands the block buffer to the terminal's clipboard, unless --no-clipboard.
void to_clipboard() {
  const auto send = backend_current()->set_clipboard;
  if (!editor.clipboard_on || send == nullptr) return;
  static char text[BLOCK_UTF8_BUFFER];  // the whole block buffer fits
  const size_t len = block_buffer_utf8(text);
  send(text, len);
}
static_assert(BLOCK_UTF8_BUFFER <= CLIPBOARD_TEXT_MAX, "a whole block fits the clipboard");

// The grid of the carried block's preview, at the screen's size.
Grid preview_grid() { return {blocks.preview, screen.width, screen.height}; }

// The picture of the carried block put down at the cursor, worked out once
// for each place it is carried to: its old place blank and the block over
// what lies at the new one (cut at the screen's edges), and with Alt-S the
// lines that met it drawn anew. " N not followed " in the top border while
// lines would stay behind.
void update_preview() {
  if (blocks.preview_col != screen.cur_col || blocks.preview_row != screen.cur_row) {
    std::memcpy(blocks.preview, screen.rows, sizeof blocks.preview);
    const Grid g = preview_grid();
    const int dx = screen.cur_col - blocks.source.left, dy = screen.cur_row - blocks.source.top;
    if (blocks.follow) {
      blocks.preview_result = box_follow(g, blocks.source, dx, dy);
    } else {
      for (int r = blocks.source.top; r <= blocks.source.bottom; ++r)
        std::memset(g.rows[r] + blocks.source.left, BLANK,
                    static_cast<size_t>(blocks.source.right - blocks.source.left + 1));
      paste_from(g, blocks.lifted, screen.cur_col, screen.cur_row, false);
      blocks.preview_result = FollowResult{};
    }
    blocks.preview_col = screen.cur_col;
    blocks.preview_row = screen.cur_row;
  }
  if (blocks.preview_result.not_followed > 0)
    border_note_count(" ", blocks.preview_result.not_followed, " not followed ");
}

// Where the carried block is now.
BlockRect carried() {
  return {screen.cur_col, screen.cur_row, static_cast<int16_t>(screen.cur_col + blocks.lifted.width - 1),
          static_cast<int16_t>(screen.cur_row + blocks.lifted.height - 1)};
}

}  // namespace

void block_copy(const BlockRect& r) { copy_into(blocks.buffer, r); }

void block_copy_out(const BlockRect& r) {
  block_copy(r);
  to_clipboard();
}

void block_fill(const BlockRect& r, uint8_t ch) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) screen.rows[y][x] = ch;
}

void block_flip_left_right(const BlockRect& r) {
  for (int y = r.top; y <= r.bottom; ++y) {
    uint8_t* row = screen.rows[y];
    for (int a = r.left, b = r.right; a <= b; ++a, --b) {
      const uint8_t left = mirror_left_right(row[a]);
      row[a] = mirror_left_right(row[b]);
      row[b] = left;
    }
  }
}

void block_flip_top_bottom(const BlockRect& r) {
  for (int x = r.left; x <= r.right; ++x)
    for (int a = r.top, b = r.bottom; a <= b; ++a, --b) {
      const uint8_t top = mirror_top_bottom(screen.rows[a][x]);
      screen.rows[a][x] = mirror_top_bottom(screen.rows[b][x]);
      screen.rows[b][x] = top;
    }
}

void block_paste(int col, int row, bool transparent) {
  paste_from(screen_grid(), blocks.buffer, col, row, transparent);
}

int block_buffer_width() { return blocks.buffer.width; }
int block_buffer_height() { return blocks.buffer.height; }
uint8_t block_buffer_cell(int col, int row) { return blocks.buffer.cells[row][col]; }
void block_buffer_clear() { blocks.buffer = Buffer{}; }

size_t block_buffer_utf8(char* out) {
  size_t len = 0;
  for (int y = 0; y < blocks.buffer.height; ++y) {
    size_t kept = len;
    for (int x = 0; x < blocks.buffer.width; ++x) {
      const uint8_t b = blocks.buffer.cells[y][x];
      if (b == BLANK) {
        out[len++] = ' ';
        continue;
      }
      len += static_cast<size_t>(cp437_to_utf8(b, out + len));
      kept = len;
    }
    len = kept;
    out[len++] = '\n';
  }
  return len;
}

BlockRect block_marked() {
  if (block_status.state != BlockState::marking) return blocks.fixed;
  BlockRect r;
  r.left = blocks.anchor_col < screen.cur_col ? blocks.anchor_col : screen.cur_col;
  r.right = blocks.anchor_col < screen.cur_col ? screen.cur_col : blocks.anchor_col;
  r.top = blocks.anchor_row < screen.cur_row ? blocks.anchor_row : screen.cur_row;
  r.bottom = blocks.anchor_row < screen.cur_row ? screen.cur_row : blocks.anchor_row;
  return r;
}

bool block_shown(BlockRect* r) {
  switch (block_status.state) {
    case BlockState::none: return false;
    case BlockState::moving: *r = carried(); return true;
    default: *r = block_marked(); return true;
  }
}

void block_start_marking(int16_t col, int16_t row) {
  blocks.anchor_col = col;
  blocks.anchor_row = row;
  block_status.state = BlockState::marking;
}

void block_fix(const BlockRect& r) {
  blocks.fixed = r;
  block_status.state = BlockState::fixed;
}

void block_start_filling() {
  blocks.fixed = block_marked();
  block_status.state = BlockState::filling;
  border_note(" Fill with? ");
}

void block_lift(bool follow) {
  const BlockRect r = block_marked();
  copy_into(blocks.lifted, r);
  blocks.source = r;
  blocks.follow = follow;
  blocks.preview_col = -1;  // no picture worked out yet
  screen.cur_col = r.left;
  screen.cur_row = r.top;
  block_status.state = BlockState::moving;
}

void block_drop() {
  // The picture shown while carrying is the one put down.
  update_preview();
  std::memcpy(screen.rows, blocks.preview, sizeof blocks.preview);
  block_status.state = BlockState::none;
}

void block_end() {
  if (block_status.state == BlockState::moving) {
    screen.cur_col = blocks.source.left;
    screen.cur_row = blocks.source.top;
  }
  block_status.state = BlockState::none;
}

void block_cancel() { block_status.state = BlockState::none; }

void block_reset() {
  blocks = Blocks{};
  block_status = BlockStatus{};
}

bool block_mark_box() {
  BlockRect box;
  // While the box it marked is still marked, the next box out.
  const bool again = block_status.state == BlockState::fixed && blocks.fixed == blocks.box;
  if (again ? !box_find_around(screen_grid(), blocks.fixed, &box)
            : !box_find(screen_grid(), screen.cur_col, screen.cur_row, &box))
    return false;
  block_fix(box);
  blocks.box = box;
  return true;
}

void block_picture(Grid* shown, BlockRect* highlight) {
  *shown = screen_grid();
  *highlight = NO_CELLS;
  switch (block_status.state) {
    case BlockState::none: return;
    case BlockState::moving:
      update_preview();
      *shown = preview_grid();
      *highlight = carried();
      return;
    default: *highlight = block_marked(); return;
  }
}
