#include "app/command_line.h"

int command_line_run(int argc, char** argv, const char** file) {
  *file = argc > 1 ? argv[1] : nullptr;
  return -1;
}
