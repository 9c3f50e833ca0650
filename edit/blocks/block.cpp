// Blocks: the block buffer and the operations on rectangles of the row store,
// and the marking and moving that the drawing loop hands its keys to. The
// highlight is the attribute byte of the design window's cells; every change
// of a block is written to the row store and the same cells of video memory,
// and is one undo step.
#include "edit/blocks/block.h"

#include <cstring>

#include "console/backend.h"
#include "console/cell_rows.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/cp437.h"
#include "console/video.h"
#include "edit/boxes/box_find.h"
#include "edit/boxes/box_follow.h"
#include "edit/boxes/box_frame.h"
#include "edit/boxes/box_keys.h"
#include "edit/boxes/box_restyle.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/grid/place_char.h"
#include "edit/history/history.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"

namespace {

constexpr uint8_t BLANK = 32;

// The largest block: the whole largest screen.
struct Buffer {
  uint8_t cells[MAX_HEIGHT][MAX_WIDTH];
  int width, height;  // 0 x 0 while empty
};

// marking: Alt-B's corner and the cursor span the block, the cursor keys
// stretch it; fixed: the block stays where an operation (or Alt-K) left it,
// for the next block key; filling: Alt-F waits for the character; moving:
// Alt-M (or Alt-S, with the lines that meet it) carries the block.
enum class State : uint8_t { none, marking, fixed, filling, moving };

// Everything blocks keep between keys. It has no initial values: it starts
// zeroed with the program, no block marked and both buffers empty.
struct Blocks {
  Buffer buffer;  // what Alt-C and Alt-X copied, for Alt-P and Alt-T
  Buffer lifted;  // the block Alt-M lifted
  State state;
  int16_t anchor_col, anchor_row;  // the corner Alt-B marked
  BlockRect fixed;                 // the block once fixed, and while filling
  BlockRect source;                // where the moving block came from
  bool follow;                     // Alt-S: the lines that meet the moving block follow it
  // While Alt-S carries the block: the screen as putting it down here would
  // leave it, and where that was worked out.
  uint8_t preview[ROW_SLOTS][ROW_CAPACITY];
  int16_t preview_col, preview_row;
  FollowResult preview_result;
};
// Value-initialised: zero, and made so by the compiler, not by start-up code.
Blocks blocks = {};

BlockRect marked() {
  if (blocks.state != State::marking) return blocks.fixed;
  BlockRect r;
  r.left = blocks.anchor_col < screen.cur_col ? blocks.anchor_col : screen.cur_col;
  r.right = blocks.anchor_col < screen.cur_col ? screen.cur_col : blocks.anchor_col;
  r.top = blocks.anchor_row < screen.cur_row ? blocks.anchor_row : screen.cur_row;
  r.bottom = blocks.anchor_row < screen.cur_row ? screen.cur_row : blocks.anchor_row;
  return r;
}

// The design window as the user should see it now, in `area` (the whole of
// it unless only that part can have changed): the row store, the marked
// block highlighted, or while moving the lifted block's place blank and the
// block itself highlighted at the cursor.
// How far the carried block is from where it was lifted.
int carried_dx() { return screen.cur_col - blocks.source.left; }
int carried_dy() { return screen.cur_row - blocks.source.top; }

// Alt-S's picture for the cursor where it is now, worked out once for each
// place the block is carried to; " N not followed " in the top border while
// lines would stay behind.
void update_preview() {
  if (blocks.preview_col != screen.cur_col || blocks.preview_row != screen.cur_row) {
    blocks.preview_result = box_follow_preview(blocks.source, carried_dx(), carried_dy(), blocks.preview);
    blocks.preview_col = screen.cur_col;
    blocks.preview_row = screen.cur_row;
  }
  if (blocks.preview_result.not_followed > 0)
    border_note_count(" ", blocks.preview_result.not_followed, " not followed ");
}

// Cells `left` to `right` of a row of characters into `row`, those from
// `from` to `to` (any part of them among the cells) highlighted: before the
// highlight, the highlight, after it.
[[gnu::always_inline]] inline void put_row(Cell* row, const uint8_t* chars, int left, int right, int from, int to) {
  if (from < left) from = left;
  if (to > right) to = right;
  if (from > to) from = right + 1, to = right;  // nothing highlighted: all before it
  const int before = from - left, inside = to - from + 1, after = right - to;
  cells_of_chars(row, chars + left, before, console.text_attr);
  cells_of_chars(row + before, chars + from, inside, BLOCK_ATTR);
  cells_of_chars(row + before + inside, chars + to + 1, after, console.text_attr);
}

void show_design(const BlockRect& area = block_whole_screen()) {
  const BlockRect mark = marked();
  const int top = area.top > 0 ? area.top : 0, left = area.left > 0 ? area.left : 0;
  const int bottom = area.bottom < screen.height ? area.bottom : screen.height - 1;
  const int right = area.right < screen.width ? area.right : screen.width - 1;
  // A row at a time into video memory: a whole screen highlighted is one
  // write of cells per row, not one write per cell.
  if (right < left) return;
  const bool marked_state =
      blocks.state == State::marking || blocks.state == State::fixed || blocks.state == State::filling;
  const bool following = blocks.state == State::moving && blocks.follow;
  if (following) update_preview();
  for (int r = top; r <= bottom; ++r) {
    Cell row[MAX_WIDTH];
    if (marked_state && r >= mark.top && r <= mark.bottom) {
      put_row(row, screen.rows[r], left, right, mark.left, mark.right);
    } else if (following) {
      // The picture with the lines drawn anew, the block carried highlighted at the cursor.
      const bool lifted_row = r >= screen.cur_row && r - screen.cur_row < blocks.lifted.height;
      put_row(row, blocks.preview[r], left, right, lifted_row ? screen.cur_col : right + 1,
              screen.cur_col + blocks.lifted.width - 1);
    } else {
      cells_of_chars(row, screen.rows[r] + left, right - left + 1, console.text_attr);
    }
    if (blocks.state == State::moving && !following) {
      for (int c = left; c <= right; ++c) {
        Cell& cell = row[c - left];
        if (block_contains(blocks.source, c, r)) cell.ch = BLANK;
        const int bc = c - screen.cur_col, br = r - screen.cur_row;
        if (bc >= 0 && br >= 0 && bc < blocks.lifted.width && br < blocks.lifted.height)
          cell = Cell{blocks.lifted.cells[br][bc], BLOCK_ATTR};
      }
    }
    con_goto(left + 1, r + 1);
    video_put_cells(row, right - left + 1);
  }
  // Typing after a marking writes at the hardware cursor.
  con_goto(screen.cur_col + 1, screen.cur_row + 1);
}

void copy_into(Buffer& b, const BlockRect& r) {
  b.width = r.right - r.left + 1;
  b.height = r.bottom - r.top + 1;
  for (int y = 0; y < b.height; ++y)
    std::memcpy(b.cells[y], screen.rows[r.top + y] + r.left, static_cast<size_t>(b.width));
}

void paste_from(const Buffer& b, int col, int row, bool transparent) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const int c = col + x, r = row + y;
      if (c < 0 || r < 0 || c >= screen.width || r >= screen.height) continue;
      if (transparent && b.cells[y][x] == BLANK) continue;
      screen.rows[r][c] = b.cells[y][x];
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

bool is_cursor_key(KeyCode key) {
  switch (key) {
    case KC_UP:
    case KC_DOWN:
    case KC_LEFT:
    case KC_RIGHT:
    case KC_HOME:
    case KC_END:
    case KC_PGUP:
    case KC_PGDN: return true;
    default: return false;
  }
}

// Ends marking or moving: the highlight goes, the cells show the row store
// (those of `area`, when nothing else can have changed).
void finish(const BlockRect& area = block_whole_screen()) {
  blocks.state = State::none;
  show_design(area);
}

// No cell: what a copy changes.
constexpr BlockRect NO_CELLS = {0, 0, -1, -1};

// The cells of the outline of `r` shown again: its top and bottom rows, its
// left and right columns.
void show_outline(const BlockRect& r) {
  show_design({r.left, r.top, r.right, r.top});
  show_design({r.left, r.bottom, r.right, r.bottom});
  show_design({r.left, r.top, r.left, r.bottom});
  show_design({r.right, r.top, r.right, r.bottom});
}

// The block stays marked at `r`, fixed: the cursor keys no longer stretch it.
// The cells of `changed` are shown again (the highlight of `r` shows already
// when it was the block marked before), else the whole design.
void fix(const BlockRect& r, const BlockRect& changed = block_whole_screen()) {
  blocks.fixed = r;
  blocks.state = State::fixed;
  show_design(changed);
}

// Carries out one change of the row store as an undo step; the caller shows it.
template <typename Change>
void change(Change&& how) {
  history_begin(Gesture::single);
  how();
  history_end();
  editor.modified = 1;
}

// The same for a change that says whether it changed a cell: only then does
// the screen count as changed.
template <typename Change>
void change_if(Change&& how) {
  history_begin(Gesture::single);
  const bool changed = how();
  history_end();
  if (changed) editor.modified = 1;
}

bool double_style() { return editor.mode != MODE_SINGLE; }

// The block keys that act on the marked block `r` and leave it where it is,
// marked and fixed for the next one; false for any other key.
bool operation_key(KeyCode key, const BlockRect& r) {
  const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
  BlockRect changed = r;         // the cells the key may change, shown again after it
  BlockRect outline = NO_CELLS;  // or only the outline of this rectangle
  switch (key) {
    case KC_ALT_C:
      block_copy(r);
      to_clipboard();
      border_note_size(" Copied ", w, h);
      changed = NO_CELLS;
      break;
    case KC_ALT_X:
      block_copy(r);
      to_clipboard();
      change([&] { block_fill(r, BLANK); });
      border_note_size(" Cut ", w, h);
      break;
    case KC_DEL: change([&] { block_fill(r, BLANK); }); break;
    case KC_ALT_L: change([&] { block_flip_left_right(r); }); break;
    case KC_ALT_U: change([&] { block_flip_top_bottom(r); }); break;
    case KC_ALT_W:
      // A frame changes its outline alone: the cells inside show as they did.
      change_if([&] { return box_frame(r, double_style(), &outline); });
      changed = NO_CELLS;
      break;
    case KC_ALT_D:
      change_if([&] { return box_restyle(r, double_style()); });
      changed = block_with_ring(r);
      break;
    case KC_ALT_A: change_if([&] { return align_key(&r); }); break;
    case KC_ALT_J: change_if([&] { return join_key(&r); }); break;
    case KC_ALT_R: glyph_prompt_replace(r); break;  // the prompt takes the next keys
    case KC_ALT_F:
      blocks.fixed = r;
      blocks.state = State::filling;
      border_note(" Fill with? ");
      return true;
    default: return false;
  }
  fix(r, changed);
  if (outline.right >= outline.left) show_outline(outline);
  return true;
}

// Alt-M: the block lifted, the cursor on its top-left corner to carry it;
// Alt-S (follow) the same with the lines that meet it.
void lift(const BlockRect& r, bool follow) {
  copy_into(blocks.lifted, r);
  blocks.source = r;
  blocks.follow = follow;
  blocks.preview_col = -1;  // no picture worked out yet
  screen.cur_col = r.left;
  screen.cur_row = r.top;
  blocks.state = State::moving;
  show_design();
}

bool moving_key(KeyCode key) {
  switch (key) {
    case KC_ENTER:
      if (blocks.follow) {
        // The picture shown while carrying is the one put down.
        update_preview();
        change([] { std::memcpy(screen.rows, blocks.preview, sizeof blocks.preview); });
      } else {
        change([] {
          block_fill(blocks.source, BLANK);
          paste_from(blocks.lifted, screen.cur_col, screen.cur_row, false);
        });
      }
      finish();
      return true;
    case KC_ESCAPE: block_end(); return true;
    default:
      // The cursor keys carry the block; the other keys wait for Enter or Escape.
      return !is_cursor_key(key);
  }
}

// A key while a block is marked, stretched or fixed: true when used up.
bool marked_key(KeyCode key, bool& clear_dir) {
  const BlockRect r = marked();
  // Alt-B ends a block being marked; on a fixed one it is a key of its own
  // meaning, a new block from the cursor, once the marking has ended below.
  if (key == KC_ESCAPE || (key == KC_ALT_B && blocks.state == State::marking)) {
    finish();
    return true;
  }
  if (operation_key(key, r)) return true;
  if (key == KC_ALT_M || key == KC_ALT_S) {
    lift(r, key == KC_ALT_S);
    return true;
  }
  if (key == KC_ALT_K) {
    if (!block_mark_box()) clear_dir = false;
    return true;
  }
  if (is_cursor_key(key) && blocks.state == State::marking) return false;  // it stretches the block
  finish();
  return false;  // the marking has ended; the key has its usual meaning
}

}  // namespace

