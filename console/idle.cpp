// The idle work: one procedure pointer.
#include "console/idle.h"

namespace {
void (*idle_work)() = nullptr;
}  // namespace

void idle_set(void (*work)()) { idle_work = work; }
bool idle_is_set() { return idle_work != nullptr; }
void idle_run() {
  if (idle_work != nullptr) idle_work();
}
