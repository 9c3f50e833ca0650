// A terminfo entry built into the program: xterm-256color, what the browser
// page's terminal (xterm.js) emulates, for where no terminfo database is
// (the page). The strings are as the terminfo reader leaves them, delays
// taken out; a test compares them with the system's entry.
#pragma once
#include "terminal/capabilities.h"

// Fills *caps with the built-in xterm-256color entry: each string, each flag,
// and an interpreter for its parametrised strings, all of the plain shape.
void xterm_entry_load(Capabilities* caps);
