// The screen text file: what the reader makes of a file, the bytes the
// writer produces, and the three results of each.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/screen_file.h"
#include "test_support.h"

namespace {

using Rows = std::vector<std::string>;

class ScreenFileTest : public TempDirTest {
 protected:
  ScreenFileTest() : TempDirTest("/tmp/framewry-screen-file-XXXXXX") {}

  // Creates the file `name` in the test's directory holding exactly `bytes`.
  std::string make_file(const std::string& name, const std::string& bytes) const {
    const std::string p = path(name);
    std::FILE* f = std::fopen(p.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return p;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return p;
  }
};

// Gives the screen a size and rows of its own, keeping the row invariant.
void set_screen(const Rows& rows) {
  screen.width = static_cast<int16_t>(rows[0].size());
  screen.height = static_cast<int16_t>(rows.size());
  screen.cell_count = static_cast<int16_t>(screen.width * screen.height);
  for (size_t r = 0; r < rows.size(); ++r) {
    std::memcpy(screen.rows[r], rows[r].data(), rows[r].size());
    screen.rows[r][rows[r].size()] = 0;
  }
}

// A non-default screen, so that any change by a failed load shows.
void set_busy_screen() {
  set_screen(Rows(5, std::string(30, '\xB1')));
  screen.cur_col = 7;
  screen.cur_row = 3;
  screen.step_h = -2;
  screen.step_v = 1;
}

std::string blanks(size_t n) { return std::string(n, ' '); }
std::string padded(const std::string& s, size_t width) { return s + blanks(width - s.size()); }

// `n` printable characters, different from their neighbours, so that a lost
// or doubled character shows.
std::string pattern(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 75);
  return s;
}

void expect_screen(const Rows& rows) {
  ASSERT_EQ(screen.width, static_cast<int16_t>(rows[0].size()));
  ASSERT_EQ(screen.height, static_cast<int16_t>(rows.size()));
  EXPECT_EQ(screen.cell_count, screen.width * screen.height);
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(screen_row(static_cast<int>(r)), rows[r]) << "row " << r;
}

// A bound Unix socket under the name `p`; its descriptor, -1 on failure.
int make_socket(const std::string& p) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

void expect_home_cursor_and_step() {
  EXPECT_EQ(screen.cur_col, 0);
  EXPECT_EQ(screen.cur_row, 0);
  EXPECT_EQ(screen.step_h, 1);
  EXPECT_EQ(screen.step_v, 0);
}

struct LoadCase {
  const char* what;
  std::string bytes;
  Rows rows;  // the whole screen expected, all rows of the same width
};

TEST_F(ScreenFileTest, LoadShapesTheFileIntoAScreen) {
  const std::string p78 = pattern(78), p79 = pattern(79), p80 = pattern(80), p100 = pattern(100);
  std::string thirty;
  Rows first22;
  for (int i = 0; i < 30; ++i) {
    char line[8];
    std::snprintf(line, sizeof line, "L%02d", i);
    thirty += std::string(line) + "\r\n";
    if (i < 22) first22.push_back(padded(line, 20));
  }
  const LoadCase cases[] = {
      {"empty file", "", {blanks(20), blanks(20), blanks(20)}},
      {"no line end", "abc", {padded("abc", 20), blanks(20), blanks(20)}},
      {"LF line ends", "one\ntwo\n", {padded("one", 20), padded("two", 20), blanks(20)}},
      {"CR LF line ends", "one\r\ntwo\r\n", {padded("one", 20), padded("two", 20), blanks(20)}},
      {"longest line sets the width",
       "0123456789\r\n" + pattern(35) + "\r\nabcde\r\n",
       {padded("0123456789", 35), pattern(35), padded("abcde", 35)}},
      {"78 characters", p78 + "\r\nz\r\n", {p78, padded("z", 78), blanks(78)}},
      // The line end left over from the 80-character piece is read on its own.
      {"79 characters", p79 + "\r\nz\r\n", {p78, blanks(78), padded("z", 78)}},
      {"80 characters", p80 + "\r\nz\r\n", {p78, blanks(78), padded("z", 78)}},
      // Characters 79 and 80 fall to the cut, 81 onward is the next row.
      {"100 characters", p100 + "\r\n", {p78, padded(p100.substr(80), 78), blanks(78)}},
      {"100 characters, no line end", p100, {p78, padded(p100.substr(80), 78), blanks(78)}},
      {"30 lines", thirty, first22},
      {"NUL ends the row's text",
       std::string("ab\0cd\r\nxy\r\n", 11),
       {padded("ab", 20), padded("xy", 20), blanks(20)}},
      {"NUL first", std::string("\0abc\nxy\n", 8), {blanks(20), padded("xy", 20), blanks(20)}},
      {"1Ah after the last line end", "a\r\nb\r\n\x1A", {padded("a", 20), padded("b", 20), padded("\x1A", 20)}},
      {"only one CR before LF is removed", "ab\r\r\nc\rd\n", {padded("ab\r", 20), padded("c\rd", 20), blanks(20)}},
      {"CR at the end of the file", "abc\r", {padded("abc", 20), blanks(20), blanks(20)}},
      {"other codes unchanged",
       "\xFF\x01\x1A\x08\x09\xB0\xDB\n",
       {padded("\xFF\x01\x1A\x08\x09\xB0\xDB", 20), blanks(20), blanks(20)}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    set_busy_screen();
    const std::string p = make_file("case", c.bytes);
    ASSERT_EQ(load_screen_file(p.c_str()), FILE_OK);
    expect_screen(c.rows);
    expect_home_cursor_and_step();
  }
}

TEST_F(ScreenFileTest, LoadLeavesTheSlotsBelowTheScreenAsResetMadeThem) {
  set_busy_screen();
  std::memset(screen.rows, '#', sizeof screen.rows);
  const std::string p = make_file("five", "1\n2\n3\n4\n5\n");
  ASSERT_EQ(load_screen_file(p.c_str()), FILE_OK);
  ASSERT_EQ(screen.height, 5);
  const std::string slot5(reinterpret_cast<const char*>(screen.rows[5]), ROW_CAPACITY);
  EXPECT_EQ(slot5, blanks(40) + std::string(1, '\0') + blanks(41));
  for (int r = 10; r < ROW_SLOTS; ++r)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.rows[r]), ROW_CAPACITY), blanks(82)) << "row " << r;
}

