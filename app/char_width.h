// How many cells a terminal gives a character of an imported text: the
// ideographs, Hangul, full-width forms and emoji take two, combining marks,
// joiners and variation selectors none, everything else one. The table is
// the coarse one a terminal capture needs to keep its columns in line; it is
// not a full Unicode width table.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace char_width_detail {
struct Range {
  char32_t first, last;
  uint8_t cells;
};

// Sorted by first code point, none overlapping (checked below).
// clang-format off
inline constexpr Range RANGES[] = {
  {0x0300, 0x036F, 0},  // combining diacritical marks
  {0x1100, 0x115F, 2},  // Hangul Jamo initials
  {0x1AB0, 0x1AFF, 0},  // combining diacritical marks, extended
  {0x1DC0, 0x1DFF, 0},  // combining diacritical marks, supplement
  {0x200B, 0x200F, 0},  // zero-width space, joiners, direction marks
  {0x2060, 0x2064, 0},  // word joiner and invisible operators
  {0x20D0, 0x20FF, 0},  // combining marks for symbols
  {0x231A, 0x231B, 2},  // watch, hourglass
  {0x2329, 0x232A, 2},  // angle brackets
  {0x23E9, 0x23EC, 2},  // emoji arrows
  {0x23F0, 0x23F0, 2},
  {0x23F3, 0x23F3, 2},
  {0x25FD, 0x25FE, 2},
  {0x2614, 0x2615, 2},
  {0x2648, 0x2653, 2},  // zodiac
  {0x267F, 0x267F, 2},
  {0x2693, 0x2693, 2},
  {0x26A1, 0x26A1, 2},
  {0x26AA, 0x26AB, 2},
  {0x26BD, 0x26BE, 2},
  {0x26C4, 0x26C5, 2},
  {0x26CE, 0x26CE, 2},
  {0x26D4, 0x26D4, 2},
  {0x26EA, 0x26EA, 2},
  {0x26F2, 0x26F3, 2},
  {0x26F5, 0x26F5, 2},
  {0x26FA, 0x26FA, 2},
  {0x26FD, 0x26FD, 2},
  {0x2705, 0x2705, 2},
  {0x270A, 0x270B, 2},
  {0x2728, 0x2728, 2},
  {0x274C, 0x274C, 2},
  {0x274E, 0x274E, 2},
  {0x2753, 0x2755, 2},
  {0x2757, 0x2757, 2},
  {0x2795, 0x2797, 2},
  {0x27B0, 0x27B0, 2},
  {0x27BF, 0x27BF, 2},
  {0x2B1B, 0x2B1C, 2},
  {0x2B50, 0x2B50, 2},
  {0x2B55, 0x2B55, 2},
  {0x2E80, 0x303E, 2},  // CJK radicals, punctuation
  {0x3041, 0x33FF, 2},  // kana, CJK compatibility
  {0x3400, 0x4DBF, 2},  // CJK extension A
  {0x4E00, 0x9FFF, 2},  // CJK unified ideographs
  {0xA000, 0xA4CF, 2},  // Yi
  {0xA960, 0xA97F, 2},  // Hangul Jamo extended
  {0xAC00, 0xD7A3, 2},  // Hangul syllables
  {0xF900, 0xFAFF, 2},  // CJK compatibility ideographs
  {0xFE00, 0xFE0F, 0},  // variation selectors
  {0xFE10, 0xFE19, 2},  // vertical forms
  {0xFE20, 0xFE2F, 0},  // combining half marks
  {0xFE30, 0xFE6F, 2},  // CJK compatibility forms, small forms
  {0xFEFF, 0xFEFF, 0},  // zero-width no-break space
  {0xFF00, 0xFF60, 2},  // full-width forms
  {0xFFE0, 0xFFE6, 2},
  {0x16FE0, 0x16FE4, 2},
  {0x17000, 0x18CFF, 2},  // Tangut
  {0x1B000, 0x1B2FF, 2},  // kana supplement
  {0x1F004, 0x1F004, 2},
  {0x1F0CF, 0x1F0CF, 2},
  {0x1F18E, 0x1F18E, 2},
  {0x1F191, 0x1F19A, 2},
  {0x1F200, 0x1F202, 2},
  {0x1F210, 0x1F23B, 2},
  {0x1F240, 0x1F248, 2},
  {0x1F250, 0x1F251, 2},
  {0x1F260, 0x1F265, 2},
  {0x1F300, 0x1F64F, 2},  // pictographs, emoticons
  {0x1F680, 0x1F6FF, 2},  // transport and map symbols
  {0x1F7E0, 0x1F7EB, 2},
  {0x1F90C, 0x1F9FF, 2},  // supplemental pictographs
  {0x1FA70, 0x1FAFF, 2},
  {0x20000, 0x2FFFD, 2},  // CJK extensions B to F
  {0x30000, 0x3FFFD, 2},  // CJK extension G
  {0xE0100, 0xE01EF, 0},  // variation selectors supplement
};
// clang-format on

constexpr bool sorted_apart() {
  for (size_t i = 0; i < std::size(RANGES); ++i) {
    if (RANGES[i].first > RANGES[i].last) return false;
    if (i > 0 && RANGES[i - 1].last >= RANGES[i].first) return false;
  }
  return true;
}
static_assert(sorted_apart(), "the width ranges must be sorted and apart");
}  // namespace char_width_detail

// The cells character `cp` takes in a terminal: 0, 1 or 2.
constexpr int char_cells(char32_t cp) {
  using namespace char_width_detail;
  if (cp < 0x300) return 1;
  const auto* it = std::upper_bound(std::begin(RANGES), std::end(RANGES), cp,
                                    [](char32_t c, const Range& r) { return c < r.first; });
  if (it == std::begin(RANGES)) return 1;
  --it;
  return cp <= it->last ? it->cells : 1;
}
