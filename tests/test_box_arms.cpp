// The arms model at its edges, by hand: what the junction table never asks of
// it (a single arm, no arm, an arm taken away, one axis restyled, whole sets
// joined). Every pair of a glyph and one added arm is checked against the
// junction table when the program is built (edit/boxes/junction_table.cpp).
#include <gtest/gtest.h>

#include <string>

#include "box_picture.h"
#include "console/box_arms.h"

namespace {

constexpr Arms U = ARM_UP, D = ARM_DOWN, L = ARM_LEFT, R = ARM_RIGHT;
constexpr Arms VD = DOUBLE_VERTICAL, HD = DOUBLE_HORIZONTAL;

// Takes only the first byte of the converted text, so pass exactly one character.
uint8_t g(const char* utf8) { return static_cast<uint8_t>(cp437_of(utf8)[0]); }
Arms of(const char* utf8) { return box_arms(g(utf8)); }

// Arm sets put together by hand, so that box_glyph is tested without relying on box_arms to read a
// glyph first.
struct GlyphCase {
  const char* what;
  Arms arms;
  const char* glyph;  // "" for none
};

// A style bit counts only on an axis that has an arm: U | D | HD is still the single line, and VD
// | HD alone gives no glyph. One arm has no glyph of its own and is drawn as the whole straight
// line.
TEST(BoxArms, GlyphOfASet) {
  // clang-format off
  const GlyphCase cases[] = {
      {"one arm up: a line end, the straight line",   U,               "│"},
      {"one arm left",                                L,               "─"},
      {"one double arm down",                         D | VD,          "║"},
      {"one double arm right",                        R | HD,          "═"},
      {"a style bit alone is no arm",                 VD | HD,         ""},
      {"no arms",                                     0,               ""},
      {"a style bit on the axis without arms drops",  U | D | HD,      "│"},
      {"a corner of two styles",                      D | R | VD,      "╓"},
      {"a crossing, double across",                   U | D | L | R | HD, "╪"},
  };
  // clang-format on
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string want = cp437_of(c.glyph);
    // An empty string stands for glyph 0. The cast matters where char is signed: the single
    // vertical line is byte 179, which would otherwise compare as -77.
    EXPECT_EQ(box_glyph(c.arms), want.empty() ? 0 : static_cast<uint8_t>(want[0]));
  }
}

TEST(BoxArms, OnlyTheFortyLineCharactersHaveArms) {
  // 179 to 218 inclusive is 40 codes. The counter is an int because a uint8_t would wrap from 255
  // to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(box_arms(static_cast<uint8_t>(b)) != 0, b >= 179 && b <= 218) << b;
}

// The result is computed while the table is being built, before the loop sets its trace; the loop
// only turns it into a glyph and compares.
struct ChangeCase {
  const char* what;
  Arms result;
  const char* glyph;  // "" for none
};

// Removing an arm leaves the other arms and their style: the double T loses D and keeps L | R |
// HD, a double line. Joining adds arms, and a double axis in the added set makes that axis double:
// the single T joined with L | R | HD gets a double bar but keeps its single stem. Restyling
// changes the one axis named and adds no arms, so an axis without arms stays as it was.
TEST(BoxArms, ArmsTakenAwayRestyledAndJoined) {
  // clang-format off
  const ChangeCase cases[] = {
      {"a T without its stem is a line",          arms_remove(of("┬"), D),                 "─"},
      {"a double T without its stem",             arms_remove(of("╤"), D),                 "═"},
      {"a corner without an arm is a line end",   arms_remove(of("┐"), L),                 "│"},
      {"a line end without its arm is nothing",   arms_remove(U, U),                       ""},
      {"an arm it does not have: no change",      arms_remove(of("─"), U),                 "─"},
      {"a crossing without one arm is a T",       arms_remove(of("╬"), R),                 "╣"},
      {"restyle one axis, the other kept",        arms_restyle(of("╤"), ARMS_VERTICAL, true),    "╦"},
      {"restyle an axis to single",               arms_restyle(of("╬"), ARMS_HORIZONTAL, false), "╫"},
      {"restyle an axis without arms: no change", arms_restyle(of("║"), ARMS_HORIZONTAL, false), "║"},
      {"join a single line across a double one", arms_join(of("║"), L | R),                   "╫"},
      {"join a double corner onto a single one",  arms_join(of("┌"), D | R | VD | HD),         "╔"},
      {"join keeps the axis it does not touch",   arms_join(of("┬"), L | R | HD),              "╤"},
      {"join onto nothing is the set's glyph",    arms_join(0, U | R),                         "└"},
      {"join of nothing changes nothing",         arms_join(of("╡"), 0),                       "╡"},
  };
  // clang-format on
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string want = cp437_of(c.glyph);
    EXPECT_EQ(box_glyph(c.result), want.empty() ? 0 : static_cast<uint8_t>(want[0]));
  }
  // This glyph has a double vertical and a single arm to the right, so the two axes must give
  // different answers.
  EXPECT_TRUE(arms_double(of("╟"), ARMS_VERTICAL));
  EXPECT_FALSE(arms_double(of("╟"), ARMS_HORIZONTAL));
  EXPECT_FALSE(arms_double(of("║"), ARMS_HORIZONTAL)) << "an axis without arms is no style";
}

}  // namespace
