/*
 * Returns to its caller at once, reading no key and changing no state.
 */
#include "edit/resize_mode.h"

void resize_mode_loop() {}
