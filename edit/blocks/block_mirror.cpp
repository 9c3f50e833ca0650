// The mirror images of the glyphs, for the block flips: a frame flipped stays
// a frame, with its single and double arms where the mirror puts them. Written
// as two lists of pairs; every glyph not listed is its own mirror image.
#include <array>
#include <cstdint>

#include "edit/blocks/block.h"

namespace {

struct Pair {
  uint8_t a, b;
};

// clang-format off
// Left and right change places.
constexpr Pair LEFT_RIGHT_PAIRS[] = {
  {195, 180},  // ├ ┤
  {198, 181},  // ╞ ╡
  {199, 182},  // ╟ ╢
  {204, 185},  // ╠ ╣
  {218, 191},  // ┌ ┐
  {192, 217},  // └ ┘
  {201, 187},  // ╔ ╗
  {200, 188},  // ╚ ╝
  {213, 184},  // ╒ ╕
  {212, 190},  // ╘ ╛
  {214, 183},  // ╓ ╖
  {211, 189},  // ╙ ╜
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
  {194, 193},  // ┬ ┴
  {203, 202},  // ╦ ╩
  {209, 207},  // ╤ ╧
  {210, 208},  // ╥ ╨
  {218, 192},  // ┌ └
  {191, 217},  // ┐ ┘
  {201, 200},  // ╔ ╚
  {187, 188},  // ╗ ╝
  {213, 212},  // ╒ ╘
  {184, 190},  // ╕ ╛
  {214, 211},  // ╓ ╙
  {183, 189},  // ╖ ╜
  {223, 220},  // ▀ ▄
  { 30,  31},  // ▲ ▼
  { 24,  25},  // ↑ ↓
  {244, 245},  // ⌠ ⌡
  {'/', '\\'},
};
// clang-format on

template <size_t N>
constexpr std::array<uint8_t, 256> mirror_table(const Pair (&pairs)[N]) {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i);
  for (const Pair& p : pairs) {
    t[p.a] = p.b;
    t[p.b] = p.a;
  }
  return t;
}

// Mirroring twice gives every glyph back, and no glyph is in two pairs (a
// second pair would break the first one's way back).
template <size_t N>
constexpr bool involution(const Pair (&pairs)[N]) {
  const auto t = mirror_table(pairs);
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

static_assert(involution(LEFT_RIGHT_PAIRS));
static_assert(involution(TOP_BOTTOM_PAIRS));

constexpr auto LEFT_RIGHT = mirror_table(LEFT_RIGHT_PAIRS);
constexpr auto TOP_BOTTOM = mirror_table(TOP_BOTTOM_PAIRS);

// The box-drawing mirrors agree with the arms: ┌ mirrored left-right is ┐,
// top-bottom └, and both ways ┘.
static_assert(LEFT_RIGHT[218] == 191 && TOP_BOTTOM[218] == 192 && TOP_BOTTOM[LEFT_RIGHT[218]] == 217);
static_assert(LEFT_RIGHT[201] == 187 && TOP_BOTTOM[LEFT_RIGHT[201]] == 188);

}  // namespace

uint8_t mirror_left_right(uint8_t ch) { return LEFT_RIGHT[ch]; }
uint8_t mirror_top_bottom(uint8_t ch) { return TOP_BOTTOM[ch]; }
