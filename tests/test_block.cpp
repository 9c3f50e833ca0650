// Blocks through the drawing loop: marking and its highlight, copy, cut,
// blank, fill, the flips of a frame, paste at the edges, transparent paste,
// move, each an undo step, and the clipboard text.
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cell_snapshot.h"
#include "console/cp437.h"
#include "console/key_codes.h"
#include "edit/blocks/block.h"
#include "edit/history/history.h"
#include "mode_play.h"
#include "test_support.h"

namespace {

// The screen cells in reverse video, captured while the program waits after
// the last key of a play.
std::vector<std::pair<int, int>> highlighted;
void capture_highlight() {
  highlighted.clear();
  for (int r = 0; r < screen.height; ++r)
    for (int c = 0; c < screen.width; ++c)
      if (console.cells[r + 1][c + 1].attr == BLOCK_ATTR) highlighted.emplace_back(c, r);
}

class BlockTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    block_buffer_clear();
    editor.mode = MODE_SINGLE;
    // Rows 0-3 of the 40 x 10 screen hold a small fixture.
    put(0, "ABCDEF");
    put(1, "GHIJKL");
    put(2, "MNOPQR");
    put(3, "STUVWX");
    history_reset();
    draw_editor_view();
  }
  static void put(int r, const std::string& text) { std::memcpy(screen.rows[r], text.data(), text.size()); }
  static std::string row(int r, int from, int len) {
    return screen_row(r).substr(static_cast<size_t>(from), static_cast<size_t>(len));
  }
  // The row store and the design window agree on every visible cell, with no highlight left.
  static void expect_shown_as_stored() {
    for (int r = 0; r < screen.height; ++r) {
      EXPECT_EQ(shown_row(r), screen_row(r)) << "row " << r;
      for (int c = 0; c < screen.width; ++c) EXPECT_EQ(console.cells[r + 1][c + 1].attr, 0x07) << c << "," << r;
    }
  }
};

TEST_F(BlockTest, MarkingStretchesFromTheCornerToTheCursorInReverseVideo) {
  struct Case {
    const char* name;
    int col, row;
    std::vector<uint16_t> keys;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {"one cell", 3, 2, {}, rect(3, 2, 3, 2)},
      {"right and down", 1, 1, {KC_RIGHT, KC_RIGHT, KC_DOWN}, rect(1, 1, 3, 2)},
      {"up and left of the corner", 5, 5, {KC_UP, KC_UP, KC_LEFT}, rect(4, 3, 5, 5)},
      {"Home and PgUp", 6, 4, {KC_HOME, KC_PGUP}, rect(0, 0, 6, 4)},
      {"PgDn", 2, 7, {KC_PGDN}, rect(2, 7, 2, 9)},
      {"Left wraps to the last column", 0, 0, {KC_LEFT}, rect(0, 0, 39, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    at(c.col, c.row);
    headless_keys({KC_ALT_B});
    for (uint16_t k : c.keys) headless_keys({k});
    play_done_hook = capture_highlight;
    play_queued();
    EXPECT_EQ(highlighted, c.cells);
    EXPECT_FALSE(history_undo());
  }
}

TEST_F(BlockTest, AltBAgainOrEscapeEndsTheMarkingWithoutChange) {
  for (uint16_t end : {KC_ALT_B, KC_ESCAPE}) {
    SetUp();
    at(1, 1);
    const Snapshot before = snapshot();
    headless_keys({KC_ALT_B, KC_RIGHT, KC_DOWN, end});
    play_done_hook = capture_highlight;
    play_queued();
    EXPECT_TRUE(highlighted.empty());
    EXPECT_EQ(store_changes(before), Cells{}) << "Escape placed nothing";
    expect_shown_as_stored();
    EXPECT_FALSE(history_undo());
  }
  // Without a block Escape places its character, as always.
  at(10, 0);
  play({KC_ESCAPE});
  EXPECT_EQ(screen.rows[0][10], 27);
}

TEST_F(BlockTest, CopyThenPasteAtTheCursor) {
  at(1, 1);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_ALT_C});  // HIJ / NOP
  EXPECT_FALSE(history_undo()) << "a copy changes nothing";
  EXPECT_EQ(headless_clipboard(), "HIJ\nNOP\n");
  at(10, 5);
  play({KC_ALT_P});
  EXPECT_EQ(row(5, 9, 5), " HIJ ");
  EXPECT_EQ(row(6, 9, 5), " NOP ");
  EXPECT_EQ(row(1, 0, 6), "GHIJKL") << "the block itself stays";
  expect_shown_as_stored();
  EXPECT_EQ(editor.modified, 1);
  // The buffer stays for the next paste.
  at(0, 8);
  play({KC_ALT_P});
  EXPECT_EQ(row(8, 0, 4), "HIJ ");
  play({KC_ALT_Z, KC_ALT_Z});
  EXPECT_EQ(row(5, 9, 5), "     ");
  EXPECT_EQ(row(8, 0, 4), "    ");
}

