// The SAUCE record that DOS-era art tools put at the end of a file: 128
// bytes starting "SAUCE00", after an optional comment block ("COMNT" and 64
// bytes a line) and, usually, a SUB. None of it is text; for a character
// screen it gives the screen's width.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t SAUCE_RECORD_BYTES = 128;
constexpr size_t SAUCE_COMMENT_LINE_BYTES = 64;
// The most bytes a record and its comment block take at the end of a file.
constexpr size_t SAUCE_TAIL_MAX = SAUCE_RECORD_BYTES + 5 + 255 * SAUCE_COMMENT_LINE_BYTES;

struct Sauce {
  bool found = false;
  size_t length = 0;  // bytes at the file's end that are the record and its comment block
  int width = 0;      // the columns it gives a character screen (ASCII, ANSI ...); 0 when it gives none
};

// Looks for a SAUCE record at the end of `tail`, the last `len` bytes of a file.
Sauce sauce_find(const uint8_t* tail, size_t len);
