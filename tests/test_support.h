// Shared by the unit tests: a fixture that resets both records, the console
// and the headless backend, and readers for what the console shows.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/editor_state.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/headless_backend.h"
#include "screen/screen.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_reset();
    headless_install();
    editor_state_reset();
    screen_reset();
  }
};

// The 80 characters of console row `row` (1-based), as bytes.
inline std::string console_row(int row) {
  std::string s;
  for (int x = 0; x < CONSOLE_COLS; ++x) s += static_cast<char>(console.cells[row - 1][x].ch);
  return s;
}

// `len` characters of console row `row` from column `col` (both 1-based).
inline std::string console_text(int row, int col, int len) {
  return console_row(row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(len));
}

// Row r (0-based) of the screen up to its terminator.
inline std::string screen_row(int r) {
  return std::string(reinterpret_cast<const char*>(screen.rows[r]));
}

// The 1-based console position of the hardware cursor.
inline int cursor_col() { return console.cursor_col + 1; }
inline int cursor_row() { return console.cursor_row + 1; }
