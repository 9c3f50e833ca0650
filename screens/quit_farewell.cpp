#include "screens/quit_farewell.h"

int confirm_quit() { return 1; }
void farewell_screen() {}
