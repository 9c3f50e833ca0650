/*
 * Takes a character and returns at once, leaving cells and cursor unchanged.
 */
#include "edit/place_char.h"

void place_char(uint8_t) {}
