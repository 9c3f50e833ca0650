// The one file that includes term.h, whose capability macros (lines,
// columns, clear_screen...) would shadow ordinary names anywhere else.
#include "terminal/terminfo.h"

#include <term.h>

#include <cstring>

#include "terminal/terminfo_text.h"

namespace {
// Copies of the strings that had delays, without them: a few at most, kept
// for the run (the entry is read once).
struct Unpadded {
  char text[4096];
  size_t used;
};
Unpadded unpadded;

const char* without_padding(const char* s) {
  if (!terminfo_has_padding(s)) return s;
  const size_t room = sizeof unpadded.text - unpadded.used;
  if (std::strlen(s) + 1 > room) return s;
  char* copy = unpadded.text + unpadded.used;
  terminfo_strip_padding(s, copy, room);
  unpadded.used += std::strlen(copy) + 1;
  return copy;
}

const char* string_of(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : without_padding(s);
}

// The strings it is given come from the table, their delays already out.
const char* expand(const char* cap, int a, int b) { return cap ? tiparm(cap, a, b) : nullptr; }
}  // namespace

bool terminfo_load(int fd, Capabilities* caps) {
  int error = 0;
  // 0 is setupterm's success, the OK of curses.h, which is not included here.
  if (setupterm(nullptr, fd, &error) != 0) return false;
  unpadded.used = 0;
  *caps = Capabilities{};
  for (size_t i = 0; i < CAP_COUNT; ++i) caps->strings[i] = string_of(cap_name(static_cast<Cap>(i)));
  for (size_t i = 0; i < FLAG_COUNT; ++i) caps->flags[i] = tigetflag(flag_name(static_cast<Flag>(i))) > 0;
  caps->expand = expand;
  return true;
}
