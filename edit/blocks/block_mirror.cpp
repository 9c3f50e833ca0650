// The mirror images of the glyphs, for the block flips: a frame flipped stays
// a frame, with its single and double arms where the mirror puts them; every
// glyph that is no line and not listed is its own mirror image.
#include <array>
#include <cstdint>

#include "console/box_arms.h"
#include "edit/blocks/block.h"

namespace {

struct Pair {
  uint8_t a, b;
};

// The box-drawing glyphs' mirror images come from their arms: a flip
// left-right swaps the left and right arms, a flip top-bottom the up and down
// ones, each axis keeping its style. The other glyphs that have a mirror
// image are listed in pairs.
// clang-format off
// Left and right change places.
constexpr Pair LEFT_RIGHT_PAIRS[] = {
  {221, 222},  // ▌ ▐
  { 16,  17},  // ► ◄
  { 26,  27},  // → ←
  {174, 175},  // « »
  {169, 170},  // ⌐ ¬
  {'/', '\\'},
  {'(', ')'},
  {'<', '>'},
  {'[', ']'},
  {'{', '}'},
};

// Top and bottom change places.
constexpr Pair TOP_BOTTOM_PAIRS[] = {
  {223, 220},  // ▀ ▄
  { 30,  31},  // ▲ ▼
  { 24,  25},  // ↑ ↓
  {244, 245},  // ⌠ ⌡
  {'/', '\\'},
};
// clang-format on

// `a` with the arms `one` and `other` changed places.
constexpr Arms swap_arms(Arms a, Arms one, Arms other) {
  const Arms kept = static_cast<Arms>(a & ~(one | other));
  return static_cast<Arms>(kept | ((a & one) ? other : 0) | ((a & other) ? one : 0));
}

template <size_t N>
constexpr std::array<uint8_t, 256> mirror_table(const Pair (&pairs)[N], Arms one, Arms other) {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) {
    const Arms a = box_arms(static_cast<uint8_t>(i));
    t[i] = a != 0 ? box_glyph(swap_arms(a, one, other)) : static_cast<uint8_t>(i);
  }
  for (const Pair& p : pairs) {
    t[p.a] = p.b;
    t[p.b] = p.a;
  }
  return t;
}

// Mirroring twice gives every glyph back, and no glyph is in two pairs (a
// second pair would break the first one's way back).
template <size_t N>
constexpr bool involution(const Pair (&pairs)[N], Arms one, Arms other) {
  const auto t = mirror_table(pairs, one, other);
  for (int i = 0; i < 256; ++i)
    if (t[t[i]] != i) return false;
  for (size_t i = 0; i < N; ++i) {
    if (pairs[i].a == pairs[i].b) return false;
    for (size_t j = i + 1; j < N; ++j)
      if (pairs[i].a == pairs[j].a || pairs[i].a == pairs[j].b || pairs[i].b == pairs[j].a || pairs[i].b == pairs[j].b)
        return false;
  }
  return true;
}

static_assert(involution(LEFT_RIGHT_PAIRS, ARM_LEFT, ARM_RIGHT));
static_assert(involution(TOP_BOTTOM_PAIRS, ARM_UP, ARM_DOWN));

constexpr auto LEFT_RIGHT = mirror_table(LEFT_RIGHT_PAIRS, ARM_LEFT, ARM_RIGHT);
constexpr auto TOP_BOTTOM = mirror_table(TOP_BOTTOM_PAIRS, ARM_UP, ARM_DOWN);

}  // namespace

uint8_t mirror_left_right(uint8_t ch) { return LEFT_RIGHT[ch]; }
uint8_t mirror_top_bottom(uint8_t ch) { return TOP_BOTTOM[ch]; }
