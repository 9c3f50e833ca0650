// The one emulated console and its reset.
#include "console/console_state.h"

Console console;

void console_reset() {
  console = Console{};
  for (auto& row : console.cells)
    for (auto& cell : row) cell = Cell{32, console.text_attr};
}