TEST_F(ScreenFileTest, WriteGivesHeightLinesOfWidthCharactersWithCrLf) {
  const std::string p = path("out.txt");
  ASSERT_EQ(write_screen_file(p.c_str()), FILE_OK);  // the blank default screen
  std::string expected;
  for (int r = 0; r < 10; ++r) expected += blanks(40) + "\r\n";
  EXPECT_EQ(expected.size(), 420u);
  EXPECT_EQ(file_contents(p), expected);

  // A CR inside a row or at its end is one byte, nothing follows the last line.
  set_screen({padded("a\rb", 20), padded("\xFF\x1A", 19) + "\r", padded("\xC9\xCD\xBB", 20)});
  ASSERT_EQ(write_screen_file(p.c_str()), FILE_OK);  // an existing file is emptied first
  EXPECT_EQ(file_contents(p),
            padded("a\rb", 20) + "\r\n" + padded("\xFF\x1A", 19) + "\r\r\n" + padded("\xC9\xCD\xBB", 20) + "\r\n");
}

TEST_F(ScreenFileTest, WriteStopsEachRowAtItsTerminator) {
  set_screen(Rows(3, pattern(30)));
  screen.rows[1][30] = 'X';  // left-over past the terminator
  screen.rows[1][31] = 0;
  const std::string p = path("out.txt");
  ASSERT_EQ(write_screen_file(p.c_str()), FILE_OK);
  EXPECT_EQ(file_contents(p), pattern(30) + "\r\n" + pattern(30) + "\r\n" + pattern(30) + "\r\n");
}

