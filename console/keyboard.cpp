// key_get and key_waiting over the key queue: an extended key comes out as 0
// and then its scan code, as the keyboard BIOS delivers it.
#include "console/backend.h"
#include "console/console.h"
#include "console/key_queue.h"

uint16_t key_queue_pop_typed();
uint16_t key_queue_pop_deferred();

namespace {
int pending_scan = -1;  // second byte of an extended key already half delivered

int deliver(uint16_t key) {
  if (key > 0xFF) {
    pending_scan = key >> 8;
    return 0;
  }
  return key;
}
}  // namespace

int key_get() {
  if (pending_scan >= 0) {
    int scan = pending_scan;
    pending_scan = -1;
    return scan;
  }
  for (;;) {
    if (key_queue_has_typed()) return deliver(key_queue_pop_typed());
    // The program waits: bring the picture up to date, then take the next key
    // that comes after the wait.
    backend_current()->present();
    if (!key_queue_has_deferred()) backend_current()->fill_keys(true);
    if (key_queue_has_typed()) return deliver(key_queue_pop_typed());
    if (key_queue_has_deferred()) return deliver(key_queue_pop_deferred());
  }
}

bool key_waiting() {
  if (pending_scan >= 0) return true;
  if (!key_queue_has_typed()) backend_current()->fill_keys(false);
  return key_queue_has_typed();
}

// Forgets a half-delivered extended key; for resets between tests and runs.
void keyboard_reset() { pending_scan = -1; }
