// The one file that includes term.h, whose capability macros (lines,
// columns, clear_screen...) would shadow ordinary names anywhere else.
#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstring>
#include <iterator>

#include "terminal/terminfo_text.h"

namespace {
// Copies of the strings that had padding, without it: a few at most, and
// the same copy each time the same string is asked for.
struct Unpadded {
  const char* entry;
  const char* copy;
};
Unpadded unpadded[64];
int unpadded_count = 0;
char unpadded_text[4096];
size_t unpadded_used = 0;

const char* without_padding(const char* s) {
  if (!terminfo_has_padding(s)) return s;
  for (int i = 0; i < unpadded_count; ++i)
    if (unpadded[i].entry == s) return unpadded[i].copy;
  const size_t room = sizeof unpadded_text - unpadded_used;
  if (unpadded_count == static_cast<int>(std::size(unpadded)) || std::strlen(s) + 1 > room) return s;
  char* copy = unpadded_text + unpadded_used;
  terminfo_strip_padding(s, copy, room);
  unpadded_used += std::strlen(copy) + 1;
  unpadded[unpadded_count++] = {s, copy};
  return copy;
}
}  // namespace

bool terminfo_load(int fd) {
  int error = 0;
  return setupterm(nullptr, fd, &error) == OK;
}

const char* terminfo_string(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : without_padding(s);
}

bool terminfo_flag(const char* name) { return tigetflag(name) > 0; }

// The strings it is given come from terminfo_string, their delays already out.
const char* terminfo_expand(const char* cap, int a, int b) { return cap ? tiparm(cap, a, b) : nullptr; }
