#include "screens/line_input.h"

bool line_input(char*) { return false; }
