// Row searches eight bytes at a time: the answers at the edges of the words,
// at the ends of the range, and for bytes with the high bit set (the box
// glyphs and shades), against counts made by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "screen/byte_scan.h"

namespace {

// 20 bytes: index 0 to 19.
//                 0         1
//                 01234567890123456789
const char ROW[] = "aaaaaaaaaaaaaXaaaaaa";
const uint8_t* row() { return reinterpret_cast<const uint8_t*>(ROW); }

TEST(ByteScan, FirstOtherFirstEqualAndRunStart) {
  EXPECT_EQ(first_other(row(), 0, 20, 'a'), 13);   // in the second word
  EXPECT_EQ(first_other(row(), 14, 20, 'a'), 20);  // none: the end
  EXPECT_EQ(first_other(row(), 0, 13, 'a'), 13);   // the end falls before it
  EXPECT_EQ(first_other(row(), 13, 20, 'a'), 13);  // at the start
  EXPECT_EQ(first_equal(row(), 0, 20, 'X'), 13);
  EXPECT_EQ(first_equal(row(), 14, 20, 'X'), 20);
  EXPECT_EQ(first_equal(row(), 13, 20, 'a'), 14);
  EXPECT_EQ(first_equal(row(), 0, 13, 'X'), 13);
  EXPECT_EQ(run_start(row(), 0, 20, 'a'), 14);  // back over six
  EXPECT_EQ(run_start(row(), 0, 13, 'a'), 0);   // back over thirteen, to the beginning
  EXPECT_EQ(run_start(row(), 5, 13, 'a'), 5);   // not before `begin`
  EXPECT_EQ(run_start(row(), 0, 14, 'a'), 14);  // X just before: no run
}

TEST(ByteScan, BytesWithTheHighBitSet) {
  // Shades, a blank between them and a line: 0xB0 0xB0 ... at 0 to 9, 0x20 at 10, 0xB1 at 11 and 12, 0xC4 from 13.
  uint8_t shades[24];
  std::memset(shades, 0xB0, 10);
  shades[10] = ' ';
  shades[11] = shades[12] = 0xB1;
  std::memset(shades + 13, 0xC4, 11);
  EXPECT_EQ(first_other(shades, 0, 24, 0xB0), 10);
  EXPECT_EQ(first_equal(shades, 0, 24, 0xB1), 11);
  EXPECT_EQ(first_equal(shades, 0, 24, 0xC4), 13);
  EXPECT_EQ(first_equal(shades, 0, 24, 0x44), 24);  // 0xC4 without its high bit is not 0x44
  EXPECT_EQ(first_other(shades, 13, 24, 0xC4), 24);
  EXPECT_EQ(run_start(shades, 0, 24, 0xC4), 13);
  EXPECT_EQ(run_start(shades, 0, 10, 0xB0), 0);
}

}  // namespace
