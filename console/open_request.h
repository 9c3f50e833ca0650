// A file the program is asked to open from outside the terminal: the
// browser page's Open button (a file copied in from the user's disk) and
// its offer of an earlier visit's unsaved work. The request comes to the
// editing modes' key reader alone, as the key KC_OPEN_FILE, so it never
// lands in a question, a prompt or a name being typed: it is taken only
// while that reader waits for a command key, and waits outside till then.
#pragma once
#include "console/key_codes.h"

// The key of a request; no keyboard sends it.
constexpr KeyCode KC_OPEN_FILE = 0xF100;

// Whether a request would be taken now: while the editing modes' key
// reader waits for a command key.
struct OpenWindow {
  bool welcome = false;
};
inline OpenWindow open_window;

// The editing modes' key reader starts (true) or ends (false) its wait
// for a command key.
inline void open_request_window(bool waiting) { open_window.welcome = waiting; }
inline bool open_request_welcome() { return open_window.welcome; }
// Queues KC_OPEN_FILE for the file `name` (in the system's encoding) when
// a request would be taken now; false, with nothing queued, otherwise or
// when the name does not fit.
bool open_request_put(const char* name);
// The name the last request gave.
const char* open_request_name();
