// Pictures of the designed screen for the box operations' tests: rows of
// glyphs written as UTF-8, put into the row store and read back from it or
// from the console.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "cell_snapshot.h"
#include "console/cp437.h"
#include "console/utf8.h"

// The code page 437 bytes of UTF-8 text ("?" for a glyph without one).
inline std::string cp437_of(const std::string& utf8) {
  std::string out;
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char c = utf8_decode(p + i, utf8.size() - i);
    const int b = c.len <= 0 ? '?' : c.cp < 0x80 ? static_cast<int>(c.cp) : cp437_from_unicode(c.cp);
    out += static_cast<char>(b < 0 ? '?' : b);
    i += c.len <= 0 ? 1 : static_cast<size_t>(c.len);
  }
  return out;
}

// The UTF-8 text of code page 437 bytes.
inline std::string utf8_of(const std::string& bytes) {
  std::string out;
  for (char b : bytes) {
    char glyph[4];
    out.append(glyph, static_cast<size_t>(cp437_to_utf8(static_cast<uint8_t>(b), glyph)));
  }
  return out;
}

// Writes the rows into the row store with their first glyph at (col, row).
inline void put_picture(int col, int row, std::initializer_list<std::string> rows) {
  for (const std::string& text : rows) {
    const std::string bytes = cp437_of(text);
    for (size_t i = 0; i < bytes.size(); ++i)
      screen.rows[row][col + static_cast<int>(i)] = static_cast<uint8_t>(bytes[i]);
    ++row;
  }
}

// The row store's rows top to bottom, as UTF-8, `w` cells from (col, row).
inline std::vector<std::string> stored_picture(int col, int row, int w, int h) {
  std::vector<std::string> out;
  for (int r = row; r < row + h; ++r)
    out.push_back(utf8_of(std::string(reinterpret_cast<const char*>(screen.rows[r] + col), static_cast<size_t>(w))));
  return out;
}

// The same cells as the design window shows them.
inline std::vector<std::string> shown_picture(int col, int row, int w, int h) {
  std::vector<std::string> out;
  for (int r = row; r < row + h; ++r) {
    std::string bytes;
    for (int c = col; c < col + w; ++c) bytes += static_cast<char>(shown(c, r));
    out.push_back(utf8_of(bytes));
  }
  return out;
}
