// The editor view: the screen in a double frame, the status line, the maker's
// label and the insert mark, with the hardware cursor on the screen cursor.
#pragma once
#include <cstdint>

#include "screen/grid.h"

// The maker's label in the lower border: 19 characters, one blank at each end.
constexpr const char* MAKER_LABEL = " Framewry (c) 2026 ";

// Draws the whole view from scratch; leaves the design window active, in which
// window position (c + 1, r + 1) is screen cell (c, r), and the cursor on the
// screen cursor.
void draw_editor_view();
// After each key of a mode loop, the one way the design gets to the glass:
// the view brought up to the records. Drawn afresh when the screen's size
// changed since the view was last drawn (only what the change can reach in
// mode 2); then the design window painted from `shown`, the row store or a
// preview of it of the screen's size, with the cells of `highlight` (a
// marked block, a carried one) in reverse video; the top border's marks; the
// design window active and the hardware cursor on the screen cursor. Only
// the rows whose cells differ are written, so a key that changed one cell
// costs the presenting one row.
void view_paint(const Grid& shown, const BlockRect& highlight);
// The highlight of a marked or carried block: black on light grey.
constexpr uint8_t BLOCK_ATTR = 0x70;

// The same picture after the resize mode changed the screen's size from
// old_width x old_height, drawing only the cells the change can reach; the
// console must show the view as drawn at the old size, the design's cells
// inside both sizes unchanged.
void redraw_editor_view_resized(int old_width, int old_height);
// Makes the design window the active one again, with the cursor on the
// screen cursor, after a part of the view outside it was drawn.
void view_enter_design_window();

// Where the view shows the design, for the mouse: the screen cell at console
// cell (col, row), 1-based, or false when that console cell is outside the
// design.
bool view_design_cell(int col, int row, int16_t* cell_col, int16_t* cell_row);

// The parts of the frame the resize mode lets the mouse drag.
enum class FrameEdge : uint8_t { none, right, bottom, corner };
FrameEdge view_frame_edge(int col, int row);
// The design's size that puts the frame's right border at console column col
// and its bottom border at console row row (limits not applied).
int view_width_for_column(int col);
int view_height_for_row(int row);
