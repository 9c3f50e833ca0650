// Fuzz target for the box operations on screens of any content: the input
// gives a screen's size, its cells (a byte each: box-drawing characters of
// both styles, blanks, ASCII line art, text and blocks) and a run of keys and
// mouse reports from the drawing modes: Alt-W, Alt-E's strokes and drags,
// Alt-D, Alt-K and the double click, Alt-S carrying a block with its lines,
// Alt-A, Alt-R, Alt-F, Alt-J, Alt-N, the block keys, undo and redo among
// cursor moves and typing. After the keys, with any prompt or marking ended,
// the records must be sound, the design window must show the row store, and
// the history must be exact: undoing every step gives back the starting
// screen byte for byte, shown, and redoing every step the screen the keys
// left.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "edit/blocks/block.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/history/history.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/mode_play.h"
#include "tests/program_reset.h"

namespace {

[[noreturn]] void fail(const char* what, int a = 0, int b = 0) {
  std::fprintf(stderr, "box edits fuzzer: %s (%d, %d)\n", what, a, b);
  std::abort();
}

// A cell byte of the input names one of these: every box-drawing character,
// blanks (near a quarter, so that lines have room), the characters ASCII art
// is drawn with, text (so titles in edges), two blocks and two arrowheads.
constexpr int BLANKS = 14;
struct CellAlphabet {
  uint8_t of[64] = {};
};
constexpr CellAlphabet make_cell_alphabet() {
  CellAlphabet a;
  int n = 0;
  for (int ch = 0xB3; ch <= 0xDA; ++ch) a.of[n++] = static_cast<uint8_t>(ch);
  for (int i = 0; i < BLANKS; ++i) a.of[n++] = ' ';
  constexpr uint8_t OTHERS[] = {'+', '-', '|', '=', 'a', 'Z', 0xB0, 0x10, 0x1E, 0xDB};  // ░ ► ▲ █
  for (uint8_t ch : OTHERS) a.of[n++] = ch;
  return a;
}
constexpr CellAlphabet CELLS = make_cell_alphabet();
static_assert(CELLS.of[63] == 0xDB, "40 box characters, the blanks and 10 others fill the alphabet");

// A key byte names one of these; the mouse reports take the next two bytes for the
// pointer's cell.
enum Pseudo : uint16_t {
  LEFT_PRESS = 1,
  LEFT_DRAG,
  LEFT_RELEASE,
  DOUBLE_CLICK,
  RIGHT_PRESS,
  RIGHT_DRAG,
  RIGHT_RELEASE
};
constexpr uint16_t KEYS[] = {
    KC_LEFT,     KC_RIGHT,     KC_UP,        KC_DOWN,      KC_HOME,      KC_END,     KC_PGUP,       KC_PGDN,
    KC_ALT_LEFT, KC_ALT_RIGHT, KC_ALT_UP,    KC_ALT_DOWN,  KC_CTRL_LEFT, KC_CTRL_UP, KC_ALT_B,      KC_ALT_W,
    KC_ALT_D,    KC_ALT_K,     KC_ALT_E,     KC_ALT_S,     KC_ALT_A,     KC_ALT_R,   KC_ALT_F,      KC_ALT_J,
    KC_ALT_N,    KC_ALT_Z,     KC_ALT_Y,     KC_ALT_C,     KC_ALT_P,     KC_ALT_M,   KC_ALT_X,      KC_ALT_L,
    KC_ALT_U,    KC_ALT_V,     KC_ALT_1,     KC_DEL,       KC_BACKSPACE, KC_INS,     KC_ENTER,      KC_ESCAPE,
    KC_F3,       KC_F4,        'x',          '+',          '-',          '|',        ' ',           0xC4,
    LEFT_PRESS,  LEFT_DRAG,    LEFT_RELEASE, DOUBLE_CLICK, RIGHT_PRESS,  RIGHT_DRAG, RIGHT_RELEASE,
};
constexpr int KEY_COUNT = sizeof KEYS / sizeof KEYS[0];

constexpr int MAX_KEYS = 48;  // a whole screen's cells for each fit in the history
constexpr int ENDING_KEYS = 8;

struct Script {
  uint16_t keys[MAX_KEYS];
  uint8_t col[MAX_KEYS], row[MAX_KEYS];  // the pointer's console cell, for a mouse report
  int count = 0, at = 0, ending = 0;
} script;

struct Picture {
  uint8_t rows[ROW_SLOTS][ROW_CAPACITY];
  int16_t width, height;
};
Picture start, after;
uint64_t start_position;

Picture picture_now() {
  Picture p;
  std::memcpy(p.rows, screen.rows, sizeof p.rows);
  p.width = screen.width;
  p.height = screen.height;
  return p;
}

void expect_shown(const char* what) {
  for (int r = 0; r < screen.height; ++r)
    for (int c = 0; c < screen.width; ++c)
      if (console.cells[r + 1][c + 1].ch != screen.rows[r][c]) fail(what, c, r);
}

void expect_screen(const Picture& want, const char* what) {
  if (std::memcmp(want.rows, screen.rows, sizeof want.rows) != 0 || want.width != screen.width ||
      want.height != screen.height)
    fail(what, screen.width, screen.height);
  view_paint(screen_grid(), NO_CELLS);  // as the mode loop paints after each key
  expect_shown("after undo or redo the design window shows another cell");
}

void check_records() {
  const Screen& s = screen;
  if (s.width < MIN_WIDTH || s.width > MAX_WIDTH || s.height < MIN_HEIGHT || s.height > MAX_HEIGHT)
    fail("screen size out of range", s.width, s.height);
  for (int r = 0; r < s.height; ++r)
    if (s.rows[r][s.width] != 0 || std::memchr(s.rows[r], 0, static_cast<size_t>(s.width)) != nullptr)
      fail("a visible row not terminated at the width", r, s.width);
  if (s.cur_col < 0 || s.cur_col >= s.width || s.cur_row < 0 || s.cur_row >= s.height)
    fail("cursor outside the screen", s.cur_col, s.cur_row);
  if (s.cell_count != s.width * s.height) fail("cell_count is not width * height", s.cell_count, s.width);
}

void push(int i) {
  const uint16_t k = script.keys[i];
  if (k > RIGHT_RELEASE) {
    key_queue_push_deferred(k);
    return;
  }
  MouseEvent m;
  m.col = script.col[i];
  m.row = script.row[i];
  switch (k) {
    case LEFT_PRESS: m.button = MouseButton::left; break;
    case LEFT_DRAG: m.button = MouseButton::left, m.action = MouseAction::drag; break;
    case LEFT_RELEASE: m.button = MouseButton::left, m.action = MouseAction::release; break;
    case DOUBLE_CLICK: m.button = MouseButton::left, m.clicks = 2; break;
    case RIGHT_PRESS: m.button = MouseButton::right; break;
    case RIGHT_DRAG: m.button = MouseButton::right, m.action = MouseAction::drag; break;
    default: m.button = MouseButton::right, m.action = MouseAction::release; break;
  }
  key_queue_push_deferred_mouse(m);
}

// Undoes every step, compares, redoes every step, compares.
void check_history() {
  expect_shown("the design window shows another cell than the row store holds");
  history_break();
  after = picture_now();
  const uint64_t steps = history_position() - start_position;
  if (history_oldest() > start_position) fail("the history dropped a step of a short run", static_cast<int>(steps));
  for (uint64_t i = 0; i < steps; ++i)
    if (!history_undo()) fail("an undo did nothing", static_cast<int>(i), static_cast<int>(steps));
  if (history_undo()) fail("a step is left to undo", static_cast<int>(steps));
  expect_screen(start, "undoing every step did not give the starting screen");
  for (uint64_t i = 0; i < steps; ++i)
    if (!history_redo()) fail("a redo did nothing", static_cast<int>(i), static_cast<int>(steps));
  expect_screen(after, "redoing every step did not give the screen back");
}

// Each wait: the next key; once they are all given, a left release (a drag
// ends with it) and Escapes until no prompt or marking is left, then the
// checks and the end of the play.
void on_wait() {
  check_records();
  if (script.at < script.count) {
    push(script.at++);
    return;
  }
  if (script.ending == 0 || glyph_prompt_waiting() || block_marking() || console.cursor_shape == CURSOR_DIALOG) {
    if (++script.ending > ENDING_KEYS) fail("Escape does not end a prompt or a marking");
    if (script.ending == 1) {
      MouseEvent m;
      m.button = MouseButton::left;
      m.action = MouseAction::release;
      m.col = 2;
      m.row = 2;
      key_queue_push_deferred_mouse(m);
    } else {
      key_queue_push_deferred(KC_ESCAPE);
    }
    return;
  }
  check_history();
  editor.quit = 1;
  editor.leave_mode = 1;
  key_queue_push_deferred(END_KEY);
}

}  // namespace

