// The terminal's terminfo entry, read once through ncursesw's terminfo
// functions: the program draws with the entry's strings and keeps no curses
// screen of its own.
#pragma once

// Reads the entry of $TERM for the terminal on `fd`. False when there is no
// such entry (or no terminfo database at all).
bool terminfo_load(int fd);
// The string capability `name`, or nullptr where the entry has none.
const char* terminfo_string(const char* name);
// The boolean capability `name`.
bool terminfo_flag(const char* name);
// Capability `cap` with its parameters a and b filled in, in a buffer that
// the next call reuses; nullptr when it cannot be expanded.
const char* terminfo_expand(const char* cap, int a, int b);