TEST_F(BlockTest, CutBlanksTheBlockInOneUndoStep) {
  at(4, 3);
  play({KC_ALT_B, KC_UP, KC_UP, KC_UP, KC_RIGHT, KC_ALT_X});  // EF KL QR WX
  for (int r = 0; r < 4; ++r) EXPECT_EQ(row(r, 4, 2), "  ") << r;
  EXPECT_EQ(row(0, 0, 4), "ABCD");
  EXPECT_EQ(headless_clipboard(), "EF\nKL\nQR\nWX\n");
  expect_shown_as_stored();
  play({KC_ALT_Z});
  EXPECT_EQ(row(0, 0, 6), "ABCDEF");
  EXPECT_EQ(row(3, 0, 6), "STUVWX");
  EXPECT_FALSE(history_undo());
  at(0, 9);
  play({KC_ALT_P});
  EXPECT_EQ(row(9, 0, 2), "EF");
}

TEST_F(BlockTest, DelAndFillChangeTheWholeBlock) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;  // after the block (1,1)-(2,2) is marked
    const char* rows12;          // rows 1 and 2, columns 0 to 3, after
  };
  const auto shade = std::string(1, static_cast<char>(176));  // ░, Alt-1
  const std::string shaded = "G" + shade + shade +
                             "J"
                             "M" +
                             shade + shade + "P";
  const Case cases[] = {
      {"Del blanks", {KC_DEL}, "G  JM  P"},
      {"Alt-F then a letter", {KC_ALT_F, '#'}, "G##JM##P"},
      {"Alt-F then Alt-1", {KC_ALT_F, KC_ALT_1}, shaded.c_str()},
      {"Alt-F then Escape cancels", {KC_ALT_F, KC_ESCAPE}, "GHIJMNOP"},
      {"Alt-F then an arrow cancels", {KC_ALT_F, KC_LEFT}, "GHIJMNOP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    at(1, 1);
    headless_keys({KC_ALT_B, KC_RIGHT, KC_DOWN});
    for (uint16_t k : c.keys) headless_keys({k});
    play_queued();
    EXPECT_EQ(row(1, 0, 4) + row(2, 0, 4), c.rows12);
    EXPECT_EQ(row(0, 0, 4) + row(3, 0, 4), "ABCDSTUV");
    expect_shown_as_stored();
    if (std::string(c.rows12) != "GHIJMNOP") {
      play({KC_ALT_Z});
      EXPECT_EQ(row(1, 0, 4) + row(2, 0, 4), "GHIJMNOP");
    }
    EXPECT_FALSE(history_undo());
  }
}

// A frame of double top and bottom, single sides, drawn by strokes; and the
// same frame drawn as its mirror image by the mirrored strokes. Flipping the
// first must give the second.
void strokes(int col, int row, std::initializer_list<std::pair<uint16_t, int>> runs) {
  at(col, row);
  // As after a cursor key in the mode: no line to continue.
  editor.last_dir = DIR_NONE;
  editor.prev_mode = editor.mode;
  for (auto [key, n] : runs) {
    if (key == KC_F3 || key == KC_F4) {
      headless_keys({key});
      continue;
    }
    for (int i = 0; i < n; ++i) headless_keys({key});
  }
  play_queued();
}

// The row store's cells of the rectangle (l, t)-(r, b), row by row.
std::vector<std::string> cells_of(int l, int t, int r, int b) {
  std::vector<std::string> out;
  for (int y = t; y <= b; ++y)
    out.push_back(screen_row(y).substr(static_cast<size_t>(l), static_cast<size_t>(r - l + 1)));
  return out;
}

