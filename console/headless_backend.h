// The backend the tests drive: scripted keys in, cells, cursor and shape out.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/mouse_event.h"

// Installs the headless backend and empties its script and the key queue.
void headless_install();

// Keys typed ahead: already waiting when the key reader starts (the key reader drops them as type-ahead).
void headless_type_ahead(std::initializer_list<uint16_t> keys);
// Keys that come after the program waits, one per wait.
void headless_keys(std::initializer_list<uint16_t> keys);
// Each byte of text as a key that comes after the program waits.
void headless_text(std::string_view text);

// A bracketed paste of text, as the terminal delivers one: each byte a pasted
// key (line breaks already as Enter, 0Dh), one per wait.
void headless_paste(std::string_view text);

// A mouse report at console cell (col, row), 1-based, that comes after the
// program waits; the _ahead form is already waiting, typed ahead. clicks 2
// makes a press the second of a double click.
void headless_mouse(MouseButton button, MouseAction action, int col, int row, uint8_t mods = 0, uint8_t clicks = 1);
void headless_mouse_ahead(MouseButton button, MouseAction action, int col, int row, uint8_t mods = 0,
                          uint8_t clicks = 1);

// How many times the script ran dry while the program waited. The backend then
// answers Escape, F10, Y, N in turn so that any dialog and the program end.
int headless_exhausted();
// Those answers, in turn, for a test backend that winds the program down alike.
extern const uint16_t headless_wind_down[4];
// How many times the picture was presented.
int headless_presents();

// Calls `check` each time the program waits for a key and no scripted key is
// left, before the backend falls back to its winding-down answers: a test can
// inspect the records there and push the next key itself
// (key_queue_push_deferred), one per wait, to feed an endless stream without
// holding it in memory. nullptr removes it; headless_install removes it too.
void headless_on_wait(void (*check)());

// The text last handed to the clipboard (empty until then).
const std::string& headless_clipboard();
