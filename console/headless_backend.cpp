// The headless backend: keys from a script, nothing shown; tests read the
// console record directly.
#include "console/headless_backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/backend.h"
#include "console/idle.h"
#include "console/key_codes.h"
#include "console/key_queue.h"

// Escape leaves a line entry, F10 asks to quit, Y confirms, N declines saving.
const uint16_t headless_wind_down[4] = {KC_ESCAPE, KC_F10, 'Y', 'N'};

namespace {
// What the backend counts and keeps for the tests, afresh with each install.
struct Headless {
  int exhausted;          // waits that found the script used up
  int presents;           // pictures presented
  void (*on_wait)();      // the test's hook at a wait, or nullptr
  std::string clipboard;  // the text last handed to the clipboard
};
Headless state;

constexpr int EXHAUSTED_LIMIT = 100000;

void present() { ++state.presents; }

void fill_keys(bool wait) {
  if (!wait) return;
  // The script's keys come at once: each wait starts, and ends, here.
  idle_run(nullptr);
  if (state.on_wait) state.on_wait();
  if (key_queue_has_deferred()) return;
  if (state.exhausted >= EXHAUSTED_LIMIT) {
    std::fprintf(stderr, "headless backend: the program kept waiting for keys after its script ended\n");
    std::abort();
  }
  key_queue_push_deferred(headless_wind_down[state.exhausted++ % 4]);
}

void nothing() {}

void set_clipboard(const char* utf8, size_t len) { state.clipboard.assign(utf8, len); }

const Backend headless = {present, fill_keys, nothing, nothing, nothing, set_clipboard};
}  // namespace

void headless_install() {
  key_queue_reset();
  state = Headless{};
  backend_install(&headless);
}

void headless_type_ahead(std::initializer_list<uint16_t> keys) {
  for (uint16_t k : keys) key_queue_push_typed(k);
}

void headless_keys(std::initializer_list<uint16_t> keys) {
  for (uint16_t k : keys) key_queue_push_deferred(k);
}

void headless_text(std::string_view text) {
  for (char c : text) key_queue_push_deferred(static_cast<uint8_t>(c));
}

void headless_paste(std::string_view text) {
  KeySource source = KeySource::paste_start;
  for (char c : text) {
    key_queue_push_deferred(static_cast<uint8_t>(c), source);
    source = KeySource::paste;
  }
}

namespace {
MouseEvent mouse_record(MouseButton button, MouseAction action, int col, int row, uint8_t mods, uint8_t clicks) {
  MouseEvent ev;
  ev.button = button;
  ev.action = action;
  ev.mods = mods;
  ev.col = static_cast<uint8_t>(col);
  ev.row = static_cast<uint8_t>(row);
  ev.clicks = clicks;
  return ev;
}
}  // namespace

void headless_mouse(MouseButton button, MouseAction action, int col, int row, uint8_t mods, uint8_t clicks) {
  key_queue_push_deferred_mouse(mouse_record(button, action, col, row, mods, clicks));
}

void headless_mouse_ahead(MouseButton button, MouseAction action, int col, int row, uint8_t mods, uint8_t clicks) {
  key_queue_push_mouse(mouse_record(button, action, col, row, mods, clicks));
}

int headless_exhausted() { return state.exhausted; }
int headless_presents() { return state.presents; }

void headless_on_wait(void (*check)()) { state.on_wait = check; }

const std::string& headless_clipboard() { return state.clipboard; }