TEST_F(BlockTest, AFlippedFrameIsTheFrameDrawnMirrored) {
  blank_screen(40, 10);
  history_reset();
  editor.mode = MODE_DOUBLE;
  // The frame at (1,1)-(5,3), drawn clockwise from its top-left corner.
  strokes(1, 1,
          {{KC_ALT_RIGHT, 4}, {KC_F3, 0}, {KC_ALT_DOWN, 2}, {KC_F4, 0}, {KC_ALT_LEFT, 4}, {KC_F3, 0}, {KC_ALT_UP, 2}});
  // Its left-right mirror at (21,1)-(25,3), from the top-right corner.
  editor.mode = MODE_DOUBLE;
  strokes(25, 1,
          {{KC_ALT_LEFT, 4}, {KC_F3, 0}, {KC_ALT_DOWN, 2}, {KC_F4, 0}, {KC_ALT_RIGHT, 4}, {KC_F3, 0}, {KC_ALT_UP, 2}});
  // Its top-bottom mirror at (1,5)-(5,7), from the bottom-left corner.
  editor.mode = MODE_DOUBLE;
  strokes(1, 7,
          {{KC_ALT_RIGHT, 4}, {KC_F3, 0}, {KC_ALT_UP, 2}, {KC_F4, 0}, {KC_ALT_LEFT, 4}, {KC_F3, 0}, {KC_ALT_DOWN, 2}});
  const auto frame = cells_of(1, 1, 5, 3);
  const auto mirrored = cells_of(21, 1, 25, 3);
  const auto upside_down = cells_of(1, 5, 5, 7);
  ASSERT_NE(frame, mirrored) << "the fixture has corners that differ";

  at(1, 1);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ALT_L});
  EXPECT_EQ(cells_of(1, 1, 5, 3), mirrored);
  play({KC_ALT_Z});
  EXPECT_EQ(cells_of(1, 1, 5, 3), frame);
  at(5, 3);
  play({KC_ALT_B, KC_UP, KC_UP, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_ALT_U});
  EXPECT_EQ(cells_of(1, 1, 5, 3), upside_down);
  expect_shown_as_stored();
}

TEST_F(BlockTest, MirrorPairsGoBothWays) {
  const struct {
    char32_t a, b;
    bool left_right;
  } pairs[] = {
      {U'┌', U'┐', true},  {U'╔', U'╗', true},  {U'╒', U'╕', true},  {U'╓', U'╖', true},   {U'├', U'┤', true},
      {U'╞', U'╡', true},  {U'╟', U'╢', true},  {U'▌', U'▐', true},  {U'►', U'◄', true},   {U'/', U'\\', true},
      {U'(', U')', true},  {U'<', U'>', true},  {U'[', U']', true},  {U'{', U'}', true},   {U'└', U'┘', true},
      {U'▲', U'▼', false}, {U'▀', U'▄', false}, {U'┌', U'└', false}, {U'╒', U'╘', false},  {U'╓', U'╙', false},
      {U'╤', U'╧', false}, {U'╥', U'╨', false}, {U'┬', U'┴', false}, {U'/', U'\\', false},
  };
  auto code = [](char32_t cp) { return static_cast<uint8_t>(cp < 0x80 ? cp : cp437_from_unicode(cp)); };
  for (const auto& p : pairs) {
    auto mirror = p.left_right ? mirror_left_right : mirror_top_bottom;
    EXPECT_EQ(mirror(code(p.a)), code(p.b)) << static_cast<int>(p.a);
    EXPECT_EQ(mirror(code(p.b)), code(p.a)) << static_cast<int>(p.b);
  }
  // Glyphs that are their own mirror image.
  for (char32_t same : {U'│', U'─', U'║', U'═', U'┼', U'╬', U'A', U' '})
    EXPECT_EQ(mirror_left_right(code(same)), code(same));
  EXPECT_EQ(mirror_top_bottom(code(U'├')), code(U'├'));
  EXPECT_EQ(mirror_top_bottom(code(U'╡')), code(U'╡'));
}

TEST_F(BlockTest, APasteIsCutAtTheScreensEdges) {
  at(0, 0);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ALT_C});  // ABCD / GHIJ / MNOP
  at(38, 8);
  play({KC_ALT_P});
  EXPECT_EQ(row(8, 36, 4), "  AB");
  EXPECT_EQ(row(9, 36, 4), "  GH");
  for (int r = 0; r < 10; ++r) EXPECT_EQ(screen.rows[r][40], 0) << "row " << r << " keeps its end";
  EXPECT_EQ(screen.rows[10][0], ' ') << "no hidden row written";
  expect_shown_as_stored();
}

TEST_F(BlockTest, TransparentPasteLeavesTheCellsUnderBlanks) {
  put(5, "a b");
  at(0, 5);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_ALT_C});  // "a b"
  at(1, 0);
  play({KC_ALT_T});
  EXPECT_EQ(row(0, 0, 6), "AaCbEF");
  at(1, 1);
  play({KC_ALT_P});
  EXPECT_EQ(row(1, 0, 6), "Ga bKL");
}

