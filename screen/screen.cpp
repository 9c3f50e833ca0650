#include "screen/screen.h"

Screen screen;

void screen_reset() {}
