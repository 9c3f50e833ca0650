// File names as they may be shown on a terminal or in a message on standard
// error: a name can hold any byte but "/" and NUL, escape sequences too,
// which would retitle the terminal, change its colours or worse. Shown, its
// control characters are escaped as `ls -b` and C write them (\e, \a, \n,
// \x7f, ...), a backslash is doubled, and bytes that are no UTF-8 character
// (or a C1 control character) are written as \xHH; every other character
// stays as it is.
#pragma once
#include <cstddef>

// The longest name shown whole; a longer one is cut and ends in "...".
constexpr size_t SHOWN_NAME_MAX = 4096;

// Writes the shown form of `name` into `out`, which holds `size` bytes
// (always 0-terminated), and returns `out`.
const char* shown_name(const char* name, char* out, size_t size);

// A name's shown form, for one message: `ShownName shown(name);` then
// shown.text in the format's arguments.
struct ShownName {
  char text[4 * SHOWN_NAME_MAX + 4];
  explicit ShownName(const char* name) { shown_name(name, text, sizeof text); }
};
