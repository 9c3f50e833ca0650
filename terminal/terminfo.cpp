// The one file that includes term.h, whose capability macros (lines,
// columns, clear_screen...) would shadow ordinary names anywhere else.
#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>

bool terminfo_load(int fd) {
  int error = 0;
  return setupterm(nullptr, fd, &error) == OK;
}

const char* terminfo_string(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

bool terminfo_flag(const char* name) { return tigetflag(name) > 0; }

const char* terminfo_expand(const char* cap, int a, int b) { return cap ? tiparm(cap, a, b) : nullptr; }
