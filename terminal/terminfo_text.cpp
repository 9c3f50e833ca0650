// Terminfo strings without curses: padding taken out, plain moves expanded.
#include "terminal/terminfo_text.h"

#include <charconv>
#include <cstring>

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the delay at s ("$<5>", "$<2.5*/>"), or 0 where s
// does not start one.
size_t padding_at(const char* s) {
  if (s[0] != '$' || s[1] != '<') return 0;
  size_t i = 2;
  bool number = false;
  while (is_digit(s[i])) {
    ++i;
    number = true;
  }
  if (s[i] == '.') {
    ++i;
    if (is_digit(s[i])) {
      ++i;
      number = true;
    }
  }
  while (s[i] == '*' || s[i] == '/') ++i;
  return number && s[i] == '>' ? i + 1 : 0;
}

// How many characters the decimal form of v takes.
size_t decimal_length(long long v) {
  size_t n = v < 0 ? 2 : 1;
  for (unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
       u >= 10; u /= 10)
    ++n;
  return n;
}

// Appends s to the text of place `at`; false when it does not fit.
bool add_text(PlainParam& p, int at, const char* s, size_t n) {
  if (p.text_len[at] + n > PlainParam::TEXT_MAX) return false;
  std::memcpy(p.text[at] + p.text_len[at], s, n);
  p.text_len[at] = static_cast<uint8_t>(p.text_len[at] + n);
  return true;
}
}  // namespace

bool terminfo_has_padding(const char* s) {
  for (const char* d = s ? std::strstr(s, "$<") : nullptr; d; d = std::strstr(d + 1, "$<"))
    if (padding_at(d) > 0) return true;
  return false;
}

void terminfo_strip_padding(const char* s, char* out, size_t size) {
  if (size == 0) return;
  size_t n = 0;
  while (*s && n + 1 < size) {
    if (const size_t skip = padding_at(s)) {
      s += skip;
      continue;
    }
    out[n++] = *s++;
  }
  out[n] = '\0';
}

PlainParam plain_param(const char* cap) {
  PlainParam p;
  if (!cap) return p;
  bool seen[2] = {false, false};
  for (const char* s = cap; *s;) {
    if (*s != '%') {
      if (!add_text(p, p.places, s, 1)) return p;
      ++s;
    } else if (s[1] == '%') {
      if (!add_text(p, p.places, "%", 1)) return p;
      s += 2;
    } else if (s[1] == 'i' && p.places == 0 && !p.one_based) {
      // Counted from one only when no parameter has been printed yet: later,
      // the interpreter's order of pushing and adding would matter.
      p.one_based = true;
      s += 2;
    } else if (s[1] == 'p' && (s[2] == '1' || s[2] == '2') && s[3] == '%' && s[4] == 'd' && p.places < 2) {
      const int which = s[2] - '1';
      if (seen[which]) return p;
      seen[which] = true;
      p.parameter[p.places++] = static_cast<uint8_t>(which);
      s += 5;
    } else {
      return p;  // another operator: not plain
    }
  }
  p.ok = true;
  return p;
}

size_t plain_param_expand(const PlainParam& p, int a, int b, char* out) {
  const long long add = p.one_based ? 1 : 0;
  const long long values[2] = {a + add, b + add};
  size_t n = 0;
  for (int at = 0; at <= p.places; ++at) {
    std::memcpy(out + n, p.text[at], p.text_len[at]);
    n += p.text_len[at];
    if (at < p.places)
      n = static_cast<size_t>(std::to_chars(out + n, out + PLAIN_PARAM_MAX, values[p.parameter[at]]).ptr - out);
  }
  return n;
}

size_t plain_param_length(const PlainParam& p, int a, int b) {
  const long long add = p.one_based ? 1 : 0;
  const long long values[2] = {a + add, b + add};
  size_t n = p.text_len[0] + p.text_len[1] + p.text_len[2];
  for (int at = 0; at < p.places; ++at) n += decimal_length(values[p.parameter[at]]);
  return n;
}
