// The ASCII stand-in of every code page 437 byte, one table row of eight
// bytes a line, headed by its first code, the glyphs in a comment.
#include "console/ascii_fallback.h"

namespace {
// clang-format off
constexpr char STAND_INS[] =
  /* 00 */ " oo*****"   //  ☺☻♥♦♣♠•
  /* 08 */ "#o#????*"   // ◘○◙♂♀♪♫☼
  /* 10 */ "><|!?\?-|"  // ►◄↕‼¶§▬↨
  /* 18 */ "^v><L-^v"   // ↑↓→←∟↔▲▼
  /* 20 */ " !\"#$%&'"
  /* 28 */ "()*+,-./"
  /* 30 */ "01234567"
  /* 38 */ "89:;<=>?"
  /* 40 */ "@ABCDEFG"
  /* 48 */ "HIJKLMNO"
  /* 50 */ "PQRSTUVW"
  /* 58 */ "XYZ[\\]^_"
  /* 60 */ "`abcdefg"
  /* 68 */ "hijklmno"
  /* 70 */ "pqrstuvw"
  /* 78 */ "xyz{|}~?"   // ⌂ last
  /* 80 */ "Cueaaaac"   // Çüéâäàåç
  /* 88 */ "eeeiiiAA"   // êëèïîìÄÅ
  /* 90 */ "EaAooouu"   // ÉæÆôöòûù
  /* 98 */ "yOUcLYPf"   // ÿÖÜ¢£¥₧ƒ
  /* A0 */ "aiounNao"   // áíóúñÑªº
  /* A8 */ "?--?\?!<>"  // ¿⌐¬½¼¡«»
  /* B0 */ ".:#|++++"   // ░▒▓│┤╡╢╖
  /* B8 */ "++|+++++"   // ╕╣║╗╝╜╛┐
  /* C0 */ "++++-+++"   // └┴┬├─┼╞╟
  /* C8 */ "+++++=++"   // ╚╔╩╦╠═╬╧
  /* D0 */ "++++++++"   // ╨╤╥╙╘╒╓╫
  /* D8 */ "+++#####"   // ╪┘┌█▄▌▐▀
  /* E0 */ "aBGnEsut"   // αßΓπΣσµτ
  /* E8 */ "OOOd8oen"   // ΦΘΩδ∞φε∩
  /* F0 */ "=+><||/~"   // ≡±≥≤⌠⌡÷≈
  /* F8 */ "o..vn2# ";  // °∙·√ⁿ²■ and the no-break space
// clang-format on

static_assert(sizeof STAND_INS == 257, "one stand-in for each of the 256 bytes");

// Printable ASCII stands for itself, and every stand-in is printable ASCII.
consteval bool table_is_sound() {
  for (int b = 0; b < 256; ++b) {
    const char c = STAND_INS[b];
    if (c < 32 || c > 126) return false;
    if (b >= 32 && b <= 126 && c != b) return false;
  }
  return true;
}
static_assert(table_is_sound());
}  // namespace

char ascii_stand_in(uint8_t b) { return STAND_INS[b]; }
