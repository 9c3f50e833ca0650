// The editor view: the screen in a double frame, the status line, the maker's
// label and the insert mark, with the hardware cursor on the screen cursor.
#pragma once

// The maker's label in the lower border: 19 characters, one blank at each end.
constexpr const char* MAKER_LABEL = " Framewry (c) 2026 ";

// Draws the whole view from scratch; leaves the design window active, in which
// window position (c + 1, r + 1) is screen cell (c, r), and the cursor on the
// screen cursor.
void draw_editor_view();
