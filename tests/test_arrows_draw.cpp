// "Arrows draw" (Alt-I) through the real mode loops: the plain arrows make the
// strokes the Alt-arrows make (the same table of corners, T-pieces, crossings
// and styles, the same line memory, one undo step a run), erase in erase
// mode, and leave a block being stretched alone; the " Draw " mark; what
// ends it.
#include <algorithm>
#include <string>
#include <vector>

#include "cell_snapshot.h"
#include "console/key_codes.h"
#include "edit/history/history.h"
#include "edit/modes/arrows_draw.h"
#include "mode_play.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

// The blank 40 x 10 screen with `lines` written over its first rows.
std::vector<std::string> picture(std::initializer_list<std::string> lines) {
  std::vector<std::string> out(10, std::string(40, ' '));
  int r = 0;
  for (const std::string& l : lines) out[r++].replace(0, l.size(), l);
  return out;
}

std::vector<std::string> rows() {
  std::vector<std::string> out;
  for (int r = 0; r < screen.height; ++r) out.push_back(screen_row(r));
  return out;
}

// The same keys with the plain arrows after Alt-I: each Alt-arrow its arrow,
// and Alt-I again after F3 and F4, which end it.
std::vector<uint16_t> with_arrows_draw(const std::vector<uint16_t>& keys) {
  std::vector<uint16_t> out = {KC_ALT_I};
  for (uint16_t k : keys) {
    switch (k) {
      case KC_ALT_UP: out.push_back(KC_UP); break;
      case KC_ALT_DOWN: out.push_back(KC_DOWN); break;
      case KC_ALT_LEFT: out.push_back(KC_LEFT); break;
      case KC_ALT_RIGHT: out.push_back(KC_RIGHT); break;
      case KC_F3:
      case KC_F4: out.insert(out.end(), {k, KC_ALT_I}); break;
      default: out.push_back(k);
    }
  }
  return out;
}

// What the program shows and keeps while it waits after the last key.
struct Seen {
  std::string marks;  // the top border's console columns 3 to 15
  bool on = false;
};
Seen seen;
void look() {
  seen.marks = console_text(1, 3, 13);
  seen.on = arrows_draw.on;
}

void play_keys(const std::vector<uint16_t>& keys) {
  for (uint16_t k : keys) headless_keys({k});
  play_done_hook = look;
  play_queued();
}

class ArrowsDrawTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SINGLE;
    draw_editor_view();
  }
  // A fresh program in `mode` with `lines` on the screen and the cursor at (col, row).
  static void start(int16_t mode, std::initializer_list<std::string> lines, int col, int row) {
    reset_program();
    editor.mode = mode;
    int r = 0;
    for (const std::string& l : lines) screen_row_set(r++, l);
    at(col, row);
    history_reset();
    draw_editor_view();
  }
  static void screen_row_set(int r, const std::string& text) {
    for (size_t c = 0; c < text.size(); ++c) screen.rows[r][c] = static_cast<uint8_t>(text[c]);
  }
};

const std::string H = "\xC4", V = "\xB3", HH = "\xCD", VV = "\xBA";

struct StrokeCase {
  const char* what;
  int16_t mode;
  std::initializer_list<std::string> before;
  int col, row;  // where the strokes start
  std::vector<uint16_t> keys;
  std::vector<std::string> after;
  int end_col, end_row;
  int16_t last_dir;
};

