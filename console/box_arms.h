// The arms of the box-drawing characters: each of the 40 codes 179 to 218 of
// code page 437 is a set of arms towards up, down, left and right, with one
// style, single or double, for each axis; every other character has none.
// Joining lines, framing, erasing with repair, restyling and the terminal's
// line-drawing set all work on these sets. Worked out at compile time.
#pragma once
#include <cstdint>

// A set of arms: one bit per side and one style bit per axis, set only where
// that axis has an arm.
using Arms = uint8_t;
constexpr Arms ARM_UP = 1, ARM_DOWN = 2, ARM_LEFT = 4, ARM_RIGHT = 8;
constexpr Arms ARMS_VERTICAL = ARM_UP | ARM_DOWN;
constexpr Arms ARMS_HORIZONTAL = ARM_LEFT | ARM_RIGHT;
constexpr Arms ARMS_ALL = ARMS_VERTICAL | ARMS_HORIZONTAL;
constexpr Arms ARMS_AXES[2] = {ARMS_VERTICAL, ARMS_HORIZONTAL};
constexpr Arms DOUBLE_VERTICAL = 16;    // the up and down arms are double
constexpr Arms DOUBLE_HORIZONTAL = 32;  // the left and right arms are double

constexpr uint8_t BOX_FIRST = 179;  // the 40 box-drawing codes are 179 to 218
constexpr uint8_t BOX_LAST = 218;

constexpr bool is_box_drawing(uint8_t b) { return b >= BOX_FIRST && b <= BOX_LAST; }

namespace box_arms_detail {
constexpr Arms U = ARM_UP, D = ARM_DOWN, L = ARM_LEFT, R = ARM_RIGHT;
constexpr Arms VD = DOUBLE_VERTICAL, HD = DOUBLE_HORIZONTAL;

// clang-format off
// Bytes 179 to 218, eight a line.
inline constexpr Arms TABLE[40] = {
  /* B3 */ U|D,         U|D|L,       U|D|L|HD,    U|D|L|VD,    D|L|VD,      D|L|HD,      U|D|L|VD|HD, U|D|VD,       // │┤╡╢╖╕╣║
  /* BB */ D|L|VD|HD,   U|L|VD|HD,   U|L|VD,      U|L|HD,      D|L,         U|R,         U|L|R,       D|L|R,        // ╗╝╜╛┐└┴┬
  /* C3 */ U|D|R,       L|R,         U|D|L|R,     U|D|R|HD,    U|D|R|VD,    U|R|VD|HD,   D|R|VD|HD,   U|L|R|VD|HD,  // ├─┼╞╟╚╔╩
  /* CB */ D|L|R|VD|HD, U|D|R|VD|HD, L|R|HD,      U|D|L|R|VD|HD, U|L|R|HD,  U|L|R|VD,    D|L|R|HD,    D|L|R|VD,     // ╦╠═╬╧╨╤╥
  /* D3 */ U|R|VD,      U|R|HD,      D|R|HD,      D|R|VD,      U|D|L|R|VD,  U|D|L|R|HD,  U|L,         D|R,          // ╙╘╒╓╫╪┘┌
};
// clang-format on

// The style bits kept only where their axis has an arm.
constexpr Arms normal(Arms a) {
  Arms n = a & ARMS_ALL;
  if (a & ARMS_VERTICAL) n |= a & DOUBLE_VERTICAL;
  if (a & ARMS_HORIZONTAL) n |= a & DOUBLE_HORIZONTAL;
  return n;
}

// The glyph of every normal set of arms that has one; 0 where none.
struct Glyphs {
  uint8_t of[64] = {};
};
constexpr Glyphs make_glyphs() {
  Glyphs g;
  for (int i = 0; i < 40; ++i) g.of[TABLE[i]] = static_cast<uint8_t>(BOX_FIRST + i);
  return g;
}
inline constexpr Glyphs GLYPHS = make_glyphs();

// Every code's set is normal and no two codes share one.
constexpr bool table_is_sound() {
  for (int i = 0; i < 40; ++i) {
    if (normal(TABLE[i]) != TABLE[i]) return false;
    if (GLYPHS.of[TABLE[i]] != BOX_FIRST + i) return false;
  }
  return true;
}
static_assert(table_is_sound());
}  // namespace box_arms_detail

