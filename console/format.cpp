/*
 * Walks the format once, passing each piece to `put` as it is reached; digits and single
 * characters sit in locals, so `put` must use or copy them before it returns.
 */
#include "console/format.h"

#include <cstring>

void format_to(void (*put)(const char* text, int n), const char* format, va_list args) {
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      const char* end = std::strchr(p, '%');
      const int n = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
      put(p, n);
      p += n;
      continue;
    }
    switch (*++p) {
      case 'd': {
        int value = va_arg(args, int);
        // The longest int, -2147483648, takes 11 characters; no terminator is stored.
        char digits[12];
        int n = sizeof digits;
        // Work in the negative range so that INT_MIN prints too.
        int v = value < 0 ? value : -value;
        // The remainder of a negative v is zero or negative: -42 % 10 is -2, giving '2'. Testing
        // last lets 0 print one digit.
        do {
          digits[--n] = static_cast<char>('0' - v % 10);
          v /= 10;
        } while (v != 0);
        if (value < 0) digits[--n] = '-';
        put(digits + n, static_cast<int>(sizeof digits) - n);
        break;
      }
      case 's': {
        const char* s = va_arg(args, const char*);
        if (s == nullptr) s = "(null)";
        put(s, static_cast<int>(std::strlen(s)));
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(args, int) & 0xFF);
        put(&c, 1);
        break;
      }
      case '%': put("%", 1); break;
      case '\0': return;  // a lone % at the end prints nothing
      // An unknown letter is shown with its percent sign, "%x" as "%x", and takes no argument.
      default: put(p - 1, 2); break;
    }
    ++p;
  }
}
