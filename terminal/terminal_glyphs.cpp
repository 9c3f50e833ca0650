// The shape of each box-drawing character, from which a terminal without
// UTF-8 gets its piece of the line-drawing set.
#include "terminal/terminal.h"

namespace {
constexpr int U = BOX_UP, D = BOX_DOWN, L = BOX_LEFT, R = BOX_RIGHT;

// clang-format off
// Bytes 179 to 218, single and double lines alike.
constexpr uint8_t ARMS[40] = {
  /* B3 */ U|D,     U|D|L,   U|D|L,   U|D|L,   D|L,     D|L,     U|D|L,   U|D,      // │┤╡╢╖╕╣║
  /* BB */ D|L,     U|L,     U|L,     U|L,     D|L,     U|R,     U|L|R,   D|L|R,    // ╗╝╜╛┐└┴┬
  /* C3 */ U|D|R,   L|R,     U|D|L|R, U|D|R,   U|D|R,   U|R,     D|R,     U|L|R,    // ├─┼╞╟╚╔╩
  /* CB */ D|L|R,   U|D|R,   L|R,     U|D|L|R, U|L|R,   U|L|R,   D|L|R,   D|L|R,    // ╦╠═╬╧╨╤╥
  /* D3 */ U|R,     U|R,     D|R,     D|R,     U|D|L|R, U|D|L|R, U|L,     D|R,      // ╙╘╒╓╫╪┘┌
};

// clang-format on
}  // namespace

int terminal_box_arms(uint8_t b) { return b >= 179 && b <= 218 ? ARMS[b - 179] : 0; }