void block_copy(const BlockRect& r) { copy_into(blocks.buffer, r); }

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

void block_paste(int col, int row, bool transparent) { paste_from(blocks.buffer, col, row, transparent); }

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

bool block_key(KeyCode key, bool& clear_dir) {
  switch (blocks.state) {
    case State::marking:
    case State::fixed:
      if (marked_key(key, clear_dir)) return true;
      if (blocks.state == State::marking) return false;  // a cursor key: it stretches the block
      break;                                             // the marking has ended; the key may still be a paste
    case State::filling: {
      const uint8_t glyph = glyph_of_key(key);
      const BlockRect r = marked();
      if (glyph) {
        change([&] { block_fill(r, glyph); });
        fix(r, r);
      } else {
        finish();
      }
      return true;
    }
    case State::moving: return moving_key(key);
    case State::none: break;
  }
  switch (key) {
    case KC_ALT_B: block_start_marking(screen.cur_col, screen.cur_row); return true;
    case KC_ALT_K:
      if (!block_mark_box()) clear_dir = false;  // no box around the cursor: a key without a meaning
      return true;
    case KC_ALT_P:
    case KC_ALT_T: {
      if (blocks.buffer.width == 0) {
        clear_dir = false;  // nothing copied yet: a key without a meaning
        return true;
      }
      change([&] { block_paste(screen.cur_col, screen.cur_row, key == KC_ALT_T); });
      // Nothing is highlighted: only the pasted cells need showing.
      finish(BlockRect{screen.cur_col, screen.cur_row, static_cast<int16_t>(screen.cur_col + blocks.buffer.width - 1),
                       static_cast<int16_t>(screen.cur_row + blocks.buffer.height - 1)});
      return true;
    }
    default: return false;
  }
}

void block_cancel() { blocks.state = State::none; }

void block_reset() { blocks = Blocks{}; }

void block_refresh() {
  if (blocks.state != State::none) show_design();
}

bool block_marking() { return blocks.state != State::none; }

bool block_shown(BlockRect* r) {
  if (blocks.state == State::none) return false;
  if (blocks.state != State::moving) {
    *r = marked();
    return true;
  }
  *r = {screen.cur_col, screen.cur_row, static_cast<int16_t>(screen.cur_col + blocks.lifted.width - 1),
        static_cast<int16_t>(screen.cur_row + blocks.lifted.height - 1)};
  return true;
}

void block_start_marking(int16_t col, int16_t row) {
  blocks.anchor_col = col;
  blocks.anchor_row = row;
  blocks.state = State::marking;
  show_design();
}

void block_end() {
  if (blocks.state == State::none) return;
  if (blocks.state == State::moving) {
    screen.cur_col = blocks.source.left;
    screen.cur_row = blocks.source.top;
  }
  finish();
}

bool block_mark_box() {
  BlockRect box;
  if (!box_find(screen.cur_col, screen.cur_row, &box)) return false;
  fix(box);
  return true;
}
