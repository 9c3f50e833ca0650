// Screens full of boxes for the box keys' benchmarks: 78 x 22 cells of code
// page 437 line characters, made from arm sets so that every joint is right.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int BOX_SCREEN_W = 78, BOX_SCREEN_H = 22;
using BoxScreen = uint8_t[BOX_SCREEN_H][BOX_SCREEN_W];

// A grid of boxes over the whole screen sharing their walls: lines on every
// third row and every seventh column, 11 x 7 boxes of 8 x 4 cells.
void box_grid_screen(BoxScreen& cells);

// The worst case of the box search: a frame round the screen and, inside it,
// a bar across row 1 from which a line hangs in every column down to row 20,
// so that no box closes among them: from a cell under the bar every corner
// of the bar is tried before the frame round the screen is found.
void box_comb_screen(BoxScreen& cells);

// Alt-S's benchmark: a box of BOX_FOLLOW_W x BOX_FOLLOW_H cells with its
// top-left corner at (BOX_FOLLOW_LEFT, BOX_FOLLOW_TOP) and ten lines that
// meet its outline: two from the top to a line along row 2, three from the
// left to loose ends in column 5, three from the right to a wall in column 70,
// two from the bottom to a line along row 19.
constexpr int BOX_FOLLOW_LEFT = 30, BOX_FOLLOW_TOP = 8, BOX_FOLLOW_W = 16, BOX_FOLLOW_H = 6;
void box_follow_screen(BoxScreen& cells);

// The screen as a screen file: each row's 78 bytes and CR LF. `out` holds
// BOX_SCREEN_H * (BOX_SCREEN_W + 2) bytes; answers the length.
constexpr size_t BOX_SCREEN_FILE_BYTES = BOX_SCREEN_H * (BOX_SCREEN_W + 2);
size_t box_screen_file(const BoxScreen& cells, char* out);
