/*
 * Gives a space as every start piece; strokes change no cell.
 */
#include "edit/line_drawing.h"

const uint8_t JunctionTable[8][40] = {};
uint8_t start_piece(bool, int16_t, int16_t, int16_t) { return 32; }
void draw_line_segment(int16_t, int16_t) {}
void stroke(int16_t) {}
