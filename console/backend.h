// The seam between the emulated console and what shows it: the real
// terminal or the headless one the tests drive. A small table of procedures.
#pragma once
#include <cstddef>

// The longest clipboard text a backend takes; longer text is cut there.
constexpr size_t CLIPBOARD_TEXT_MAX = 6144;

struct Backend {
  // Shows the console's cells, cursor and cursor shape; sends only what changed.
  void (*present)();
  // Moves input into the key queue. With wait, blocks until at least one key
  // is queued (typed or deferred); without, takes only what is already there.
  void (*fill_keys)(bool wait);
  // Sounds the bell.
  void (*beep)();
  // Hands the terminal to another program (external editor) and takes it back.
  void (*suspend)();
  void (*resume)();
  // Hands UTF-8 text to the system clipboard (the terminal's OSC 52);
  // terminals without one ignore it.
  void (*set_clipboard)(const char* utf8, size_t len);
};

void backend_install(const Backend* backend);

// The backend installed: the null one until another is.
struct InstalledBackend {
  const Backend* backend;
};
extern InstalledBackend installed_backend;
inline const Backend* backend_current() { return installed_backend.backend; }
