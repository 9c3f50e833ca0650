// The screen text file: one code page 437 line per row, CR LF line ends.
// A file kept as UTF-8 is read and written in that form as well.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int FILE_OK = 0;
constexpr int FILE_OPEN_ERROR = 1;  // did not open (missing, no access, a directory, a FIFO, a socket)
constexpr int FILE_IO_ERROR = 2;    // a read or write failed

// How a screen file stores its characters.
constexpr int16_t ENCODING_CP437 = 0;     // one byte each, as the screen holds them
constexpr int16_t ENCODING_UTF8 = 1;      // each byte's glyph in UTF-8; line ends stay CR LF
constexpr int16_t ENCODING_UTF8_BOM = 2;  // the same after a byte order mark (EF BB BF)

// The most bytes a screen file holds as written: the mark, then 22 rows of
// 78 glyphs of up to 3 bytes each, and their CR LF.
constexpr size_t SCREEN_FILE_BYTES_MAX = 3 + 22 * (78 * 3 + 2);

// How the reader takes a file's bytes.
enum class ReadAs {
  detect,  // UTF-8 when its start is UTF-8 throughout, every character has a
           // code page 437 form, and it starts with a byte order mark or
           // holds a character at U+2000 or above (screen/utf8_scan.h)
  cp437,   // byte for byte, for files the program itself wrote as code page 437
};

// Replaces the screen with the file's contents. 0 loaded (cursor (0,0), step
// (1,0)); 1 did not open, screen untouched; 2 read error, screen reset.
// After a load, *came_as (when given) tells how the file was read; a byte
// order mark is no part of the design (ENCODING_UTF8_BOM). A FIFO or
// a socket counts as a file that does not open, so the call never waits for
// a writer; only regular files are looked at for UTF-8, every other file
// (a character device) is read byte for byte.
// The command-line converters, which never hold the terminal, pass
// `streams` true: a FIFO or a socket (`--export <(...)`) is then read like a
// character device, waiting for its writer.
int load_screen_file(const char* name, int16_t* came_as = nullptr, ReadAs read_as = ReadAs::detect,
                     bool streams = false);

// The screen read from `len` bytes in memory, byte for byte (no encoding is
// told), by the same rules: 0, as nothing can fail.
int load_screen_bytes(const uint8_t* bytes, size_t len);

// The visible rows as a screen file in `encoding`, into `out`, which holds
// SCREEN_FILE_BYTES_MAX bytes; returns the length. A design written as
// ENCODING_UTF8 that holds no glyph at U+2000 or above (its glyphs all
// letters and signs) would read back as code page 437, so it gets the byte
// order mark as ENCODING_UTF8_BOM does.
size_t screen_file_bytes(int16_t encoding, char* out);

// Writes the visible rows in `encoding`, whole or not at all: under a
// temporary name beside the file, renamed over it (system/atomic_file.h). 0
// written; 1 did not open (a directory, a FIFO or a socket included: the call
// never waits for a reader), nothing written; 2 a write failed, the old file
// untouched.
int write_screen_file(const char* name, int16_t encoding = ENCODING_CP437);
