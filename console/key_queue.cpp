// Two fixed rings of keys: typed ahead and deferred.
#include "console/key_queue.h"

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
}  // namespace

void key_queue_push_typed(uint16_t key) { typed.push(key); }
void key_queue_push_deferred(uint16_t key) { deferred.push(key); }
bool key_queue_has_typed() { return !typed.empty(); }
bool key_queue_has_deferred() { return !deferred.empty(); }
void keyboard_reset();

void key_queue_reset() {
  typed.head = typed.tail = deferred.head = deferred.tail = 0;
  keyboard_reset();
}

// Used by the keyboard: the next key, typed ones first.
uint16_t key_queue_pop_typed() { return typed.pop(); }
uint16_t key_queue_pop_deferred() { return deferred.pop(); }
