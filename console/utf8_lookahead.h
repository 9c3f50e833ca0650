// A stream's bytes read one UTF-8 character ahead: the bytes of the
// character at the front are at hand, decoded, before the reader decides how
// many of them to take.
#pragma once
#include <cstdio>
#include <cstring>

#include "console/utf8.h"

struct Utf8Lookahead {
  std::FILE* in;
  uint8_t bytes[4] = {};
  size_t count = 0;  // bytes read ahead and not yet taken

  // The character at the front, the bytes ahead filled up first; len 0 with
  // bytes left means the stream ended inside a character.
  Utf8Char peek() {
    while (count < sizeof bytes) {
      const int b = std::getc(in);
      if (b == EOF) break;
      bytes[count++] = static_cast<uint8_t>(b);
    }
    return utf8_decode(bytes, count);
  }
  // Takes `n` of the bytes ahead (at most count).
  void take(size_t n) {
    count -= n;
    std::memmove(bytes, bytes + n, count);
  }
};
