// The keyboard: two fixed rings of keys (typed ahead and deferred) filled by
// the backend, and key_get / key_waiting over them, which hand an extended key
// out as 0 and then its scan code, as the keyboard BIOS delivers it.
#include "console/key_queue.h"

#include "console/backend.h"
#include "console/console.h"

namespace {
constexpr int CAPACITY = 4096;  // a power of two

struct Ring {
  uint16_t keys[CAPACITY];
  unsigned head = 0, tail = 0;  // free-running; size = tail - head
  bool empty() const { return head == tail; }
  void push(uint16_t key) {
    if (tail - head == CAPACITY) return;  // full: the key is dropped, as a full keyboard buffer does
    keys[tail++ % CAPACITY] = key;
  }
  uint16_t pop() { return keys[head++ % CAPACITY]; }
};

Ring typed;
Ring deferred;
int pending_scan = -1;  // second byte of an extended key already half delivered

int deliver(uint16_t key) {
  if (key > 0xFF) {
    pending_scan = key >> 8;
    return 0;
  }
  return key;
}
}  // namespace

void key_queue_push_typed(uint16_t key) { typed.push(key); }
void key_queue_push_deferred(uint16_t key) { deferred.push(key); }
bool key_queue_has_typed() { return !typed.empty(); }
bool key_queue_has_deferred() { return !deferred.empty(); }

void key_queue_reset() {
  typed.head = typed.tail = deferred.head = deferred.tail = 0;
  pending_scan = -1;
}

int key_get() {
  if (pending_scan >= 0) {
    int scan = pending_scan;
    pending_scan = -1;
    return scan;
  }
  for (;;) {
    if (key_queue_has_typed()) return deliver(typed.pop());
    // The program waits: bring the picture up to date, then take the next key
    // that comes after the wait.
    backend_current()->present();
    if (!key_queue_has_deferred()) backend_current()->fill_keys(true);
    if (key_queue_has_typed()) return deliver(typed.pop());
    if (key_queue_has_deferred()) return deliver(deferred.pop());
  }
}

bool key_waiting() {
  if (pending_scan >= 0) return true;
  if (!key_queue_has_typed()) backend_current()->fill_keys(false);
  return key_queue_has_typed();
}
