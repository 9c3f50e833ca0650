// What a terminal without UTF-8 shows for code page 437: the shape of each
// box-drawing character, for the line-drawing set, and ASCII stand-ins.
#include "console/terminal.h"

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

// Stand-ins for 00h-1Fh and 7Fh-FFh (box pieces come from ARMS).
constexpr char LOW[] =
  " oOvo+^**oOmfdd*><|!PS-|^v><L-^v";
constexpr char HIGH[] =
  "^CueaaaaceeeiiiA"   // 7F-8E (7F first, then 80-8E)
  "AEaAooouuyOUcLYP"   // 8F-9E
  "faiounNao?--42!<"   // 9F-AE
  ">.:#++++++++++++"   // AF-BE
  "++++++++++++++++"   // BF-CE
  "++++++++++++#_[]"   // CF-DE
  "\"aBGpSsutFTOd8pe"  // DF-EE
  "n=+><()/~o..vn2#"   // EF-FE
  " ";                 // FF no-break space
// clang-format on
static_assert(sizeof LOW == 32 + 1 && sizeof HIGH == 129 + 1, "one stand-in per byte");
}  // namespace

int terminal_box_arms(uint8_t b) { return b >= 179 && b <= 218 ? ARMS[b - 179] : 0; }

char terminal_ascii_glyph(uint8_t b) {
  if (b < 32) return LOW[b];
  if (b < 127) return static_cast<char>(b);
  if (b == 0xC4) return '-';
  if (b == 0xCD) return '=';
  const int arms = terminal_box_arms(b);
  if (arms == (BOX_UP | BOX_DOWN)) return '|';
  if (arms) return '+';
  return HIGH[b - 127];
}
