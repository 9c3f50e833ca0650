// Direct writes into text video memory at the hardware cursor: character
// bytes only (video_put_attr and video_put_cells aside), attributes
// untouched, the cursor not moved. They stop at the last cell rather than
// write past video memory.
#pragma once
#include <cstdint>

struct Cell;

void video_put_string(const uint8_t* text);  // bytes up to the terminating 0
void video_put_char(uint8_t ch);
void video_put_attr(uint8_t attr);               // the attribute byte alone, for a highlight
void video_put_cells(const Cell* cells, int n);  // n cells, character and attribute, for a highlighted row
void video_put_screen(const uint8_t* image);     // 2000 bytes, 25 rows of 80, from the top-left
void cursor_normal();  // the drawing modes' cursor: shape 0607h and CRT registers 0Ah = 6, 0Bh = 7
