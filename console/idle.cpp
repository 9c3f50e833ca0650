// The idle work: one procedure pointer.
#include "console/idle.h"

namespace {
void (*idle_work)(KeysWaiting) = nullptr;
}  // namespace

void idle_set(void (*work)(KeysWaiting)) { idle_work = work; }
bool idle_is_set() { return idle_work != nullptr; }
void idle_run(KeysWaiting keys_waiting) {
  if (idle_work != nullptr) idle_work(keys_waiting);
}
