// The key loop of the two drawing modes.
#pragma once
#include <cstdint>

void drawing_mode_loop();

// Del, and Backspace after its move left: closes the row up in insert mode,
// blanks the cell in overwrite mode; the cursor step never applies.
void delete_at_cursor();
