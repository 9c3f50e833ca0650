// Puts one character at the cursor (insert or overwrite) and moves the cursor
// by the cursor step around the whole screen.
#pragma once
#include <cstdint>

void place_char(uint8_t glyph);

// The block character Alt-1 to Alt-0 place, or 0 for any other key.
uint8_t alt_digit_glyph(uint16_t key);
