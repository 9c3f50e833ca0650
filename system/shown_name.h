// File names as they may be shown on a terminal or in a message on standard
// error: a name can hold any byte but "/" and NUL, escape sequences too,
// which would retitle the terminal, change its colours or worse. Shown, its
// control characters are escaped as `ls -b` and C write them (\e, \a, \n,
// \x7f, ...), a backslash is doubled, and bytes that are no UTF-8 character
// (or a C1 control character) are written as \xHH; every other character
// stays as it is.
#pragma once
#include <cstddef>
#include <cstdio>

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

// Writes `format` to `out` with its one %s taken by the shown form of `name`.
// The shown form's 16 KiB are in this function's frame, not the caller's: a
// caller that names a file only when something fails, such as the option
// parser every start runs, then keeps a small frame and touches no more of
// the stack than it needs.
[[gnu::noinline, gnu::format(printf, 2, 0)]] void print_shown(std::FILE* out, const char* format, const char* name);
