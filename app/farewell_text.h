// The farewell banner as text for the terminal once the program has given
// it back: the console's rows above the cursor, each without its trailing
// blanks, as UTF-8 glyphs or ASCII stand-ins.
#pragma once
#include <cstddef>

// The largest text farewell_text makes.
constexpr size_t FAREWELL_TEXT_MAX = 25 * (80 * 3 + 2);

// The banner's text into `out` (FAREWELL_TEXT_MAX bytes), each row ended by
// a line feed, or by CR LF with `crlf` (for a terminal that does not turn
// line feeds into new lines itself); returns its length.
size_t farewell_text(char* out, bool utf8, bool crlf);
