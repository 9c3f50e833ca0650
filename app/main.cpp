// The program's entry: checks the terminal, opens the ncursesw backend and
// runs the editor.
#include "app/main_loop.h"

int main(int argc, char** argv) {
  editor_main(argc, argv);
  return 0;
}
