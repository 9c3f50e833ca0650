// F6: the cursor step screen.
#pragma once
#include <cstdint>

void step_screen();
int16_t input_step(int16_t limit, int16_t old);
