#include "screen/screen_file.h"

int load_screen_file(const char*) { return FILE_OPEN_ERROR; }
int write_screen_file(const char*) { return FILE_OPEN_ERROR; }
