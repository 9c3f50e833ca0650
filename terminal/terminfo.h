// The terminal's terminfo entry, read once through the terminfo library
// (libtinfo): the program draws with the entry's strings and keeps no curses
// screen of its own.
#pragma once
#include "terminal/capabilities.h"

// Reads the entry of $TERM for the terminal on `fd` into *caps: every
// capability of the table, the strings without their delays, and the
// entry's interpreter for parametrised strings. False when there is no such
// entry (or no terminfo database at all).
bool terminfo_load(int fd, Capabilities* caps);
