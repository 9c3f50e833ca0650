// The keyboard: two fixed rings of keys (typed ahead and deferred) filled by
// the backend, and key_get / key_waiting over them, which hand an extended key
// out as 0 and then its scan code, as the keyboard BIOS delivers it.
#include "console/key_queue.h"

#include "console/backend.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/mouse_event.h"

namespace {
constexpr int CAPACITY = 4096;  // a power of two

// A mouse record as the rings keep it: with no default values, so that the
// rings start zeroed with the program instead of being filled in at start-up.
struct StoredMouse {
  MouseButton button;
  MouseAction action;
  uint8_t mods, col, row;
};

// A key and everything kept with it in one slot, so that taking a key in or
// out touches one cache line, not one in each of three arrays.
struct Slot {
  uint16_t key;
  KeySource source;
  StoredMouse mouse;  // a KC_MOUSE key's record; unused for other keys
};

struct Ring {
  unsigned head = 0, tail = 0;  // free-running; size = tail - head
  Slot slots[CAPACITY];
  bool empty() const { return head == tail; }
  void push(uint16_t key, KeySource source, const MouseEvent& mouse = {}) {
    if (tail - head == CAPACITY) return;  // full: the key is dropped, as a full keyboard buffer does
    slots[tail++ % CAPACITY] = {key, source, {mouse.button, mouse.action, mouse.mods, mouse.col, mouse.row}};
  }
  KeySource next_source() const { return slots[head % CAPACITY].source; }
  uint16_t pop(KeySource* source);
};

MouseEvent last_mouse;

uint16_t Ring::pop(KeySource* source) {
  const Slot& slot = slots[head++ % CAPACITY];
  *source = slot.source;
  if (slot.key == KC_MOUSE) {
    const StoredMouse& m = slot.mouse;
    last_mouse = {m.button, m.action, m.mods, m.col, m.row};
  }
  return slot.key;
}

Ring typed;
Ring deferred;
int pending_scan = -1;  // second byte of an extended key already half delivered
KeySource last_source = KeySource::typed;
// A paste being dropped: the terminal hands a long paste over as the program
// takes it, so its rest may come after the drop, and goes too.
bool dropping_paste = false;

int deliver(uint16_t key) {
  if (key > 0xFF) {
    pending_scan = key >> 8;
    return 0;
  }
  return key;
}
}  // namespace

void key_queue_push_typed(uint16_t key) { typed.push(key, KeySource::typed); }
void key_queue_push_deferred(uint16_t key, KeySource source) {
  if (source != KeySource::paste) dropping_paste = false;
  if (dropping_paste) return;
  deferred.push(key, source);
}

void key_queue_push_mouse(const MouseEvent& mouse) { typed.push(KC_MOUSE, KeySource::typed, mouse); }
void key_queue_push_deferred_mouse(const MouseEvent& mouse) { deferred.push(KC_MOUSE, KeySource::scripted, mouse); }
MouseEvent mouse_event_last() { return last_mouse; }

void key_queue_drop_type_ahead() {
  pending_scan = -1;
  backend_current()->fill_keys(false);
  unsigned kept = typed.head;
  for (unsigned i = typed.head; i != typed.tail; ++i) {
    const Slot& slot = typed.slots[i % CAPACITY];
    if (slot.key == KC_MOUSE) typed.slots[kept++ % CAPACITY] = slot;
  }
  typed.tail = kept;
}
KeySource key_source() { return last_source; }

bool key_queue_drop_paste() {
  if (!key_was_pasted()) return false;
  while (!deferred.empty() && deferred.next_source() == KeySource::paste) deferred.pop(&last_source);
  // With nothing of another source queued behind it, more of the paste may follow.
  dropping_paste = deferred.empty();
  return true;
}
bool key_queue_has_typed() { return !typed.empty(); }
bool key_queue_has_deferred() { return !deferred.empty(); }

void key_queue_reset() {
  typed.head = typed.tail = deferred.head = deferred.tail = 0;
  pending_scan = -1;
  last_source = KeySource::typed;
  dropping_paste = false;
  last_mouse = MouseEvent{};
}

int key_get() {
  if (pending_scan >= 0) {
    int scan = pending_scan;
    pending_scan = -1;
    return scan;
  }
  for (;;) {
    if (key_queue_has_typed()) return deliver(typed.pop(&last_source));
    // The program waits: bring the picture up to date, then take the next key
    // that comes after the wait.
    backend_current()->present();
    if (!key_queue_has_deferred()) backend_current()->fill_keys(true);
    if (key_queue_has_typed()) return deliver(typed.pop(&last_source));
    if (key_queue_has_deferred()) return deliver(deferred.pop(&last_source));
  }
}

uint16_t key_read() {
  const int k = key_get();
  return static_cast<uint16_t>(k != 0 ? k : key_get() << 8);
}

bool key_waiting() {
  if (pending_scan >= 0) return true;
  if (!key_queue_has_typed()) backend_current()->fill_keys(false);
  return key_queue_has_typed();
}