TEST_F(ScreenFileTest, SavedScreenLoadsBackUnchanged) {
  // Every code a row can hold, a row ending in CR, and the largest and smallest screens.
  std::string codes;
  for (int c = 1; c < 256; ++c)
    if (c != '\n') codes += static_cast<char>(c);
  Rows large;
  for (size_t r = 0; r < 22; ++r) large.push_back((codes + codes).substr(r * 78 % codes.size(), 78));
  large[3].back() = '\r';
  large[4].replace(76, 2, "\r\r");
  const Rows small = {padded("abc\r", 20), blanks(19) + "\r", padded("\x1A", 20)};

  for (const Rows& rows : {large, small}) {
    set_screen(rows);
    editor.modified = 1;
    const std::string p = path("round.txt");
    ASSERT_EQ(write_screen_file(p.c_str()), FILE_OK);
    EXPECT_EQ(file_contents(p).size(), rows.size() * (rows[0].size() + 2));
    screen_reset();
    screen.cur_col = 5;
    screen.step_h = 3;
    ASSERT_EQ(load_screen_file(p.c_str()), FILE_OK);
    expect_screen(rows);
    expect_home_cursor_and_step();
    EXPECT_EQ(editor.modified, 1);  // the callers mark the screen, not the file layer
  }
}

TEST_F(ScreenFileTest, NamesThatDoNotOpenGiveOneAndLeaveTheScreenAlone) {
  std::filesystem::create_directory(path("subdir"));
  const std::string unopenable[] = {path("missing.txt"), path("subdir"), path("subdir/"), path("nodir/x.txt"), ""};
  for (const std::string& name : unopenable) {
    SCOPED_TRACE(name);
    set_busy_screen();
    const Screen before = screen;
    EXPECT_EQ(load_screen_file(name.c_str()), FILE_OPEN_ERROR);
    EXPECT_EQ(std::memcmp(&before, &screen, sizeof screen), 0);
  }
  for (const std::string& name : {path("subdir"), path("nodir/x.txt"), std::string()}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(write_screen_file(name.c_str()), FILE_OPEN_ERROR);
  }
  EXPECT_TRUE(std::filesystem::is_directory(path("subdir")));
  EXPECT_TRUE(std::filesystem::is_empty(path("subdir")));
}

// A FIFO nobody writes to (or reads from) and a socket would block or fail
// the program mid-session: both count as files that do not open, for reading
// and writing alike. Were they waited on, this test would never end.
TEST_F(ScreenFileTest, FifosAndSocketsDoNotOpenAndNeverBlock) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  const int sock = make_socket(path("sock"));
  ASSERT_GE(sock, 0);
  for (const std::string& name : {path("fifo"), path("sock")}) {
    SCOPED_TRACE(name);
    set_busy_screen();
    const Screen before = screen;
    EXPECT_EQ(load_screen_file(name.c_str()), FILE_OPEN_ERROR);
    EXPECT_EQ(std::memcmp(&before, &screen, sizeof screen), 0);
    EXPECT_EQ(write_screen_file(name.c_str()), FILE_OPEN_ERROR);
    EXPECT_EQ(write_screen_file(name.c_str(), ENCODING_UTF8), FILE_OPEN_ERROR);
  }
  close(sock);
}

// A character device is read as any file: the reading rules stop after the
// 22 pieces a screen holds, even from a device that never ends.
TEST_F(ScreenFileTest, ACharacterDeviceIsReadByTheRulesAndStops) {
  if (access("/dev/zero", R_OK) != 0) GTEST_SKIP() << "no /dev/zero";
  set_busy_screen();
  int16_t came_as = -1;
  ASSERT_EQ(load_screen_file("/dev/zero", &came_as), FILE_OK);
  expect_screen(Rows(22, blanks(20)));  // 22 pieces of 80 NULs: empty rows
  EXPECT_EQ(came_as, ENCODING_CP437);
}

struct Utf8Case {
  const char* what;
  std::string bytes;
  Rows rows;
  int16_t came_as;
};

