// The terminal's entry in the browser page, where there is no terminfo
// database: the page's terminal is xterm.js, which is xterm-256color.
#include "terminal/terminfo.h"
#include "terminal/xterm_entry.h"

bool terminfo_load(int, Capabilities* caps) {
  xterm_entry_load(caps);
  return true;
}
