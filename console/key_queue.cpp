// The keyboard: two fixed rings of keys (typed ahead and deferred) filled by
// the backend, and key_read over them, which hands out one whole key at a
// time. It neither presents the picture nor splits a key: the mode loops and
// the command screens present before they read.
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
  uint8_t mods, col, row, clicks;
};

// A key and everything kept with it in one slot, so that taking a key in or
// out touches one cache line, not one in each of three arrays.
struct Slot {
  uint16_t key;
  KeySource source;
  StoredMouse mouse;  // a KC_MOUSE key's record; unused for other keys
};

struct Ring {
  unsigned head, tail;  // free-running; size = tail - head
  Slot slots[CAPACITY];
  bool empty() const { return head == tail; }
  // Empties the ring. The slots need no clearing: only those from head to
  // tail are ever read.
  void clear() { head = tail = 0; }
  void push(uint16_t key, KeySource source, const MouseEvent& mouse = {}) {
    if (tail - head == CAPACITY) return;  // full: the key is dropped, as a full keyboard buffer does
    slots[tail++ % CAPACITY] = {
        key, source, {mouse.button, mouse.action, mouse.mods, mouse.col, mouse.row, mouse.clicks}};
  }
  KeySource next_source() const { return slots[head % CAPACITY].source; }
  const Slot& pop() { return slots[head++ % CAPACITY]; }
};

// How far the queue has handed its keys out, and a paste being dropped.
struct Delivery {
  KeySource last_source;   // of the key key_read handed out last
  StoredMouse last_mouse;  // the record of the KC_MOUSE key key_read handed out last
  // A paste being dropped: the terminal hands a long paste over as the program
  // takes it, so its rest may come after the drop, and goes too.
  bool dropping_paste;
  uint64_t delivered;  // keys handed out, for key_queue_delivered
};

// The whole queue. It has no initial values, so it starts zeroed with the
// program and no start-up code touches its 64 KiB; a reset empties the rings
// and assigns the rest (assigning the whole record would build it on the stack).
struct KeyQueue {
  Ring typed;
  Ring deferred;
  Delivery delivery;
};
KeyQueue queue;
Delivery& delivery = queue.delivery;

// The next key of `ring`, whose source (and record, for a mouse report) is now the last one handed out.
uint16_t take(Ring& ring) {
  const Slot& slot = ring.pop();
  delivery.last_source = slot.source;
  if (slot.key == KC_MOUSE) delivery.last_mouse = slot.mouse;
  return slot.key;
}

// The same for a key handed out to the program.
uint16_t deliver(Ring& ring) {
  ++delivery.delivered;
  return take(ring);
}
}  // namespace

void key_queue_push_typed(uint16_t key) { queue.typed.push(key, KeySource::typed); }
void key_queue_push_deferred(uint16_t key, KeySource source) {
  if (source != KeySource::paste) delivery.dropping_paste = false;
  if (delivery.dropping_paste) return;
  queue.deferred.push(key, source);
}

void key_queue_push_mouse(const MouseEvent& mouse) { queue.typed.push(KC_MOUSE, KeySource::typed, mouse); }
void key_queue_push_deferred_mouse(const MouseEvent& mouse) {
  queue.deferred.push(KC_MOUSE, KeySource::scripted, mouse);
}
MouseEvent mouse_event_last() {
  const StoredMouse& m = delivery.last_mouse;
  return {m.button, m.action, m.mods, m.col, m.row, m.clicks};
}

void key_queue_drop_type_ahead() {
  backend_current()->fill_keys(false);
  Ring& typed = queue.typed;
  unsigned kept = typed.head;
  for (unsigned i = typed.head; i != typed.tail; ++i) {
    const Slot& slot = typed.slots[i % CAPACITY];
    if (slot.key == KC_MOUSE) typed.slots[kept++ % CAPACITY] = slot;
  }
  typed.tail = kept;
}
KeySource key_source() { return delivery.last_source; }

bool key_queue_drop_paste() {
  if (!key_was_pasted()) return false;
  Ring& deferred = queue.deferred;
  while (!deferred.empty() && deferred.next_source() == KeySource::paste) take(deferred);
  // With nothing of another source queued behind it, more of the paste may follow.
  delivery.dropping_paste = deferred.empty();
  return true;
}
bool key_queue_has_typed() { return !queue.typed.empty(); }
uint64_t key_queue_delivered() { return delivery.delivered; }
bool key_queue_has_deferred() { return !queue.deferred.empty(); }

void key_queue_reset() {
  queue.typed.clear();
  queue.deferred.clear();
  delivery = Delivery{};
}

uint16_t key_read() {
  for (;;) {
    if (key_queue_has_typed()) return deliver(queue.typed);
    if (!key_queue_has_deferred()) backend_current()->fill_keys(true);
    if (key_queue_has_typed()) return deliver(queue.typed);
    if (key_queue_has_deferred()) return deliver(queue.deferred);
  }
}

bool key_queue_has_typed_mouse() {
  for (unsigned i = queue.typed.head; i != queue.typed.tail; ++i)
    if (queue.typed.slots[i % CAPACITY].key == KC_MOUSE) return true;
  return false;
}

void console_present() { backend_current()->present(); }