// The arms of byte b: its set for a box-drawing character, 0 for any other.
constexpr Arms box_arms(uint8_t b) { return is_box_drawing(b) ? box_arms_detail::TABLE[b - BOX_FIRST] : 0; }

// `a` with the style bits of an axis that has no arm taken off.
constexpr Arms arms_normal(Arms a) { return box_arms_detail::normal(a); }

// The box-drawing character with exactly the arms and axis styles of `a`; a
// set whose arms all lie on one axis is shown as that axis's straight line (a
// line end); 0 for a set without arms.
constexpr uint8_t box_glyph(Arms a) {
  a = arms_normal(a);
  if ((a & ARMS_ALL) == 0) return 0;
  if ((a & ARMS_HORIZONTAL) == 0) a = static_cast<Arms>(a | ARMS_VERTICAL);
  if ((a & ARMS_VERTICAL) == 0) a = static_cast<Arms>(a | ARMS_HORIZONTAL);
  return box_arms_detail::GLYPHS.of[a];
}

// The axis of an arm (ARMS_VERTICAL or ARMS_HORIZONTAL) and its style bit.
constexpr Arms arm_axis(Arms arm) { return (arm & ARMS_VERTICAL) ? ARMS_VERTICAL : ARMS_HORIZONTAL; }
constexpr Arms axis_double_bit(Arms axis) { return axis == ARMS_VERTICAL ? DOUBLE_VERTICAL : DOUBLE_HORIZONTAL; }

// The side opposite to an arm: up and down, left and right.
constexpr Arms arm_opposite(Arms arm) {
  switch (arm) {
    case ARM_UP: return ARM_DOWN;
    case ARM_DOWN: return ARM_UP;
    case ARM_LEFT: return ARM_RIGHT;
    default: return ARM_LEFT;
  }
}

// The junction rule: `a` with one more arm, whose whole axis takes the new
// arm's style; the other axis keeps its arms and style.
constexpr Arms arms_add(Arms a, Arms arm, bool double_style) {
  const Arms axis = arm_axis(arm);
  const Arms bit = axis_double_bit(axis);
  Arms n = static_cast<Arms>((a | arm) & ~bit);
  if (double_style) n = static_cast<Arms>(n | bit);
  return arms_normal(n);
}

// How many of the four arms `a` has.
constexpr int arms_count(Arms a) {
  return ((a & ARM_UP) != 0) + ((a & ARM_DOWN) != 0) + ((a & ARM_LEFT) != 0) + ((a & ARM_RIGHT) != 0);
}

// `a` without the arm `arm`.
constexpr Arms arms_remove(Arms a, Arms arm) { return arms_normal(static_cast<Arms>(a & ~arm)); }

// `a` with the arms of one axis in the given style (nothing when it has none there).
constexpr Arms arms_restyle(Arms a, Arms axis, bool double_style) {
  const Arms bit = axis_double_bit(axis);
  Arms n = static_cast<Arms>(a & ~bit);
  if (double_style) n = static_cast<Arms>(n | bit);
  return arms_normal(n);
}

// The junction rule for a whole set: `a` with every arm of `b` added, each
// axis on which `b` has an arm taking `b`'s style there; the other axis keeps
// `a`'s arms and style.
constexpr Arms arms_join(Arms a, Arms b) {
  Arms n = a;
  for (const Arms axis : ARMS_AXES)
    if (b & axis) n = arms_add(n, static_cast<Arms>(b & axis), (b & axis_double_bit(axis)) != 0);
  return arms_normal(n);
}

// Whether the arms of an axis are double (false for an axis without arms).
constexpr bool arms_double(Arms a, Arms axis) { return (a & axis) != 0 && (a & axis_double_bit(axis)) != 0; }
