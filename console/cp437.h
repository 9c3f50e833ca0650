// Code page 437 and Unicode: each byte's glyph, the byte for a code point,
// and glyph text written in the source as it shows, turned into its bytes by
// the compiler. All of it is worked out at compile time: nothing here needs
// an initialisation at run time.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "console/utf8.h"

// The graphic glyph of every byte; 00h shows as a blank.
// clang-format off
inline constexpr char32_t cp437_unicode[256] = {
  /* 00 */ 0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //  ☺☻♥♦♣♠•
  /* 08 */ 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘○◙♂♀♪♫☼
  /* 10 */ 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ►◄↕‼¶§▬↨
  /* 18 */ 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑↓→←∟↔▲▼
  /* 20 */ 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  //  !"#$%&'
  /* 28 */ 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // ()*+,-./
  /* 30 */ 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 01234567
  /* 38 */ 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 89:;<=>?
  /* 40 */ 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // @ABCDEFG
  /* 48 */ 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // HIJKLMNO
  /* 50 */ 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // PQRSTUVW
  /* 58 */ 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // XYZ[\]^_
  /* 60 */ 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // `abcdefg
  /* 68 */ 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // hijklmno
  /* 70 */ 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // pqrstuvw
  /* 78 */ 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // xyz{|}~⌂
  /* 80 */ 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // Çüéâäàåç
  /* 88 */ 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // êëèïîìÄÅ
  /* 90 */ 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // ÉæÆôöòûù
  /* 98 */ 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // ÿÖÜ¢£¥₧ƒ
  /* A0 */ 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // áíóúñÑªº
  /* A8 */ 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // ¿⌐¬½¼¡«»
  /* B0 */ 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // ░▒▓│┤╡╢╖
  /* B8 */ 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // ╕╣║╗╝╜╛┐
  /* C0 */ 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // └┴┬├─┼╞╟
  /* C8 */ 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // ╚╔╩╦╠═╬╧
  /* D0 */ 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // ╨╤╥╙╘╒╓╫
  /* D8 */ 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // ╪┘┌█▄▌▐▀
  /* E0 */ 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // αßΓπΣσµτ
  /* E8 */ 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // ΦΘΩδ∞φε∩
  /* F0 */ 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // ≡±≥≤⌠⌡÷≈
  /* F8 */ 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // °∙·√ⁿ²■ and no-break space
};
// clang-format on

namespace cp437_detail {
using Entry = std::pair<char32_t, uint8_t>;

// Sorted by code point; U+0020 maps to 20h, not to the blank shown for 00h.
constexpr std::array<Entry, 255> make_reverse() {
  std::array<Entry, 255> table{};
  for (int b = 1; b < 256; ++b) table[static_cast<size_t>(b - 1)] = {cp437_unicode[b], static_cast<uint8_t>(b)};
  std::sort(table.begin(), table.end());
  return table;
}

inline constexpr std::array<Entry, 255> REVERSE = make_reverse();

// Not constexpr on purpose: reaching it in a glyph literal stops the build.
void glyph_has_no_cp437_form();
}  // namespace cp437_detail

// The byte whose glyph is cp, or -1 when code page 437 has none.
constexpr int cp437_from_unicode(char32_t cp) {
  const auto& entries = cp437_detail::REVERSE;
  auto it = std::lower_bound(entries.begin(), entries.end(), cp437_detail::Entry{cp, 0});
  if (it == entries.end() || it->first != cp) return -1;
  return it->second;
}

// Whether byte b shows as a blank cell: the space, and 00h and FFh, which
// the PC draws as blanks too.
constexpr bool cp437_shows_blank(uint8_t b) { return b == ' ' || b == 0x00 || b == 0xFF; }

// Writes the UTF-8 form of the glyph of byte b into out (at least 4 bytes) and
// returns its length.
constexpr int cp437_to_utf8(uint8_t b, char* out) {
  const char32_t cp = cp437_unicode[b];
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (cp >> 12));
  out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

// Code page 437 text made from a literal that spells its glyphs:
// cp437_text("├─┴┐") holds C3 C4 C1 BF and a 0. Control characters and ASCII
// stay as they are, so "\n" is still a line feed.
template <size_t N>
struct Cp437Text {
  char bytes[N] = {};  // 0-terminated; never longer than the UTF-8 it came from
  size_t size = 0;
  constexpr const char* c_str() const { return bytes; }
};

template <size_t N>
consteval Cp437Text<N> cp437_text(const char (&utf8)[N]) {
  Cp437Text<N> text;
  uint8_t bytes[N] = {};
  for (size_t k = 0; k < N; ++k) bytes[k] = static_cast<uint8_t>(utf8[k]);
  size_t i = 0;
  while (i + 1 < N) {
    const Utf8Char c = utf8_decode(bytes + i, N - 1 - i);
    if (c.len <= 0) cp437_detail::glyph_has_no_cp437_form();
    int b = c.cp < 0x80 ? static_cast<int>(c.cp) : cp437_from_unicode(c.cp);
    if (b < 0) cp437_detail::glyph_has_no_cp437_form();
    text.bytes[text.size++] = static_cast<char>(b);
    i += static_cast<size_t>(c.len);
  }
  return text;
}
