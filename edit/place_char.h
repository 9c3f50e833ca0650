// Puts one character at the cursor (insert or overwrite), shows it at once
// and moves the cursor by the cursor step around the whole screen.
#pragma once
#include <cstdint>

void place_char(uint8_t glyph);
