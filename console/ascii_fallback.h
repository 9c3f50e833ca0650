// Plain ASCII stand-ins for the code page 437 glyphs, for places that cannot
// show UTF-8: the text export with --ascii, and a terminal whose locale is not
// UTF-8. Chosen so that a frame stays a frame.
#pragma once
#include <cstdint>

// The printable ASCII character (32 to 126) that stands in for byte b: the
// byte itself for 32 to 126; '-' for single and '=' for double horizontal
// lines, '|' for vertical lines, '+' for corners, T-junctions and crossings,
// '#' ':' '.' for blocks and shades, a look-alike letter or sign for the
// other glyphs, '?' where nothing fits, and a blank for 0 and 255.
char ascii_stand_in(uint8_t b);
