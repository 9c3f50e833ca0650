// Rows of characters put into rows of cells. Whole-screen keys put 1,716
// of them; where only the characters change (every second byte, which no
// compiler turns into wide stores by itself), four cells at a time.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/console_state.h"

namespace cell_rows_detail {
static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0);
constexpr bool WORDS = std::endian::native == std::endian::little;  // a cell's character is its word's lower byte
constexpr uint64_t CHARACTERS = 0x00FF00FF00FF00FFULL;

// Four characters, each in the lower byte of a 16-bit lane.
inline uint64_t spread(const uint8_t* chars) {
  uint32_t four;
  std::memcpy(&four, chars, sizeof four);
  uint64_t x = four;
  x = (x | x << 16) & 0x0000FFFF0000FFFFULL;
  return (x | x << 8) & CHARACTERS;
}
}  // namespace cell_rows_detail

// n cells of the characters `chars`, all in attribute `attr`: a loop the
// compiler makes wide by itself, every byte of the cells being written.
inline void cells_of_chars(Cell* out, const uint8_t* chars, int n, uint8_t attr) {
  for (int i = 0; i < n; ++i) out[i] = Cell{chars[i], attr};
}

// The characters of n cells set from `chars`, their attributes kept.
inline void cells_set_chars(Cell* cells, const uint8_t* chars, int n) {
  using namespace cell_rows_detail;
  int i = 0;
  if constexpr (WORDS) {
    for (; i + 4 <= n; i += 4) {
      uint64_t w;
      std::memcpy(&w, cells + i, sizeof w);
      w = (w & ~CHARACTERS) | spread(chars + i);
      std::memcpy(cells + i, &w, sizeof w);
    }
  }
  for (; i < n; ++i) cells[i].ch = chars[i];
}
