// Code page 437 and UTF-8 forms of a screen text file, so that an external
// editor in a UTF-8 terminal sees the screen's glyphs and not raw bytes. Both
// conversions rewrite the file under its own name, whole or not at all. Line
// ends (bytes 0Ah and 0Dh) stay as they are in both directions.
#pragma once

// The largest file cp437_file_to_utf8 converts; a written screen is at most
// 22 rows of 78 characters and CR LF, 1760 bytes.
constexpr int TRANSCODE_CP437_LIMIT = 4096;

// Replaces every byte but 0Ah, 0Dh and 00h by the UTF-8 form of its glyph.
// Returns 0 when converted, 1 when the file did not open, 2 when it is larger
// than TRANSCODE_CP437_LIMIT or a read or write failed.
int cp437_file_to_utf8(const char* name);

// Replaces every UTF-8 character by its code page 437 byte, or by '?' when it
// has none; ASCII bytes stay as they are and a byte order mark at the start is
// dropped. A file whose start (UTF8_SCAN_LIMIT bytes, far more than the
// screen file reader takes) is not valid UTF-8 throughout is taken to be code
// page 437 already and stays unchanged, so an editor that saves code page
// 437 still works; a longer file keeps only that start. Returns 0 when done,
// 1 when the file did not open, 2 when a read or write failed.
int utf8_file_to_cp437(const char* name);
