#include "console/format.h"

void format_to(void (*put)(int ch), const char* format, va_list args) {
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      put(static_cast<unsigned char>(*p));
      continue;
    }
    switch (*++p) {
      case 'd': {
        int value = va_arg(args, int);
        char digits[12];
        int n = 0;
        // Work in the negative range so that INT_MIN prints too.
        int v = value < 0 ? value : -value;
        do {
          digits[n++] = static_cast<char>('0' - v % 10);
          v /= 10;
        } while (v != 0);
        if (value < 0) put('-');
        while (n > 0) put(digits[--n]);
        break;
      }
      case 's': {
        const char* s = va_arg(args, const char*);
        if (s == nullptr) s = "(null)";
        for (; *s; ++s) put(static_cast<unsigned char>(*s));
        break;
      }
      case 'c': put(va_arg(args, int) & 0xFF); break;
      case '%': put('%'); break;
      case '\0': return;  // a lone % at the end prints nothing
      default:
        put('%');
        put(static_cast<unsigned char>(*p));
        break;
    }
  }
}
