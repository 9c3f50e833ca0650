// The one UTF-8 decoder: terminal input, text files and the glyph literals of
// the source all read their characters through it.
#pragma once
#include <cstddef>
#include <cstdint>

// One character at the start of a byte run. `len` > 0: a well-formed
// character of that many bytes, its code point in `cp`. `len` == 0: the run
// ends inside a character that may still be completed. `len` < 0: the first
// -len bytes are no character (a stray byte, a sequence broken off by a byte
// that cannot continue it, an overlong form, a surrogate or a code point past
// U+10FFFF) and are skipped whole.
struct Utf8Char {
  int len;
  char32_t cp;
};

constexpr Utf8Char utf8_decode(const uint8_t* p, size_t n) {
  if (n == 0) return {0, 0};
  const uint8_t lead = p[0];
  if (lead < 0x80) return {1, lead};
  int need;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    cp = lead & 0x07u;
  } else {
    return {-1, 0};  // a continuation byte or a byte that never begins a character
  }
  for (int i = 1; i < need; ++i) {
    if (static_cast<size_t>(i) >= n) return {0, 0};
    if ((p[i] & 0xC0) != 0x80) return {-i, 0};
    cp = (cp << 6) | (p[i] & 0x3Fu);
  }
  constexpr char32_t LEAST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < LEAST[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-need, 0};
  return {need, cp};
}