TEST_F(ArrowsDrawTest, ThePlainArrowsDrawWhatTheAltArrowsDrawWithOneUndoStep) {
  const uint16_t R = KC_ALT_RIGHT, L = KC_ALT_LEFT, U = KC_ALT_UP, D = KC_ALT_DOWN;
  const std::string line6 = H + H + H + H + H + H;
  // clang-format off
  const StrokeCase cases[] = {
      {"a corner, single", MODE_SINGLE, {}, 0, 0, {R, R, R, D, D},
       picture({H + H + H + "\xBF", "   " + V}), 3, 2, DIR_DOWN},
      {"a corner, double", MODE_DOUBLE, {}, 0, 0, {R, R, R, D, D},
       picture({HH + HH + HH + "\xBB", "   " + VV}), 3, 2, DIR_DOWN},
      {"a closed frame: its first corner a T-piece", MODE_SINGLE, {}, 2, 1,
       {R, R, R, R, R, R, D, D, D, L, L, L, L, L, L, U, U, U},
       picture({"", "  \xC2" + H + H + H + H + H + "\xBF", "  " + V + "     " + V, "  " + V + "     " + V,
                "  \xC0" + H + H + H + H + H + "\xD9"}), 2, 1, DIR_UP},
      {"a line ending on another: a T-piece", MODE_SINGLE, {"", "", line6}, 2, 0, {D, D},
       picture({"  " + V, "  " + V, H + H + "\xC1" + H + H + H}), 2, 2, DIR_DOWN},
      {"a crossing", MODE_SINGLE, {"", "", line6}, 2, 0, {D, D, D, D},
       picture({"  " + V, "  " + V, H + H + "\xC5" + H + H + H, "  " + V}), 2, 4, DIR_DOWN},
      {"a double line across a single one", MODE_DOUBLE, {"", "", line6}, 2, 0, {D, D, D, D},
       picture({"  " + VV, "  " + VV, H + H + "\xD7" + H + H + H, "  " + VV}), 2, 4, DIR_DOWN},
      {"the styles joined across a mode switch", MODE_SINGLE, {}, 0, 5, {R, R, KC_F4, U, U},
       picture({"", "", "", "", "  " + VV, H + H + "\xBD"}), 2, 3, DIR_UP},
      {"erase mode: the line taken away", MODE_SINGLE, {"", "", line6}, 0, 2, {KC_ALT_E, R, R, R},
       picture({"", "", "   " + H + H + H}), 3, 2, DIR_NONE},
  };
  // clang-format on
  for (const StrokeCase& k : cases) {
    SCOPED_TRACE(k.what);
    start(k.mode, k.before, k.col, k.row);
    const std::vector<std::string> before = rows();
    play_keys(k.keys);
    EXPECT_EQ(rows(), k.after) << "with the Alt-arrows";

    start(k.mode, k.before, k.col, k.row);
    play_keys(with_arrows_draw(k.keys));
    EXPECT_EQ(rows(), k.after) << "with the arrows";
    EXPECT_EQ(screen.cur_col, k.end_col);
    EXPECT_EQ(screen.cur_row, k.end_row);
    if (k.last_dir != DIR_NONE) {
      EXPECT_EQ(editor.last_dir, k.last_dir) << "the same line memory";
    }
    EXPECT_TRUE(seen.on);
    const bool erasing = k.keys.front() == KC_ALT_E;
    EXPECT_EQ(seen.marks, erasing ? " Draw  Erase " : " Draw " + std::string(7, '\xCD'));

    // The run of arrows is one step; a mode switch ends a run.
    start(k.mode, k.before, k.col, k.row);
    std::vector<uint16_t> undo = with_arrows_draw(k.keys);
    const bool switched = std::find(k.keys.begin(), k.keys.end(), KC_F4) != k.keys.end();
    undo.insert(undo.end(), switched ? 2 : 1, KC_ALT_Z);
    play_keys(undo);
    EXPECT_EQ(rows(), before) << "undone";
    EXPECT_EQ(screen.cur_col, k.col) << "the cursor back where the run began";
    EXPECT_EQ(screen.cur_row, k.row);
  }
}

TEST_F(ArrowsDrawTest, EscapeAndAltIEndItPlacingNothing) {
  for (uint16_t end : {KC_ESCAPE, KC_ALT_I}) {
    start(MODE_SINGLE, {}, 0, 0);
    play_keys({KC_ALT_I, KC_RIGHT, end, KC_RIGHT, 'a'});
    EXPECT_EQ(rows(), picture({H + " a"})) << "one stroke, then a move and a letter";
    EXPECT_FALSE(seen.on);
    EXPECT_EQ(seen.marks, std::string(13, '\xCD')) << "the mark gone";
  }
}

// F2, F3, F4 and F8 (even a load put away) end it, as they end erase mode.
TEST_F(ArrowsDrawTest, LeavingTheModeEndsIt) {
  for (const std::vector<uint16_t>& keys : std::vector<std::vector<uint16_t>>{
           {KC_ALT_I, KC_F2}, {KC_ALT_I, KC_F3}, {KC_ALT_I, KC_F4}, {KC_ALT_I, KC_F8, KC_ESCAPE}}) {
    start(MODE_SINGLE, {}, 0, 0);
    play_keys(keys);
    EXPECT_FALSE(seen.on) << "after key " << std::hex << keys[1];
  }
  // In mode 2 Alt-I has no meaning.
  start(MODE_SIZE, {}, 0, 0);
  play_keys({KC_ALT_I, KC_RIGHT});
  EXPECT_FALSE(seen.on);
  EXPECT_EQ(screen.width, 41) << "Right still widens the screen";
}

// While a block is being stretched the arrows stretch it; Escape ends the
// marking, not arrows draw, and the next arrow draws again.
TEST_F(ArrowsDrawTest, ABlockBeingStretchedTakesTheArrows) {
  play_keys({KC_ALT_I, KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_ESCAPE, KC_RIGHT});
  EXPECT_EQ(rows(), picture({"", "  " + H})) << "only the last arrow drew";
  EXPECT_TRUE(seen.on);
  EXPECT_EQ(screen.cur_col, 3);
  EXPECT_EQ(screen.cur_row, 1);
}

}  // namespace