TEST_F(BlockTest, AMovedBlockFollowsTheCursorAndEnterDropsIt) {
  at(1, 0);
  play({KC_ALT_B, KC_RIGHT, KC_DOWN, KC_ALT_M, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN});
  // Not dropped yet: nothing changed. (The end of the play puts it back.)
  EXPECT_EQ(row(0, 0, 6), "ABCDEF");
  at(1, 0);
  headless_keys({KC_ALT_B, KC_RIGHT, KC_DOWN, KC_ALT_M, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN});
  play_done_hook = capture_highlight;
  play_queued();
  EXPECT_EQ(highlighted, rect(4, 2, 5, 3)) << "the block shows at the cursor";
  EXPECT_EQ(shown(1, 0), ' ') << "its old place shows blank";

  at(1, 0);
  play({KC_ALT_B, KC_RIGHT, KC_DOWN, KC_ALT_M, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ENTER});
  EXPECT_EQ(row(0, 0, 6), "A  DEF");
  EXPECT_EQ(row(1, 0, 6), "G  JKL");
  EXPECT_EQ(row(2, 0, 6), "MNOPBC");
  EXPECT_EQ(row(3, 0, 6), "STUVHI");
  expect_shown_as_stored();
  EXPECT_EQ(block_buffer_width(), 0) << "a move leaves the block buffer alone";
  play({KC_ALT_Z});
  EXPECT_EQ(row(0, 0, 6), "ABCDEF");
  EXPECT_EQ(row(2, 0, 6), "MNOPQR");
  EXPECT_FALSE(history_undo());
}

// Undone, a move puts the cursor back where it was when Alt-M (or Alt-S)
// lifted the block, as an undone run of typing puts it where the run began;
// done again, where Enter put the block down.
TEST_F(BlockTest, UndoingAMovePutsTheCursorWhereTheMoveBegan) {
  for (const uint16_t lift : {KC_ALT_M, KC_ALT_S}) {
    SCOPED_TRACE(lift == KC_ALT_M ? "Alt-M" : "Alt-S");
    SetUp();
    at(1, 0);
    play({KC_ALT_B, KC_RIGHT, KC_DOWN, lift, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ENTER});
    EXPECT_EQ(row(2, 0, 6), "MNOPBC");
    play({KC_ALT_Z});
    EXPECT_EQ(row(0, 0, 6), "ABCDEF");
    EXPECT_EQ(screen.cur_col, 2) << "where the cursor was at the lift, the block's corner opposite Alt-B's";
    EXPECT_EQ(screen.cur_row, 1);
    play({KC_ALT_Y});
    EXPECT_EQ(row(2, 0, 6), "MNOPBC");
    EXPECT_EQ(screen.cur_col, 4) << "where the block was put down";
    EXPECT_EQ(screen.cur_row, 2);
  }
}

TEST_F(BlockTest, EscapePutsAMovedBlockBack) {
  at(1, 0);
  const Snapshot before = snapshot();
  play({KC_ALT_B, KC_RIGHT, KC_DOWN, KC_ALT_M, KC_RIGHT, KC_DOWN, 'z', KC_ESCAPE});
  EXPECT_EQ(store_changes(before), Cells{});
  expect_shown_as_stored();
  EXPECT_EQ(screen.cur_col, 1);
  EXPECT_EQ(screen.cur_row, 0);
  EXPECT_FALSE(history_undo());
}

TEST_F(BlockTest, OtherKeysEndTheMarkingAndKeepTheirMeaning) {
  at(1, 1);
  play({KC_ALT_B, KC_RIGHT, 'q'});
  EXPECT_EQ(row(1, 0, 4), "GHqJ") << "q typed at the cursor";
  expect_shown_as_stored();
  // A paste while a block is marked: the marking ends, the paste happens.
  at(0, 0);
  play({KC_ALT_B, KC_ALT_C, KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_ALT_P});
  EXPECT_EQ(row(0, 0, 4), "ABAD");
  expect_shown_as_stored();
}

