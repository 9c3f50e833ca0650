// The first look at a text, a byte at a time with a character's bytes
// carried over between pieces; the last bytes kept for the SAUCE record,
// which can only be told at the end.
#include "app/import_scan.h"

#include <algorithm>
#include <cstring>

#include "console/utf8.h"

namespace {
constexpr uint8_t SUB = 0x1A, ESC = 0x1B;

// Keeps the last SAUCE_TAIL_MAX bytes looked at.
void keep_tail(TextScan* s, const uint8_t* bytes, size_t len) {
  if (len >= SAUCE_TAIL_MAX) {
    std::memcpy(s->tail, bytes + len - SAUCE_TAIL_MAX, SAUCE_TAIL_MAX);
    s->tail_len = SAUCE_TAIL_MAX;
    return;
  }
  const size_t keep = std::min(s->tail_len, SAUCE_TAIL_MAX - len);
  std::memmove(s->tail, s->tail + s->tail_len - keep, keep);
  std::memcpy(s->tail + keep, bytes, len);
  s->tail_len = keep + len;
}

// One more byte for the UTF-8 check, which ends at the first byte that is none.
void utf8_byte(TextScan* s, uint8_t b, int64_t at) {
  if (s->carry_len == 0) {
    if (b < 0x80) return;
    s->carry_at = at;
  }
  s->carry[s->carry_len++] = b;
  const Utf8Char c = utf8_decode(s->carry, static_cast<size_t>(s->carry_len));
  if (c.len == 0) return;
  s->carry_len = 0;
  if (c.len < 0) {
    s->first_invalid = s->carry_at;
    return;
  }
  if (c.cp == 0xFEFF && s->carry_at == 0) {
    s->bom = true;
    return;
  }
  if (s->first_beyond_ascii < 0) s->first_beyond_ascii = s->carry_at;
  ++s->beyond_ascii_before_invalid;
}
}  // namespace

void text_scan_feed(TextScan* s, const uint8_t* bytes, size_t len) {
  keep_tail(s, bytes, len);
  for (size_t i = 0; i < len; ++i) {
    const uint8_t b = bytes[i];
    const int64_t at = s->length++;
    if (s->first_sub < 0) {
      if (b == SUB) s->first_sub = at;
      // An ESC and a byte that can follow it in a sequence.
      if (s->after_esc && b >= 0x20 && b <= 0x7E && s->first_escape < 0) s->first_escape = at - 1;
      s->after_esc = b == ESC;
    }
    if (s->first_invalid < 0) utf8_byte(s, b, at);
  }
}

TextTraits text_scan_finish(const TextScan& s, bool cut_off) {
  TextTraits t;
  t.bom = s.bom;
  t.start = s.bom ? 3 : 0;
  t.end = s.length;
  if (!cut_off) t.sauce = sauce_find(s.tail, s.tail_len);
  const int64_t sauce_at = s.length - static_cast<int64_t>(t.sauce.length);
  if (t.sauce.found) t.end = sauce_at;
  if (s.first_sub >= 0 && s.first_sub < t.end) {
    t.sub_at = s.first_sub;
    t.after_sub = t.end - s.first_sub - 1;
    t.end = s.first_sub;
  }
  t.end = std::max(t.end, t.start);
  t.first_invalid = s.first_invalid;
  // A character the end of the bytes cut off is no UTF-8; one the limit cut off may still be.
  if (t.first_invalid < 0 && s.carry_len > 0 && !cut_off) t.first_invalid = s.carry_at;
  t.valid_utf8 = t.first_invalid < 0 || t.first_invalid >= t.end;
  t.beyond_ascii = s.first_beyond_ascii >= 0 && s.first_beyond_ascii < t.end;
  t.escape = s.first_escape >= 0 && s.first_escape < t.end;
  t.beyond_ascii_before_invalid = s.beyond_ascii_before_invalid;
  return t;
}

PageEncoding text_encoding(const TextTraits& t) {
  if (t.bom) return PageEncoding::utf8;
  if (!t.valid_utf8) return PageEncoding::cp437;
  if (t.beyond_ascii) return PageEncoding::utf8;
  return t.sauce.found ? PageEncoding::cp437 : PageEncoding::utf8;
}
