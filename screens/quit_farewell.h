// F10 and the end: the quit confirmation and the farewell banner.
#pragma once

int confirm_quit();  // 1 when the program is to end, 0 when the user stays
void farewell_screen();
