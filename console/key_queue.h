// The keys between a backend and key_get. Typed keys are visible to
// key_waiting and are what the key reader discards as type-ahead; deferred keys
// (a paste, a test's scripted keys) are handed over one at a time, only when
// the program waits for a key.
#pragma once
#include <cstdint>

// A key as queued: an ordinary byte b (1 to 255) as b, or an extended key as
// its scan code times 256; 0 stands for the byte 0 typed on its own (Ctrl-@).
void key_queue_push_typed(uint16_t key);
void key_queue_push_deferred(uint16_t key);
bool key_queue_has_typed();
bool key_queue_has_deferred();
// Empties both rings and forgets a half-delivered extended key. The console's
// reset leaves the keys alone: setting the video mode loses no typed key.
void key_queue_reset();
