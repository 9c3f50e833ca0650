// Searching a row of bytes eight at a time: where a run of one byte value
// ends, and where the next cell of that value is. A screen-wide fill looks
// at every row three times, and a byte at a time that is most of its work.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// The eight bytes from p[i] on, as one word.
inline uint64_t word_at(const uint8_t* p, int i) {
  uint64_t w;
  std::memcpy(&w, p + i, sizeof w);
  return w;
}

namespace byte_scan_detail {
constexpr uint64_t ONES = 0x0101010101010101ULL, HIGHS = 0x8080808080808080ULL;
constexpr bool WORDS = std::endian::native == std::endian::little;  // the first byte is the lowest
}  // namespace byte_scan_detail

// The first index from `c` on, before `end`, whose byte is not `b`; `end` when there is none.
inline int first_other(const uint8_t* row, int c, int end, uint8_t b) {
  using namespace byte_scan_detail;
  if constexpr (WORDS) {
    for (; c + 8 <= end; c += 8)
      if (const uint64_t x = word_at(row, c) ^ ONES * b) return c + std::countr_zero(x) / 8;
  }
  while (c < end && row[c] == b) ++c;
  return c;
}

// The first index from `c` on, before `end`, whose byte is `b`; `end` when there is none.
inline int first_equal(const uint8_t* row, int c, int end, uint8_t b) {
  using namespace byte_scan_detail;
  if constexpr (WORDS) {
    for (; c + 8 <= end; c += 8) {
      const uint64_t x = word_at(row, c) ^ ONES * b;  // a zero byte where row holds b
      // The lowest bit set here is that of the first zero byte exactly;
      // bytes above it may show falsely, which does not matter.
      if (const uint64_t zero = (x - ONES) & ~x & HIGHS) return c + std::countr_zero(zero) / 8;
    }
  }
  while (c < end && row[c] != b) ++c;
  return c;
}

// The first index of the run of bytes `b` that ends just before `c`, from
// `begin` on: `c` when row[c - 1] is not `b`.
inline int run_start(const uint8_t* row, int begin, int c, uint8_t b) {
  using namespace byte_scan_detail;
  if constexpr (WORDS) {
    for (; c - 8 >= begin; c -= 8)
      if (const uint64_t x = word_at(row, c - 8) ^ ONES * b) return c - 8 + (63 - std::countl_zero(x)) / 8 + 1;
  }
  while (c > begin && row[c - 1] == b) --c;
  return c;
}
