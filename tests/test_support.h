// Shared by the unit tests: a fixture that resets both records, the console,
// the headless backend with the key queue, the blocks, the mouse drag, the
// undo history and the box keys' state, and readers for what the console shows.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/console.h"
#include "console/console_state.h"
#include "console/headless_backend.h"
#include "edit/blocks/block.h"
#include "edit/boxes/glyph_prompt.h"
#include "edit/boxes/text_align.h"
#include "edit/history/history.h"
#include "edit/modes/mouse_drawing.h"
#include "program_reset.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"

// Every byte of the file `path`, or "<missing>" when it does not open.
inline std::string file_contents(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return "<missing>";
  std::string s;
  for (int c; (c = std::getc(f)) != EOF;) s += static_cast<char>(c);
  std::fclose(f);
  return s;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_program(); }
};

// An EditorTest with a fresh directory of its own for the files a test makes,
// removed with everything in it when the test ends. `templ` names the
// directory, ending in the six X that mkdtemp replaces.
class TempDirTest : public EditorTest {
 protected:
  explicit TempDirTest(const char* templ) : templ_(templ) {}

  void SetUp() override {
    EditorTest::SetUp();
    std::string name = templ_;
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name;
  }
  void TearDown() override {
    if (dir.empty()) return;  // SetUp failed before the directory existed
    std::error_code err;
    std::filesystem::remove_all(dir, err);
    ASSERT_FALSE(err) << dir << ": " << err.message();
  }

  // The file `name` in the test's directory.
  std::string path(const std::string& name) const { return dir + "/" + name; }

  // Whether anything, file or directory, has the name `name`.
  static bool exists(const std::string& name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0;
  }

  std::string dir;

 private:
  const char* templ_;
};

// The 80 characters of console row `row` (1-based), as bytes.
inline std::string console_row(int row) {
  std::string s;
  for (int x = 0; x < CONSOLE_COLS; ++x) s += static_cast<char>(console.cells[row - 1][x].ch);
  return s;
}

// Console row `row` (1-based) without its trailing blanks.
inline std::string console_line(int row) {
  std::string s = console_row(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// `len` characters of console row `row` from column `col` (both 1-based).
inline std::string console_text(int row, int col, int len) {
  return console_row(row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(len));
}

// Row r (0-based) of the screen up to its terminator.
inline std::string screen_row(int r) { return std::string(reinterpret_cast<const char*>(screen.rows[r])); }

// The 1-based console position of the hardware cursor.
inline int cursor_col() { return console.cursor_col + 1; }
inline int cursor_row() { return console.cursor_row + 1; }
