// The name conversions, built on the one UTF-8 decoder and the code page 437
// glyph table. Both directions pass printable ASCII through unchanged and
// give every other character its glyph, so a name survives the round trip.
#include "system/file_names.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/cp437.h"
#include "console/utf8.h"
#include "system/locale.h"
#include "system/os_services.h"

namespace {
constexpr int MAX_NAME_CHARS = NAME_BUFFER - 1;

bool printable_ascii(uint8_t b) { return b >= 0x20 && b < 0x7F; }
}  // namespace

void name_to_system(const char* name, char* out) {
  const auto* p = reinterpret_cast<const uint8_t*>(name);
  const bool utf8 = locale_is_utf8();
  size_t n = 0;
  for (int i = 0; i < MAX_NAME_CHARS && p[i] != 0; ++i) {
    if (!utf8 || printable_ascii(p[i]))
      out[n++] = static_cast<char>(p[i]);
    else
      n += static_cast<size_t>(cp437_to_utf8(p[i], out + n));
  }
  out[n] = '\0';
}

bool typed_name_to_path(const char* name, char* out, size_t size) {
  static char converted[NAME_PATH_BUFFER];
  name_to_system(name, converted);
  const bool home_first = converted[0] == '~' && (converted[1] == '\0' || converted[1] == '/');
  const char* home = home_first ? os_home_dir() : nullptr;
  if (home == nullptr) return copy_fitting(converted, out, size);
  const int n = std::snprintf(out, size, "%s%s", home, converted + 1);
  if (n >= 0 && static_cast<size_t>(n) < size) return true;
  out[0] = '\0';
  return false;
}

bool name_from_system(const char* path, char* out) {
  if (!locale_is_utf8()) return copy_fitting(path, out, NAME_BUFFER);
  const auto* p = reinterpret_cast<const uint8_t*>(path);
  size_t left = std::strlen(path);
  int n = 0;
  while (left > 0) {
    const Utf8Char c = utf8_decode(p, left);
    int byte = -1;
    if (c.len == 1 && printable_ascii(p[0]))
      byte = p[0];
    else if (c.len > 1)
      byte = cp437_from_unicode(c.cp);
    // An ASCII control character has no text here: its byte would go back
    // to the file system as its glyph, a different name.
    if (byte < 0 || n == MAX_NAME_CHARS) {
      out[0] = '\0';
      return false;
    }
    out[n++] = static_cast<char>(byte);
    p += c.len;
    left -= static_cast<size_t>(c.len);
  }
  out[n] = '\0';
  return true;
}
