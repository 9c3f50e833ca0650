// A bracketed paste in the drawing modes keeps its shape: each line starts at
// the column where the paste began, one row further down, and what passes
// the screen's right or bottom edge is cut, never wrapped.
#pragma once
#include "console/key_codes.h"

// Carries out `key`, which key_read handed out as part of a paste (its source
// paste_start or paste); answers whether the screen changed.
bool place_pasted_key(KeyCode key);
