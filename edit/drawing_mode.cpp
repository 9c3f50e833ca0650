#include "edit/drawing_mode.h"

void drawing_mode_loop() {}
void delete_at_cursor() {}
