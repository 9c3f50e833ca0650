// The terminal input's filters, without a terminal: what a bracketed paste
// lets through, which keys act while the size message shows, and the reading
// of the glyph width probe's answer among typed keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "terminal/key_decode.h"
#include "terminal/key_filter.h"
#include "terminal/width_probe.h"

namespace {
// The keys a paste of `bytes` delivers, decoded as the terminal input does.
std::vector<int> pasted(const std::string& bytes) {
  std::vector<int> keys;
  const auto* buf = reinterpret_cast<const uint8_t*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  KeyStream stream;
  for (int pos = 0; pos < len;) {
    KeyEvent ev;
    const int used = key_stream_decode(&stream, buf + pos, len - pos, true, &ev);
    if (used == 0) break;
    if (const uint16_t key = paste_key(ev, buf[pos])) keys.push_back(key);
    pos += used;
  }
  return keys;
}
}  // namespace

TEST(PasteFilter, OnlyCharactersLineBreaksAndTabCount) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"text and a line break", "ab\rc", {'a', 'b', KC_ENTER, 'c'}},
      {"LF is a line break too", "a\nb", {'a', KC_ENTER, 'b'}},
      {"Tab stays", "a\tb", {'a', KC_TAB, 'b'}},
      {"cursor key inside a paste", "a\x1b[Bb", {'a', 'b'}},
      {"function key and Alt-x", "\x1b[21~x\x1bxy", {'x', 'y'}},
      {"lone Escape", "a\x1b", {'a'}},
      {"control bytes", std::string("a\x01\x03\x08\x7f\x1a", 6) + "b", {'a', 'b'}},
      {"UTF-8 glyphs as code page 437", "\xe2\x95\x94\xe2\x95\x90\xe2\x98\xba", {0xC9, 0xCD, 0x01}},
      {"glyphs whose codes read as keys", "\xe2\x97\x98\xe2\x97\x99\xe2\x99\xaa\xe2\x86\x90.", {'.'}},
      {"a character code page 437 lacks",
       "a\xe2\x82\xac"
       "b",
       {'a', 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(pasted(c.bytes), c.keys) << c.what;
}

TEST(SizeGuard, OnlyF10AndItsQuestionsActWhileTooSmall) {
  SizeGuard guard;
  // Too small, in the editor: typed keys and Alt-arrows go nowhere.
  guard.picture_shown(true, false);
  EXPECT_FALSE(guard.takes('x', true));
  EXPECT_FALSE(guard.takes(KC_ALT_RIGHT, true));
  EXPECT_FALSE(guard.takes(KC_F7, true));
  EXPECT_FALSE(guard.quitting());
  // F10 goes through, and so do the answers while its question shows.
  EXPECT_TRUE(guard.takes(KC_F10, true));
  guard.picture_shown(true, true);
  EXPECT_TRUE(guard.quitting());
  EXPECT_TRUE(guard.takes('n', true));
  // N: the editor is back, and keys are dropped again.
  guard.picture_shown(true, false);
  EXPECT_FALSE(guard.quitting());
  EXPECT_FALSE(guard.takes('x', true));
  // Large enough: every key counts.
  EXPECT_TRUE(guard.takes('x', false));
}

TEST(SizeGuard, F10ThatEndsAScreenOpensNothing) {
  SizeGuard guard;
  // The help page was up: F10 ends it like any key, and what follows is dropped.
  guard.picture_shown(true, true);
  EXPECT_TRUE(guard.takes(KC_F10, true));
  guard.picture_shown(true, false);
  EXPECT_FALSE(guard.takes('a', true));
  // The terminal grew and shrank again meanwhile: F10 must come first again.
  EXPECT_TRUE(guard.takes(KC_F10, true));
  guard.picture_shown(false, true);
  guard.picture_shown(true, true);
  EXPECT_FALSE(guard.takes('y', true));
}

TEST(WidthProbe, AnswerTellsNarrowFromWide) {
  struct Case {
    const char* what;
    std::string bytes;
    GlyphWidth width;
    int used;
  };
  const Case cases[] = {
      {"one cell", "\x1b[2;2R", GlyphWidth::narrow, 6},
      {"two cells", "\x1b[2;3R", GlyphWidth::wide, 6},
      {"another row: not the probe's", "\x1b[1;3R", GlyphWidth::unknown, 0},
      {"cut short", "\x1b[2;3", GlyphWidth::unknown, 0},
      {"a key", "\x1b[B", GlyphWidth::unknown, 0},
      {"no column", "\x1b[2;R", GlyphWidth::unknown, 0},
  };
  for (const Case& c : cases) {
    int used = -1;
    const auto* buf = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(width_probe_read(buf, static_cast<int>(c.bytes.size()), &used), c.width) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
  }
}
