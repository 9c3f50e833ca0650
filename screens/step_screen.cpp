#include "screens/step_screen.h"

void step_screen() {}
int16_t input_step(int16_t, int16_t old) { return old; }
