// The designed screen's blank state. The record itself is records/screen.h.
#pragma once
#include "records/screen.h"

// Makes the blank 40 x 10 screen with the cursor at (0, 0) and the step (1, 0).
void screen_reset();