// After an operation that leaves it in place the block stays marked, fixed:
// the block keys act on it again, Escape ends it and places nothing, a cursor
// key ends it and moves, any other key ends it and keeps its meaning.
TEST_F(BlockTest, AnOperationLeavesTheBlockMarkedButFixed) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;  // after Alt-B at (1,1), Right, Down: the block HI / NO
    const char* rows12;          // rows 1 and 2, columns 0 to 5, after
    std::vector<std::pair<int, int>> marked;
    int col, row;  // the cursor after
  };
  const Case cases[] = {
      {"Alt-L then Alt-U turns it round", {KC_ALT_L, KC_ALT_U}, "GONJKLMIHPQR", rect(1, 1, 2, 2), 2, 2},
      {"Escape after Alt-C places nothing", {KC_ALT_C, KC_ESCAPE}, "GHIJKLMNOPQR", {}, 2, 2},
      {"Alt-C, arrows to the target, Alt-P", {KC_ALT_C, KC_RIGHT, KC_RIGHT, KC_UP, KC_ALT_P}, "GHIJHIMNOPNO", {}, 4, 1},
      {"a cursor key no longer stretches it", {KC_DEL, KC_RIGHT, KC_DOWN}, "G  JKLM  PQR", {}, 3, 3},
      {"another key ends it and is typed", {KC_ALT_F, '#', 'q'}, "G##JKLM#qPQR", {}, 3, 2},
      {"a fill leaves it marked too", {KC_ALT_F, '#'}, "G##JKLM##PQR", rect(1, 1, 2, 2), 2, 2},
      {"Alt-B on it marks a new block at the cursor",
       {KC_ALT_X, KC_ALT_B, KC_RIGHT},
       "G  JKLM  PQR",
       rect(2, 2, 3, 2),
       3,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    at(1, 1);
    headless_keys({KC_ALT_B, KC_RIGHT, KC_DOWN});
    for (uint16_t k : c.keys) headless_keys({k});
    play_done_hook = capture_highlight;
    play_queued();
    EXPECT_EQ(row(1, 0, 6) + row(2, 0, 6), c.rows12);
    EXPECT_EQ(highlighted, c.marked);
    EXPECT_EQ(screen.cur_col, c.col);
    EXPECT_EQ(screen.cur_row, c.row);
  }
  // Each operation on the fixed block is an undo step of its own.
  SetUp();
  at(1, 1);
  play({KC_ALT_B, KC_RIGHT, KC_DOWN, KC_ALT_L, KC_ALT_U});
  play({KC_ALT_Z});
  EXPECT_EQ(row(1, 0, 4) + row(2, 0, 4), "GIHJMONP") << "the flip upside down undone";
  play({KC_ALT_Z});
  EXPECT_EQ(row(1, 0, 4) + row(2, 0, 4), "GHIJMNOP");
  EXPECT_FALSE(history_undo());
}

// Copy and cut say what they took, and Alt-F what it waits for, in the top
// border from its third column until the next key.
TEST_F(BlockTest, CopyCutAndFillSaySoInTheTopBorderUntilTheNextKey) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;  // after Alt-B at (1,1), Right x2, Down
    const char* note;            // "" for none
  };
  const Case cases[] = {
      {"Alt-C", {KC_ALT_C}, " Copied 3x2 "},
      {"Alt-X", {KC_ALT_X}, " Cut 3x2 "},
      {"Alt-F waiting", {KC_ALT_F}, " Fill with? "},
      {"the next key takes it away", {KC_ALT_C, KC_ALT_L}, ""},
      {"Alt-F's glyph takes it away", {KC_ALT_F, '#'}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    at(1, 1);
    headless_keys({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_DOWN});
    for (uint16_t k : c.keys) headless_keys({k});
    std::string top;
    static std::string* seen;
    seen = &top;
    play_done_hook = [] { *seen = console_row(1); };
    play_queued();
    std::string want = std::string("\xC9") + std::string(40, '\xCD') + "\xBB" + std::string(38, ' ');
    want.replace(2, std::strlen(c.note), c.note);
    EXPECT_EQ(top, want);
  }
}

TEST_F(BlockTest, TheClipboardIsUtf8AndCanBeTurnedOff) {
  static constexpr auto FRAME = cp437_text("╔═╗");
  put(6, FRAME.c_str());
  at(0, 6);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_ALT_C});
  EXPECT_EQ(headless_clipboard(), "╔═╗\n") << "the trailing blank is left out";

  const char* argv[] = {"framewry", "--no-clipboard", "x.scr", nullptr};
  const char* file = nullptr;
  ASSERT_EQ(command_line_run(3, const_cast<char**>(argv), &file), -1);
  EXPECT_STREQ(file, "x.scr");
  EXPECT_EQ(editor.clipboard_on, 0);
  headless_install();
  at(0, 0);
  play({KC_ALT_B, KC_ALT_X});
  EXPECT_EQ(headless_clipboard(), "");
  EXPECT_EQ(block_buffer_width(), 1) << "the block buffer still has it";
}

}  // namespace