// UTF-8 files whose characters all exist in code page 437 are read as those
// characters; any other file is read byte for byte. The rows are written in
// code page 437 bytes: ╔ C9, ═ CD, ╗ BB, ║ BA, ╚ C8, ╝ BC, é 82, ♪ 0D.
TEST_F(ScreenFileTest, AUtf8FileIsReadAsItsCodePage437Characters) {
  // ═ at the start and again across the first 4096 bytes' end.
  std::string double_lines, straddling = "\xE2\x95\x90" + std::string(4091, 'x') + "\xE2\x95\x90";
  for (int i = 0; i < 100; ++i) double_lines += "\xE2\x95\x90";  // 100 times ═
  const std::string x77(77, 'x');
  const Utf8Case cases[] = {
      {"a frame and an accent",
       "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\r\n\xE2\x95\x91\xC3\xA9\xE2\x95\x91\r\n"
       "\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D\r\n",
       {padded("\xC9\xCD\xBB", 20), padded("\xBA\x82\xBA", 20), padded("\xC8\xCD\xBC", 20)},
       ENCODING_UTF8},
      // A piece is 80 characters, not 80 bytes: 78 kept, 2 cut, 20 go on.
      {"a line of 100 characters",
       double_lines + "\r\n",
       {std::string(78, '\xCD'), padded(std::string(20, '\xCD'), 78), blanks(78)},
       ENCODING_UTF8},
      // The rules then apply to the bytes: ♪ is 13, and one CR before LF goes.
      {"a glyph of a control code",
       "a\xE2\x99\xAA\r\nb\xE2\x99\xAA",
       {padded("a\r", 20), padded("b", 20), blanks(20)},
       ENCODING_UTF8},
      {"a character that continues past the first 4096 bytes",
       straddling,
       {"\xCD" + x77, x77 + "x", x77 + "x", std::string(), std::string()},
       ENCODING_UTF8},
      {"ASCII only", "abc\r\n", {padded("abc", 20), blanks(20), blanks(20)}, ENCODING_CP437},
      // ├│ in code page 437 spells ó in UTF-8: letters alone never make a
      // file UTF-8, only a glyph at U+2000 or above or a byte order mark.
      {"a code page 437 design that spells a letter",
       "\xC3\xB3\r\n",
       {padded("\xC3\xB3", 20), blanks(20), blanks(20)},
       ENCODING_CP437},
      {"letters without a glyph at U+2000 or above",
       "caf\xC3\xA9 \xCE\xB1\r\n",
       {padded("caf\xC3\xA9 \xCE\xB1", 20), blanks(20), blanks(20)},
       ENCODING_CP437},
      {"a byte order mark and letters",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\n",
       {padded("caf\x82", 20), blanks(20), blanks(20)},
       ENCODING_UTF8_BOM},
      {"a byte order mark and a frame",
       "\xEF\xBB\xBF\xE2\x95\x94\xE2\x95\x97\r\n",
       {padded("\xC9\xBB", 20), blanks(20), blanks(20)},
       ENCODING_UTF8_BOM},
      {"a byte order mark and ASCII",
       "\xEF\xBB\xBF"
       "abc\r\n",
       {padded("abc", 20), blanks(20), blanks(20)},
       ENCODING_UTF8_BOM},
      // Only the start of a file decides (64 KiB, far more than 22 rows):
      // what lies beyond is never read, however large the file.
      {"a byte that is no UTF-8 past the look-ahead",
       "\xE2\x95\x90" + std::string(70000, 'x') + "\xFF",
       {"\xCD" + x77, x77 + "x", x77 + "x", std::string(), std::string()},
       ENCODING_UTF8},
      {"a glyph at U+2000 first met past the look-ahead",
       "\xC3\xA9" + std::string(70000, 'x') + "\xE2\x95\x90",
       {"\xC3\xA9" + std::string(76, 'x'), x77 + "x", x77 + "x", std::string(), std::string()},
       ENCODING_CP437},
      {"a byte order mark before a byte that is no UTF-8",
       "\xEF\xBB\xBF\x82\r\n",
       {padded("\xEF\xBB\xBF\x82", 20), blanks(20), blanks(20)},
       ENCODING_CP437},
      {"a byte that is no UTF-8",
       "\xC3\xA9\x82\r\n",
       {padded("\xC3\xA9\x82", 20), blanks(20), blanks(20)},
       ENCODING_CP437},
      {"a character without a code page 437 form (euro)",
       "\xC3\xA9\xE2\x82\xAC\n",
       {padded("\xC3\xA9\xE2\x82\xAC", 20), blanks(20), blanks(20)},
       ENCODING_CP437},
      {"a character cut off by the end",
       "\xC3\xA9\xE2\x95",
       {padded("\xC3\xA9\xE2\x95", 20), blanks(20), blanks(20)},
       ENCODING_CP437},
      // ╔╗ in code page 437 is valid UTF-8 (U+027B), but no code page 437
      // character: the file stays what it is.
      {"a code page 437 file that is valid UTF-8",
       "\xC9\xBB\r\n",
       {padded("\xC9\xBB", 20), blanks(20), blanks(20)},
       ENCODING_CP437},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_busy_screen();
    int16_t came_as = -1;
    const std::string p = make_file("case", c.bytes);
    ASSERT_EQ(load_screen_file(p.c_str(), &came_as), FILE_OK);
    EXPECT_EQ(came_as, c.came_as);
    if (c.rows.size() > 3 && c.rows[3].empty()) {  // only the first rows matter
      for (int r = 0; r < 3; ++r) EXPECT_EQ(screen_row(r), c.rows[static_cast<size_t>(r)]) << "row " << r;
    } else {
      expect_screen(c.rows);
    }
    expect_home_cursor_and_step();
  }
  // Read as code page 437 on request: the bytes as they are.
  const std::string p = make_file("case", "\xC3\xA9\r\n");
  int16_t came_as = -1;
  ASSERT_EQ(load_screen_file(p.c_str(), &came_as, ReadAs::cp437), FILE_OK);
  EXPECT_EQ(screen_row(0), padded("\xC3\xA9", 20));
  EXPECT_EQ(came_as, ENCODING_CP437);
}