// Input: width, height, mode, the count of key bytes, the key bytes (a mouse
// report's two after it), then one byte per cell, row by row (cells past the
// input blank).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  reset_program();
  block_buffer_clear();  // what a copy left, for Alt-P
  const int w = MIN_WIDTH + data[0] % (MAX_WIDTH - MIN_WIDTH + 1);
  const int h = MIN_HEIGHT + data[1] % (MAX_HEIGHT - MIN_HEIGHT + 1);
  editor.mode = data[2] & 1 ? MODE_SINGLE : MODE_DOUBLE;
  size_t at = 4, key_end = 4 + data[3];
  if (key_end > size) key_end = size;
  script = Script{};
  while (at < key_end && script.count < MAX_KEYS) {
    const int i = script.count++;
    script.keys[i] = KEYS[data[at++] % KEY_COUNT];
    if (script.keys[i] <= RIGHT_RELEASE) {
      script.col[i] = static_cast<uint8_t>(1 + (at < size ? data[at++] : 0) % CONSOLE_COLS);
      script.row[i] = static_cast<uint8_t>(1 + (at < size ? data[at++] : 0) % CONSOLE_ROWS);
    }
  }
  at = key_end;

  std::memset(screen.rows, ' ', sizeof screen.rows);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) screen.rows[r][c] = at < size ? CELLS.of[data[at++] % 64] : ' ';
    screen.rows[r][w] = 0;
  }
  screen.width = static_cast<int16_t>(w);
  screen.height = static_cast<int16_t>(h);
  screen.cell_count = static_cast<int16_t>(w * h);
  screen.step_h = 1;
  screen.step_v = 0;
  history_reset();
  start_position = history_position();
  start = picture_now();
  draw_editor_view();

  headless_on_wait(on_wait);
  editor.quit = 0;
  editor_mode_loops();
  headless_on_wait(nullptr);
  if (script.at < script.count) fail("the play ended before its keys", script.at, script.count);
  return 0;
}
