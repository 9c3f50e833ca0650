// The escaped form of a name for messages: one pass over its bytes.
#include "system/shown_name.h"

#include <cstdint>
#include <cstring>

#include "console/utf8.h"

namespace {
// The C escapes of the control characters that have a letter.
// clang-format off
constexpr struct { uint8_t byte; char letter; } LETTERS[] = {
    {0x07, 'a'}, {0x08, 'b'}, {0x09, 't'}, {0x0A, 'n'}, {0x0B, 'v'}, {0x0C, 'f'}, {0x0D, 'r'}, {0x1B, 'e'},
};
// clang-format on
constexpr char HEX[] = "0123456789abcdef";
constexpr char32_t FIRST_AFTER_C1 = 0xA0;
}  // namespace

const char* shown_name(const char* name, char* out, size_t size) {
  if (size == 0) return out;
  const auto* p = reinterpret_cast<const uint8_t*>(name);
  const size_t len = std::strlen(name);
  size_t n = 0;
  // Each byte gives at most four, so a piece always fits with room for "...".
  for (size_t i = 0; i < len;) {
    if (n + 8 > size) {
      for (const char* dots = "..."; *dots != '\0' && n + 1 < size; ++dots) out[n++] = *dots;
      break;
    }
    const uint8_t b = p[i];
    char letter = 0;
    for (const auto& l : LETTERS)
      if (l.byte == b) letter = l.letter;
    if (letter != 0 || b == '\\') {
      out[n++] = '\\';
      out[n++] = letter != 0 ? letter : '\\';
      ++i;
      continue;
    }
    if (b >= 0x20 && b < 0x7F) {
      out[n++] = static_cast<char>(b);
      ++i;
      continue;
    }
    if (b >= 0x80) {
      const Utf8Char c = utf8_decode(p + i, len - i);
      if (c.len > 1 && c.cp >= FIRST_AFTER_C1) {
        std::memcpy(out + n, p + i, static_cast<size_t>(c.len));
        n += static_cast<size_t>(c.len);
        i += static_cast<size_t>(c.len);
        continue;
      }
    }
    out[n++] = '\\';
    out[n++] = 'x';
    out[n++] = HEX[b >> 4];
    out[n++] = HEX[b & 15];
    ++i;
  }
  out[n] = '\0';
  return out;
}

void print_shown(std::FILE* out, const char* format, const char* name) {
  const ShownName shown(name);
  std::fprintf(out, format, shown.text);
}
