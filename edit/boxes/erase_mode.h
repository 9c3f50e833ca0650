// Erase mode (Alt-E in modes 3 and 4): while it is on, an Alt-arrow or a left
// drag takes line pieces away with their joints mended instead of drawing
// them, and the top border says " Erase ". It lasts while the drawing mode
// runs: F3, F4, F2 and a load end it.
#pragma once
#include <cstdint>

struct EraseMode {
  bool on = false;
};

inline EraseMode erase_mode;

// Alt-E: switches erase mode on or off, and its mark in the top border.
void erase_mode_toggle();
// Switches it off for a drawing mode that starts or ends; the view drawn
// next shows the border without the mark.
void erase_mode_end();

// The cursor cell's line piece taken away with its joints mended
// (edit/boxes/box_erase.h), text left alone.
// Answers whether any cell changed.
bool erase_at_cursor();
// An Alt-arrow in erase mode: erase_at_cursor, then the cursor one cell
// towards dir unless at the edge, as a stroke moves.
bool erase_stroke(int16_t dir);