TEST_F(ScreenFileTest, WrittenAsUtf8EachByteIsItsGlyphAndLoadsBack) {
  const Rows rows = {padded("\xC9\xCD\xBB", 20), padded("a\rb", 19) + "\r", padded("\xFF\x01\x82", 20)};
  set_screen(rows);
  const std::string p = path("utf8.txt");
  ASSERT_EQ(write_screen_file(p.c_str(), ENCODING_UTF8), FILE_OK);
  EXPECT_EQ(file_contents(p), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97" + blanks(17) + "\r\n" +  // ╔═╗
                                  "a\xE2\x99\xAA"
                                  "b" +
                                  blanks(16) + "\xE2\x99\xAA\r\n" +                       // a♪b ... ♪
                                  "\xC2\xA0\xE2\x98\xBA\xC3\xA9" + blanks(17) + "\r\n");  // no-break space ☺é
  screen_reset();
  int16_t came_as = -1;
  ASSERT_EQ(load_screen_file(p.c_str(), &came_as), FILE_OK);
  EXPECT_EQ(came_as, ENCODING_UTF8);
  expect_screen(rows);
}

// A byte order mark comes back as it came; a UTF-8 design whose glyphs all
// lie below U+2000 (letters and signs) gets one, since without it the file
// would read back as code page 437.
TEST_F(ScreenFileTest, AByteOrderMarkIsKeptAndGivenWhereNeeded) {
  struct Case {
    const char* what;
    int16_t encoding;
    Rows rows;
    std::string bytes;
  };
  const Case cases[] = {
      {"with its mark",
       ENCODING_UTF8_BOM,
       {padded("\xC9\xBB", 20), blanks(20), blanks(20)},
       "\xEF\xBB\xBF\xE2\x95\x94\xE2\x95\x97" + blanks(18) + "\r\n" + blanks(20) + "\r\n" + blanks(20) + "\r\n"},
      {"letters only",
       ENCODING_UTF8,
       {padded("caf\x82", 20), blanks(20), blanks(20)},
       "\xEF\xBB\xBF"
       "caf\xC3\xA9" +
           blanks(16) + "\r\n" + blanks(20) + "\r\n" + blanks(20) + "\r\n"},
      {"ASCII only needs no mark",
       ENCODING_UTF8,
       {padded("abc", 20), blanks(20), blanks(20)},
       padded("abc", 20) + "\r\n" + blanks(20) + "\r\n" + blanks(20) + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen(c.rows);
    const std::string p = path("bom.txt");
    ASSERT_EQ(write_screen_file(p.c_str(), c.encoding), FILE_OK);
    EXPECT_EQ(file_contents(p), c.bytes);
    set_busy_screen();
    int16_t came_as = -1;
    ASSERT_EQ(load_screen_file(p.c_str(), &came_as), FILE_OK);
    expect_screen(c.rows);
  }
}

// A terabyte sparse file loads at once: only its start is read, for the rows
// and for the encoding. Reading all of it took minutes, with no signal
// answered meanwhile.
TEST_F(ScreenFileTest, AHugeSparseFileLoadsFromItsStart) {
  const std::string p = make_file("huge.scr", "\xE2\x95\x94\xE2\x95\x97\r\n");
  if (truncate(p.c_str(), off_t{1} << 40) != 0) GTEST_SKIP() << "no sparse file of 1 TiB here";
  int16_t came_as = -1;
  ASSERT_EQ(load_screen_file(p.c_str(), &came_as), FILE_OK);
  EXPECT_EQ(came_as, ENCODING_UTF8);
  Rows rows(22, blanks(20));  // 21 pieces of 80 NULs: empty rows
  rows[0] = padded("\xC9\xBB", 20);
  expect_screen(rows);
}

TEST_F(ScreenFileTest, LongNamesAreNeverCutShort) {
  // A file under the first 79 characters of a longer name must not be the one used.
  std::string cut = path("");
  cut += std::string(79 - cut.size(), 'n');
  ASSERT_EQ(cut.size(), 79u);
  const std::string full = cut + "-longer";
  make_file(cut.substr(dir.size() + 1), "short name\r\n");

  set_busy_screen();
  const Screen before = screen;
  EXPECT_EQ(load_screen_file(full.c_str()), FILE_OPEN_ERROR);
  EXPECT_EQ(std::memcmp(&before, &screen, sizeof screen), 0);

  ASSERT_EQ(write_screen_file(full.c_str()), FILE_OK);
  EXPECT_EQ(file_contents(cut), "short name\r\n");
  EXPECT_EQ(file_contents(full).size(), 5u * 32u);
  ASSERT_EQ(load_screen_file(full.c_str()), FILE_OK);
  expect_screen(Rows(5, std::string(30, '\xB1')));
}

TEST_F(ScreenFileTest, AWriteThatCannotReachTheDiskGivesTwo) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // The open succeeds; the data fails when the stream is flushed.
  EXPECT_EQ(write_screen_file("/dev/full"), FILE_IO_ERROR);
  set_screen(Rows(22, pattern(78)));
  EXPECT_EQ(write_screen_file("/dev/full"), FILE_IO_ERROR);
}

TEST_F(ScreenFileTest, AReadErrorGivesTwoAndABlankScreen) {
  // Reading the process's own memory from address 0 fails with EIO on Linux.
  std::FILE* probe = std::fopen("/proc/self/mem", "rb");
  if (probe == nullptr) GTEST_SKIP() << "no /proc/self/mem";
  std::fclose(probe);
  set_busy_screen();
  EXPECT_EQ(load_screen_file("/proc/self/mem"), FILE_IO_ERROR);
  expect_screen(Rows(10, blanks(40)));
  expect_home_cursor_and_step();
}

}  // namespace
