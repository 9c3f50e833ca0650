// The start-up check of how wide the terminal draws a box glyph: terminals
// set to draw East Asian "ambiguous" characters two cells wide break every
// frame. One glyph is written on the second row and the terminal is asked
// where its cursor stands (the cursor position report, ESC [ 6 n, answered as
// ESC [ row ; col R). The reader of the answer is pure, for tests.
#pragma once
#include <cstdint>

enum class GlyphWidth : uint8_t { unknown, narrow, wide };

// The probe's bytes: cursor to row 2, column 1, one box glyph in UTF-8 and the
// position request.
extern const char WIDTH_PROBE_REQUEST[];

// Reads a cursor position report for the probe at the start of buf[0..len):
// narrow when the cursor stands in column 2, wide in column 3 or beyond.
// *used is the report's length; unknown (with *used 0) when buf does not
// begin with a complete report for row 2.
GlyphWidth width_probe_read(const uint8_t* buf, int len, int* used);
