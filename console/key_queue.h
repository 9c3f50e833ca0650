// The keys between a backend and key_read. Typed keys are what the key
// reader discards as type-ahead; deferred keys
// (a paste, a test's scripted keys) are handed over one at a time, only when
// the program waits for a key.
#pragma once
#include <cstdint>

struct MouseEvent;

// A key as queued: an ordinary byte b (1 to 255) as b, or an extended key as
// its scan code times 256; 0 stands for the byte 0 typed on its own (Ctrl-@).
void key_queue_push_typed(uint16_t key);

// Where a deferred key came from. A paste's keys are marked so that the
// program can tell a pasted line break from Enter, and a paste from an answer:
// the first key of each paste is paste_start, the others paste.
enum class KeySource : uint8_t { typed, scripted, paste_start, paste };
void key_queue_push_deferred(uint16_t key, KeySource source = KeySource::scripted);

// The source of the key key_read handed out last.
KeySource key_source();
inline bool key_was_pasted() { return key_source() == KeySource::paste_start || key_source() == KeySource::paste; }
// Drops what is left of the paste the last key came from (its deferred keys up
// to the next paste's first key, or to a key of another source), also the
// part of it the terminal has not handed over yet: pasted keys pushed later
// are dropped until a key of another source or a new paste comes. False, and
// nothing dropped, when the last key was not pasted.
bool key_queue_drop_paste();
// A mouse report: a typed KC_MOUSE key with its record (console/mouse_event.h).
// The deferred form is for the tests' scripts.
void key_queue_push_mouse(const MouseEvent& mouse);
void key_queue_push_deferred_mouse(const MouseEvent& mouse);
// The key reader's type-ahead discard: takes in what the backend has, then
// drops every typed key, but keeps the mouse reports in their order. A drag whose reports came in one read draws
// its whole path, and no click is lost to a key typed beside it.
void key_queue_drop_type_ahead();
bool key_queue_has_typed();
// Whether mouse reports wait among the typed keys: read together, a drag's
// reports are all drawn before its picture goes out.
bool key_queue_has_typed_mouse();
// How many keys key_read has handed out since the last reset: what the idle
// work tells a key's coming by.
uint64_t key_queue_delivered();
bool key_queue_has_deferred();
// Empties both rings. The console's reset leaves the keys alone: setting the
// video mode loses no typed key.
void key_queue_reset();
