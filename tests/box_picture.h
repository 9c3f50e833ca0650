// Pictures of the designed screen for the box operations' tests: rows of
// glyphs written as UTF-8, put into the row store and read back from it or
// from the console; whole screens set and read, and a walk along a line.
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "cell_snapshot.h"
#include "console/box_arms.h"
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

// ---- whole screens, for the operations that move lines and text ----------

using Picture = std::vector<std::string>;

// Makes the screen `w` x `h`, blank, with the picture's rows from its top-left.
inline void set_picture(Screen& s, int16_t w, int16_t h, const Picture& rows) {
  std::memset(s.rows, ' ', sizeof s.rows);
  for (int r = 0; r < h; ++r) s.rows[r][w] = 0;
  s.width = w;
  s.height = h;
  s.cell_count = static_cast<int16_t>(w * h);
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(h); ++r) {
    const std::string bytes = cp437_of(rows[r]);
    std::memcpy(s.rows[r], bytes.data(), bytes.size() < static_cast<size_t>(w) ? bytes.size() : static_cast<size_t>(w));
  }
}

// The screen's first `n` rows (all of them when n is 0) in UTF-8, each without its trailing blanks.
inline Picture picture_of(const Screen& s, int n = 0) {
  Picture out;
  for (int r = 0; r < (n > 0 ? n : s.height); ++r) {
    std::string row(reinterpret_cast<const char*>(s.rows[r]), static_cast<size_t>(s.width));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out.push_back(utf8_of(row));
  }
  return out;
}

// Whether the line that leaves cell (c, r) toward `side` reaches, through
// cells that join it arm to arm, a cell inside the rectangle (l, t)-(rt, b).
// Stops at a junction (more than two arms) without reaching it.
inline bool line_reaches(const Screen& s, int c, int r, Arms side, int l, int t, int rt, int b) {
  for (int steps = 0; steps < MAX_WIDTH * MAX_HEIGHT; ++steps) {
    const int nc = c + (side == ARM_LEFT ? -1 : side == ARM_RIGHT ? 1 : 0);
    const int nr = r + (side == ARM_UP ? -1 : side == ARM_DOWN ? 1 : 0);
    if (nc < 0 || nr < 0 || nc >= s.width || nr >= s.height) return false;
    const Arms there = box_arms(s.rows[nr][nc]);
    if ((box_arms(s.rows[r][c]) & side) == 0 || (there & arm_opposite(side)) == 0) return false;
    if (nc >= l && nc <= rt && nr >= t && nr <= b) return true;
    const Arms onward = static_cast<Arms>(there & ARMS_ALL & ~arm_opposite(side));
    if (arms_count(onward) != 1) return false;
    c = nc;
    r = nr;
    side = onward;
  }
  return false;
}
