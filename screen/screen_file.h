// The screen text file: one code page 437 line per row, CR LF line ends.
#pragma once

constexpr int FILE_OK = 0;
constexpr int FILE_OPEN_ERROR = 1;  // did not open (missing, no access, a directory)
constexpr int FILE_IO_ERROR = 2;    // a read or write failed

// Replaces the screen with the file's contents. 0 loaded (cursor (0,0), step
// (1,0)); 1 did not open, screen untouched; 2 read error, screen reset.
int load_screen_file(const char* name);

// Writes the visible rows. 0 written; 1 did not open, nothing written;
// 2 a write or the close failed, the file left as far as it got.
int write_screen_file(const char* name);
