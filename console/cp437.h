// Code page 437 and Unicode: each byte's glyph, and the byte for a code point.
#pragma once
#include <cstdint>

extern const char32_t cp437_unicode[256];  // graphic glyphs, 00h as a blank

// The byte whose glyph is cp, or -1 when code page 437 has none.
int cp437_from_unicode(char32_t cp);

// Writes the UTF-8 form of the glyph of byte b into out (at least 4 bytes) and
// returns its length.
int cp437_to_utf8(uint8_t b, char* out);
