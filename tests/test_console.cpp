// The emulated console: window output, teletype output, the key bytes and
// the direct video writes.
#include <vector>

#include "console/key_queue.h"
#include "console/video.h"
#include "test_support.h"

namespace {

class ConsoleTest : public EditorTest {};

TEST_F(ConsoleTest, WindowOutputWrapsAtTheRightColumnAndScrollsOnlyTheWindow) {
  console.cells[0][0].ch = 'X';  // outside the window: must survive the scroll
  con_window(3, 2, 6, 3);        // 4 columns, 2 rows
  con_print("abcdefghij");
  EXPECT_EQ(console_text(1, 1, 1), "X");
  EXPECT_EQ(console_text(2, 3, 4), "efgh");
  EXPECT_EQ(console_text(3, 3, 4), "ij  ");
  EXPECT_EQ(cursor_col(), 5);
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(con_where_row(), 2);
}

TEST_F(ConsoleTest, WindowControlCharacters) {
  con_window(10, 5, 20, 8);
  con_print("ab\bc");  // BS moves left without erasing
  EXPECT_EQ(console_text(5, 10, 2), "ac");
  con_putch('\n');  // LF: same column, next row
  EXPECT_EQ(cursor_col(), 12);
  EXPECT_EQ(cursor_row(), 6);
  con_putch('\r');
  EXPECT_EQ(cursor_col(), 10);
  con_putch('\b');  // not past the left column
  EXPECT_EQ(cursor_col(), 10);
  con_putch(7);
  EXPECT_EQ(console.bells, 1u);
  EXPECT_EQ(console_text(6, 10, 1), " ");
}

// The run writers must do exactly what one con_putch per character does.
TEST_F(ConsoleTest, RunsWrapScrollAndObeyControlsAsSingleCharactersDo) {
  con_window(3, 2, 6, 3);  // 4 columns, 2 rows
  con_putch_repeat('x', 9);
  EXPECT_EQ(console_text(2, 3, 4), "xxxx");
  EXPECT_EQ(console_text(3, 3, 4), "x   ");
  EXPECT_EQ(cursor_col(), 4);

  con_write("ab\rc\nd", 6);
  EXPECT_EQ(console_text(2, 3, 4), "cab ");
  EXPECT_EQ(console_text(3, 3, 4), " d  ");
  EXPECT_EQ(cursor_col(), 5);
  EXPECT_EQ(cursor_row(), 3);

  // Teletype output can leave the cursor right of the window: the first
  // character shows there, the next one wraps into the window.
  console.cursor_col = 20;
  console.cursor_row = 1;
  con_write("ef", 2);
  EXPECT_EQ(console_text(2, 21, 1), "e");
  EXPECT_EQ(console_text(3, 3, 1), "f");
  EXPECT_EQ(cursor_col(), 4);
}

// The terminal compares only the rows written since its last picture: every
// way of writing cells must name the rows it wrote, and only those.
TEST_F(ConsoleTest, EveryWriteMarksTheRowsItWrote) {
  const auto rows = [](std::initializer_list<int> list) {
    uint32_t mask = 0;
    for (int r : list) mask |= 1u << (r - 1);
    return mask;
  };
  const uint32_t all = (1u << 25) - 1;
  struct {
    const char* what;
    void (*write)();
    uint32_t rows;
  } const cases[] = {
      {"direct string across a row end",
       [] {
         console.cursor_col = 78;
         console.cursor_row = 2;
         video_put_string(reinterpret_cast<const uint8_t*>("abc"));
       },
       rows({3, 4})},
      {"empty direct string", [] { video_put_string(reinterpret_cast<const uint8_t*>("")); }, 0},
      {"direct character and attribute",
       [] {
         console.cursor_row = 6;
         video_put_char('x');
         console.cursor_row = 9;
         video_put_attr(0x70);
       },
       rows({7, 10})},
      {"window clear",
       [] {
         con_window(5, 3, 20, 5);
         con_clear();
       },
       rows({3, 4, 5})},
      {"window text that wraps",
       [] {
         con_window(1, 11, 4, 13);
         con_print("abcdef");
       },
       rows({11, 12})},
      {"window text that scrolls the window",
       [] {
         con_window(1, 20, 2, 21);
         con_print("abcde");
       },
       rows({20, 21})},
      {"controls alone", [] { con_print("\r\b"); }, 0},
      {"teletype character",
       [] {
         console.cursor_row = 14;
         tty_putc('q');
       },
       rows({15})},
      {"teletype scroll",
       [] {
         console.cursor_col = 79;
         console.cursor_row = 24;
         tty_putc('q');
       },
       all},
      {"whole screen image", [] { video_put_screen(std::vector<uint8_t>(2000, 'z').data()); }, all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    console_reset();
    EXPECT_EQ(console_take_rows_written(), all) << "a reset console is all to be shown";
    c.write();
    EXPECT_EQ(console_take_rows_written(), c.rows);
    EXPECT_EQ(console_take_rows_written(), 0u);
  }
}

TEST_F(ConsoleTest, GotoOutsideTheWindowLeavesTheCursor) {
  con_window(2, 2, 41, 11);
  con_goto(5, 4);
  EXPECT_EQ(cursor_col(), 6);
  EXPECT_EQ(cursor_row(), 5);
  for (auto [c, r] : {std::pair{41, 1}, {1, 11}, {0, 1}, {1, 0}}) {
    con_goto(c, r);
    EXPECT_EQ(cursor_col(), 6);
    EXPECT_EQ(cursor_row(), 5);
  }
}

TEST_F(ConsoleTest, ClearBlanksOnlyTheWindowAndHomesTheCursor) {
  for (auto& row : console.cells)
    for (auto& cell : row) cell.ch = '#';
  con_window(2, 2, 3, 3);
  con_clear();
  EXPECT_EQ(console_text(1, 1, 4), "####");
  EXPECT_EQ(console_text(2, 1, 4), "#  #");
  EXPECT_EQ(console_text(3, 1, 4), "#  #");
  EXPECT_EQ(console_text(4, 1, 4), "####");
  EXPECT_EQ(cursor_col(), 2);
  EXPECT_EQ(cursor_row(), 2);
}

TEST_F(ConsoleTest, TeletypeIgnoresTheWindowWrapsAtColumn80AndScrollsTheScreen) {
  con_window(1, 1, 10, 5);
  con_goto(1, 1);
  console.cells[0][0].ch = 'T';
  console.cursor_col = 78;
  console.cursor_row = 24;
  tty_print("xyz");  // x in 79, y in 80, wrap below row 25 scrolls everything
  EXPECT_EQ(console_text(24, 79, 2), "xy");
  EXPECT_EQ(console_text(25, 1, 2), "z ");
  EXPECT_NE(console_text(1, 1, 1), "T");
  tty_print("\nA\bB");
  EXPECT_EQ(console_text(25, 1, 2), "B ");
  EXPECT_EQ(cursor_col(), 2);
}

TEST_F(ConsoleTest, TeletypeWritesCharactersOnly) {
  console.cells[0][0].attr = 0x1F;
  tty_putc('Q');
  EXPECT_EQ(console.cells[0][0].ch, 'Q');
  EXPECT_EQ(console.cells[0][0].attr, 0x1F);
}

TEST_F(ConsoleTest, FormatsTakeArgumentsAsGiven) {
  tty_print("%d|%d|%s|%c|%%", 42, -7, "50% off", 'Z');
  EXPECT_EQ(console_text(1, 1, 20), "42|-7|50% off|Z|%   ");
}

TEST_F(ConsoleTest, KeysArriveWholeTypedOnesFirst) {
  headless_keys({'x'});
  headless_type_ahead({0x4800, 'a'});
  EXPECT_EQ(key_read(), 0x4800);
  EXPECT_EQ(key_read(), 'a');
  EXPECT_EQ(key_read(), 'x');  // the scripted key comes once the program waits
}

// Reading a key presents nothing; the queue tells mouse reports typed ahead
// apart from other keys.
TEST_F(ConsoleTest, ReadingPresentsNothingAndMouseReportsAheadAreSeen) {
  const int before = headless_presents();
  headless_type_ahead({'a'});
  EXPECT_TRUE(key_queue_has_typed());
  EXPECT_FALSE(key_queue_has_typed_mouse());
  headless_mouse_ahead(MouseButton::left, MouseAction::press, 3, 3);
  EXPECT_TRUE(key_queue_has_typed_mouse());
  EXPECT_EQ(key_read(), 'a');
  EXPECT_EQ(key_read(), KC_MOUSE);
  EXPECT_FALSE(key_queue_has_typed_mouse());
  EXPECT_EQ(headless_presents(), before);
}

TEST_F(ConsoleTest, PastedKeysAreMarkedAndTheRestOfAPasteCanBeDropped) {
  headless_paste("ab\r");
  headless_paste("cd");
  headless_keys({'e'});
  EXPECT_EQ(key_read(), 'a');
  EXPECT_EQ(key_source(), KeySource::paste_start);
  EXPECT_EQ(key_read(), 'b');
  EXPECT_EQ(key_source(), KeySource::paste);
  key_queue_drop_paste();  // the CR goes; the next paste stays
  EXPECT_EQ(key_read(), 'c');
  EXPECT_EQ(key_source(), KeySource::paste_start);
  key_queue_drop_paste();
  EXPECT_EQ(key_read(), 'e');
  EXPECT_FALSE(key_was_pasted());
}

TEST_F(ConsoleTest, TheRestOfADroppedPasteIsDroppedAlsoWhenItComesLater) {
  headless_paste("ab");
  EXPECT_EQ(key_read(), 'a');
  key_queue_drop_paste();
  // The terminal hands over the rest of the same paste only now.
  key_queue_push_deferred('c', KeySource::paste);
  key_queue_push_deferred('d', KeySource::paste);
  headless_paste("x");
  key_queue_push_deferred('y', KeySource::paste);
  EXPECT_EQ(key_read(), 'x');
  EXPECT_EQ(key_source(), KeySource::paste_start);
  EXPECT_EQ(key_read(), 'y');
  key_queue_drop_paste();
  headless_keys({'e'});  // a key of another source ends the dropping
  key_queue_push_deferred('f', KeySource::paste);
  EXPECT_EQ(key_read(), 'e');
  EXPECT_EQ(key_read(), 'f');
}

TEST_F(ConsoleTest, SettingTheVideoModeKeepsTypedKeys) {
  headless_type_ahead({'q'});
  display_set_mode(3);
  EXPECT_TRUE(key_queue_has_typed());
  EXPECT_EQ(key_read(), 'q');
}

TEST_F(ConsoleTest, DirectWritesMoveNoCursorTouchNoAttributeAndStopAtTheLastCell) {
  console.cursor_col = 77;
  console.cursor_row = 24;
  console.cells[24][78].attr = 0x70;
  const uint8_t text[] = {'a', 'b', 'c', 'd', 'e', 0};
  video_put_string(text);
  EXPECT_EQ(console_text(25, 78, 3), "abc");
  EXPECT_EQ(console.cells[24][78].attr, 0x70);
  EXPECT_EQ(cursor_col(), 78);
  video_put_char(201);
  EXPECT_EQ(console.cells[24][77].ch, 201);
}

// Eleven characters: two words of four cells and three single cells, each
// cell with an attribute of its own, which must all stay.
TEST_F(ConsoleTest, DirectStringsKeepEveryCellsAttribute) {
  console.cursor_col = 5;
  console.cursor_row = 2;
  for (int c = 0; c < 20; ++c) console.cells[2][c] = Cell{'.', static_cast<uint8_t>(0x10 + c)};
  video_put_string(reinterpret_cast<const uint8_t*>("\xB0hello\xDBworl"));
  EXPECT_EQ(console_text(3, 1, 20), ".....\xB0hello\xDBworl....");
  for (int c = 0; c < 20; ++c) EXPECT_EQ(console.cells[2][c].attr, 0x10 + c) << c;
}

TEST_F(ConsoleTest, NormalCursorWritesTheCrtRegisters) {
  set_cursor_shape(CURSOR_HIDDEN);
  cursor_normal();
  EXPECT_EQ(console.cursor_shape, CURSOR_NORMAL);
  EXPECT_EQ(console.crtc_regs[0x0A], 6);
  EXPECT_EQ(console.crtc_regs[0x0B], 7);
}

}  // namespace
