#include "app/main_loop.h"

void editor_startup(int, const char* const*) {}
void editor_main_loop() {}
void editor_main(int argc, const char* const* argv) {
  editor_startup(argc, argv);
  editor_main_loop();
}
