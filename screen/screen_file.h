// The screen text file: one code page 437 line per row, CR LF line ends.
// A file kept as UTF-8 is read and written in that form as well.
#pragma once
#include <cstdint>

constexpr int FILE_OK = 0;
constexpr int FILE_OPEN_ERROR = 1;  // did not open (missing, no access, a directory, a FIFO, a socket)
constexpr int FILE_IO_ERROR = 2;    // a read or write failed

// How a screen file stores its characters.
constexpr int16_t ENCODING_CP437 = 0;  // one byte each, as the screen holds them
constexpr int16_t ENCODING_UTF8 = 1;   // each byte's glyph in UTF-8; line ends stay CR LF

// How the reader takes a file's bytes.
enum class ReadAs {
  detect,  // UTF-8 when the file is UTF-8 throughout, holds a multi-byte
           // character and every character has a code page 437 form
  cp437,   // byte for byte, for files the program itself wrote as code page 437
};

// Replaces the screen with the file's contents. 0 loaded (cursor (0,0), step
// (1,0)); 1 did not open, screen untouched; 2 read error, screen reset.
// After a load, *came_as (when given) tells how the file was read. A FIFO or
// a socket counts as a file that does not open, so the call never waits for
// a writer; only regular files are looked at for UTF-8, every other file
// (a character device) is read byte for byte.
// The command-line converters, which never hold the terminal, pass
// `streams` true: a FIFO or a socket (`--export <(...)`) is then read like a
// character device, waiting for its writer.
int load_screen_file(const char* name, int16_t* came_as = nullptr, ReadAs read_as = ReadAs::detect,
                     bool streams = false);

// Writes the visible rows in `encoding`. 0 written; 1 did not open (a FIFO
// or a socket included: the call never waits for a reader), nothing
// written; 2 a write or the close failed, the file left as far as it got.
int write_screen_file(const char* name, int16_t encoding = ENCODING_CP437);
