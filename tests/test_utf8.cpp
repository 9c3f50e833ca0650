// The one UTF-8 decoder every reader of text shares, and glyph literals.
#include <gtest/gtest.h>

#include <cstring>

#include "console/cp437.h"
#include "console/utf8.h"

namespace {
// Checks the decoder and the glyph literals against fixed bytes. Each decode case passes exactly
// its own bytes, so that a character merely cut short is told apart from a malformed one.
struct DecodeCase {
  const char* what;
  const char* bytes;
  // Above 0, the bytes the character takes; 0, a valid beginning that needs more; below 0, minus
  // the bytes to skip. E2 95 before 'A' gives -2, so the A is still there to be decoded next.
  int len;
  char32_t cp;
};

TEST(Utf8Test, DecodesOneCharacterOrSaysHowManyBytesToSkip) {
  const DecodeCase cases[] = {
      {"ASCII", "A", 1, U'A'},
      {"two bytes", "\xC3\xA9", 2, U'\u00E9'},
      {"three bytes", "\xE2\x95\x90", 3, U'\u2550'},
      {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"cut short: more may come", "\xE2\x95", 0, 0},
      {"a stray continuation byte", "\x80", -1, 0},
      {"a byte that never begins a character", "\xFF", -1, 0},
      {"broken off by an ASCII byte",
       "\xE2\x95"
       "A",
       -2, 0},
      {"overlong form of '/'", "\xC0\xAF", -1, 0},
      {"overlong three-byte form", "\xE0\x80\xAF", -3, 0},
      {"surrogate", "\xED\xA0\x80", -3, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", -4, 0},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Utf8Char got = utf8_decode(reinterpret_cast<const uint8_t*>(c.bytes), std::strlen(c.bytes));
    EXPECT_EQ(got.len, c.len);
    if (c.len > 0) {
      EXPECT_EQ(got.cp, c.cp);
    }
  }
}

TEST(Utf8Test, GlyphLiteralsBecomeTheirCodePage437Bytes) {
  constexpr auto text = cp437_text("├─┴┐ ╠═╩╗ ÷░\n");
  const char expected[] = "\xC3\xC4\xC1\xBF \xCC\xCD\xCA\xBB \xF6\xB0\n";
  // Both sides are 13, one byte per character, once the terminator of `expected` is taken off.
  EXPECT_EQ(text.size, sizeof expected - 1);
  EXPECT_STREQ(text.c_str(), expected);
}
}  // namespace
