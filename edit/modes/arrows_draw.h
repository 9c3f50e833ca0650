// "Arrows draw" (Alt-I in modes 3 and 4), for terminals and desktops that
// keep the Alt-arrows for themselves (terminator moves between its split
// panes with them): while it is on, each plain arrow is its Alt-arrow, a
// stroke or, in erase mode, an erasure, and the top border says " Draw ".
// Escape or Alt-I again ends it; so does leaving the drawing mode (F2, F3,
// F4, F8, a load). The drawing loop (edit/modes/drawing_mode.cpp) asks it
// which key the key table is to take.
#pragma once
#include "console/key_codes.h"

struct ArrowsDraw {
  bool on = false;
};

inline ArrowsDraw arrows_draw;

// Alt-I: on or off, with its mark in the border's record.
void arrows_draw_toggle();
// Off, for a drawing mode that ends; the view drawn next shows the border without the mark.
void arrows_draw_end();
// The key the key table takes for `key` while arrows draw is on: a plain
// arrow is its Alt-arrow, Escape is Alt-I (which ends it and places nothing),
// any other key itself.
KeyCode arrows_draw_alias(KeyCode key);
// The same, asked at every key while no block is being stretched: the key
// itself while arrows draw is off.
inline KeyCode arrows_draw_key(KeyCode key) { return arrows_draw.on ? arrows_draw_alias(key) : key; }
