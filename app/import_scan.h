// The first look at a text to import, made before any of it is played: where
// the text ends (its first SUB, a SAUCE record at its end, or the end of what
// is read), whether it is UTF-8 and goes beyond ASCII, and whether it holds
// an escape sequence. The bytes come in pieces of any size.
#pragma once
#include <cstddef>
#include <cstdint>

#include "app/ansi_player.h"
#include "app/sauce.h"

struct TextScan {
  int64_t length = 0;                       // bytes looked at
  bool bom = false;                         // it starts with UTF-8's byte order mark
  int64_t first_invalid = -1;               // where the first byte that is no UTF-8 is
  int64_t first_beyond_ascii = -1;          // where the first character beyond ASCII (the mark aside) is
  int64_t beyond_ascii_before_invalid = 0;  // characters beyond ASCII before first_invalid
  int64_t first_escape = -1;                // where the first ESC that begins a sequence is
  int64_t first_sub = -1;                   // where the first SUB is
  // Carried from one piece to the next.
  uint8_t carry[4] = {};
  int carry_len = 0;
  int64_t carry_at = 0;
  bool after_esc = false;
  uint8_t tail[SAUCE_TAIL_MAX] = {};  // the last bytes looked at, for the SAUCE record
  size_t tail_len = 0;
};

// What the scan found, with the text's bounds.
struct TextTraits {
  bool bom = false;
  int64_t start = 0;          // where the text begins: after the byte order mark
  int64_t end = 0;            // where it ends: its first SUB, its SAUCE record, or the end of what was read
  bool valid_utf8 = true;     // UTF-8 throughout, up to its end
  bool beyond_ascii = false;  // a character beyond ASCII before its end
  bool escape = false;        // an escape sequence before its end
  Sauce sauce;
  int64_t sub_at = -1;    // the SUB that ended it, or -1
  int64_t after_sub = 0;  // bytes after that SUB that are not the SAUCE record
  int64_t first_invalid = -1;
  int64_t beyond_ascii_before_invalid = 0;
};

// Looks at `len` more bytes of the text.
void text_scan_feed(TextScan* scan, const uint8_t* bytes, size_t len);

// What the scan found. `cut_off`: the reading stopped at its limit with more
// to come, so no SAUCE record is looked for and a character cut off at the
// limit is not held against the text.
TextTraits text_scan_finish(const TextScan& scan, bool cut_off);

// The encoding the import reads a text in unless told: UTF-8 after a byte
// order mark, or when the text is valid UTF-8 with a character beyond ASCII;
// code page 437 when it is not valid UTF-8. Plain ASCII reads the same
// either way but for its control characters: code page 437 (DOS glyphs) with
// a SAUCE record, else UTF-8.
PageEncoding text_encoding(const TextTraits& traits);
