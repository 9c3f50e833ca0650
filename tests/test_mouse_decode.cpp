// The mouse decoder, through the key decoder as the terminal backend calls
// it: SGR and legacy reports of presses, drags, releases and the wheel, with
// modifiers; coordinates beyond the console and beyond 223; reports cut short
// or broken; reports mixed with keys and split across reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "terminal/key_decode.h"
#include "terminal/mouse_decode.h"

namespace {
using B = MouseButton;
using A = MouseAction;

// One decoded event written out: "key 4800", "mouse left press 10,5 mods 0",
// or "more" when the decoder waits for further bytes. Dropped bytes give nothing.
std::vector<std::string> decode_all(const std::string& bytes, bool expired, size_t chunk = 0) {
  // Both tables are indexed by the enum's numeric value, so the names must stay in the order of
  // the MouseButton and MouseAction enumerators, or events would be written out under the wrong
  // name.
  static const char* const BUTTONS[] = {"left", "middle", "right", "wheel_up", "wheel_down", "other", "none"};
  static const char* const ACTIONS[] = {"press", "drag", "release"};
  std::vector<std::string> out;
  std::string pending;
  // One stream serves the whole call, so whatever the decoder remembers between reads carries over
  // from chunk to chunk, and each test case starts fresh.
  KeyStream stream;
  // Decodes from the front of pending until it is used up or the decoder asks for more; exp tells
  // the decoder whether the wait for further bytes has run out.
  auto drain = [&](bool exp) {
    size_t pos = 0;
    while (pos < pending.size()) {
      KeyEvent ev;
      const int used = key_stream_decode(&stream, reinterpret_cast<const uint8_t*>(pending.data()) + pos,
                                         static_cast<int>(pending.size() - pos), exp, &ev);
      // Zero means the bytes so far are only the beginning of something. They stay in pending for
      // the next chunk, and stopping here keeps the loop from spinning on the same position.
      if (used == 0) break;
      // The position moves on for every event kind, including those that are neither key nor
      // mouse, which is how dropped bytes leave no trace in the output.
      pos += static_cast<size_t>(used);
      if (ev.kind == KeyKind::key) out.push_back("key " + std::to_string(ev.key));
      if (ev.kind == KeyKind::mouse) {
        const MouseReport& m = ev.mouse;
        out.push_back(std::string("mouse ") + BUTTONS[static_cast<int>(m.button)] + " " +
                      ACTIONS[static_cast<int>(m.action)] + " " + std::to_string(m.col) + "," + std::to_string(m.row) +
                      " mods " + std::to_string(m.mods));
      }
    }
    // Only consumed bytes go. In reads of 7, the first read of "ESC[<0;5;5M" ends after the second
    // semicolon, and that tail must still be here when "5M" arrives.
    pending.erase(0, pos);
  };
  // A chunk of 0 means everything in one read; the 1 for empty input keeps the loop step above
  // zero.
  if (chunk == 0) chunk = bytes.size() ? bytes.size() : 1;
  for (size_t i = 0; i < bytes.size(); i += chunk) {
    pending += bytes.substr(i, chunk);
    drain(false);
  }
  // The delay runs out only after all the bytes are in, so an unfinished sequence is first left
  // waiting and then settled by this last pass.
  if (expired) drain(true);
  // Leftover bytes show up in the result, so an expected empty list also proves that nothing was
  // left undecoded.
  if (!pending.empty()) out.push_back("more");
  return out;
}

// The events are compared as a whole list, so an extra, missing or reordered event fails the case.
struct Case {
  const char* what;
  std::string bytes;
  bool expired;
  std::vector<std::string> events;
};

const std::string E = "\x1b";

// The button code is a sum: 4, 8 and 16 are the modifiers, 32 marks motion and 64 starts the
// wheel. So 28 is 4 + 8 + 16 with the left button, giving mods 1 + 2 + 4 = 7, and 40 is 32 + 8, a
// left drag with mods 2.
TEST(MouseDecode, SgrReports) {
  const std::vector<Case> cases = {
      {"left press", E + "[<0;10;5M", false, {"mouse left press 10,5 mods 0"}},
      {"left release", E + "[<0;10;5m", false, {"mouse left release 10,5 mods 0"}},
      {"middle and right press",
       E + "[<1;1;1M" + E + "[<2;80;25M",
       false,
       {"mouse middle press 1,1 mods 0", "mouse right press 80,25 mods 0"}},
      {"left drag (32 + 0)", E + "[<32;11;5M", false, {"mouse left drag 11,5 mods 0"}},
      {"right drag (32 + 2)", E + "[<34;12;6M", false, {"mouse right drag 12,6 mods 0"}},
      {"Shift 4, Alt 8, Ctrl 16",
       E + "[<4;2;2M" + E + "[<8;2;2M" + E + "[<16;2;2M" + E + "[<28;2;2M",
       false,
       {"mouse left press 2,2 mods 1", "mouse left press 2,2 mods 2", "mouse left press 2,2 mods 4",
        "mouse left press 2,2 mods 7"}},
      {"Alt-drag with the left button (32 + 8)", E + "[<40;7;3M", false, {"mouse left drag 7,3 mods 2"}},
      {"wheel up and down",
       E + "[<64;3;3M" + E + "[<65;3;3M",
       false,
       {"mouse wheel_up press 3,3 mods 0", "mouse wheel_down press 3,3 mods 0"}},
      {"horizontal wheel and button 8",
       E + "[<66;3;3M" + E + "[<128;3;3M",
       false,
       {"mouse other press 3,3 mods 0", "mouse other press 3,3 mods 0"}},
      {"a move with no button (35)", E + "[<35;4;4M", false, {"mouse none drag 4,4 mods 0"}},
      {"past column 223 and the console", E + "[<0;300;120M", false, {"mouse left press 300,120 mods 0"}},
      {"the largest coordinate taken", E + "[<0;9999;9999m", false, {"mouse left release 9999,9999 mods 0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes, c.expired), c.events) << c.what;
}

// In the right press, '"' is 34 - 32 = 2, '*' is 42 - 32 = 10 and '%' is 37 - 32 = 5. A byte ends
// at 255, hence the limit of 255 - 32 = 223.
TEST(MouseDecode, LegacyReports) {
  // Each byte is the value plus 32: '!' is 1, ' ' is 0, '#' is 3 (release).
  const std::vector<Case> cases = {
      {"left press at 1,1", E + "[M !!", false, {"mouse left press 1,1 mods 0"}},
      {"release names no button", E + "[M#!!", false, {"mouse none release 1,1 mods 0"}},
      {"right press", E + "[M\"*%", false, {"mouse right press 10,5 mods 0"}},
      {"left drag (32 + 32)", E + "[M@+%", false, {"mouse left drag 11,5 mods 0"}},
      {"Ctrl-left (16 + 32)", E + "[M0!!", false, {"mouse left press 1,1 mods 4"}},
      {"wheel down (65 + 32)", E + "[Ma!!", false, {"mouse wheel_down press 1,1 mods 0"}},
      {"the last cell legacy can name: 223", E + "[M \xff\xff", false, {"mouse left press 223,223 mods 0"}},
      {"a coordinate of 0 is no report", E + "[M  !" + "x", false, {"key 120"}},
      {"a report then a key", E + "[M !!" + "q", false, {"mouse left press 1,1 mods 0", "key 113"}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes, c.expired), c.events) << c.what;
}

// The 'a' after each malformed report must come out as the only key, 97: the decoder has to
// swallow the report to its final byte, leaking no digit as typed text, and resume right behind
// it.
TEST(MouseDecode, CutShortAndBrokenReportsTypeNothing) {
  const std::vector<Case> cases = {
      {"SGR without its final byte waits", E + "[<0;10;5", false, {"more"}},
      {"... and is dropped when the delay runs out", E + "[<0;10;5", true, {}},
      {"legacy with two of its bytes waits", E + "[M !", false, {"more"}},
      {"... and is dropped when the delay runs out", E + "[M !", true, {}},
      {"a missing number", E + "[<0;5M" + "a", false, {"key 97"}},
      {"an empty number", E + "[<0;;5M" + "a", false, {"key 97"}},
      {"four numbers", E + "[<0;1;1;1M" + "a", false, {"key 97"}},
      {"coordinate 0", E + "[<0;0;5M" + "a", false, {"key 97"}},
      {"a coordinate too large", E + "[<0;10000;5M" + "a", false, {"key 97"}},
      {"a number of many digits", E + "[<0;1;99999999999999999999M" + "a", false, {"key 97"}},
      {"a button code beyond a byte", E + "[<256;1;1M" + "a", false, {"key 97"}},
      {"other final byte: no report, no key", E + "[<0;1;1X" + "a", false, {"key 97"}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes, c.expired), c.events) << c.what;
}

// A whole drag arriving in one read, or one byte at a time, and keys between
// the reports: the same events either way, none lost.
TEST(MouseDecode, ADragIsTheSameWhateverItsReads) {
  const std::string drag = E + "[<0;5;5M" + E + "[<32;6;5M" + E + "[<32;9;7M" + "x" + E + "[<0;9;7m" + E + "[A";
  const std::vector<std::string> expected = {
      "mouse left press 5,5 mods 0",   "mouse left drag 6,5 mods 0",   "mouse left drag 9,7 mods 0", "key 120",
      "mouse left release 9,7 mods 0", "key " + std::to_string(KC_UP),
  };
  // Read one byte at a time, each ESC is for a moment the only byte pending, so the decoder must
  // wait there instead of reporting an Escape key.
  EXPECT_EQ(decode_all(drag, false), expected);
  EXPECT_EQ(decode_all(drag, false, 1), expected);
  EXPECT_EQ(decode_all(drag, false, 7), expected);
}

// With Alt as an ESC prefix, an Escape typed just before a report stays Escape.
TEST(MouseDecode, EscapeBeforeAReport) {
  EXPECT_EQ(decode_all(E + E + "[<0;2;3M", false), (std::vector<std::string>{"key 27", "mouse left press 2,3 mods 0"}));
}

TEST(MouseDecode, TheDecoderAloneRefusesWhatIsNoReport) {
  MouseReport r;
  // A marker value: if a refused report wrote its column into the record, the 42 would be gone.
  r.col = 42;
  // In turn these lack the '<', the numbers, the final byte and the leading ESC.
  const std::string not_sgr[] = {E + "[0;1;1M", E + "[<M", E + "[<0;1;1", "<0;1;1M"};
  for (const std::string& s : not_sgr) {
    EXPECT_FALSE(mouse_decode_sgr(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()), &r)) << s;
    EXPECT_EQ(r.col, 42) << "a refused report leaves the record alone";
  }
  // 0x1F is 31, one below the offset of 32, so the button code would be negative. Both coordinates
  // are a valid 1, which leaves the button byte as the only reason to refuse.
  const uint8_t low_button[MOUSE_LEGACY_LENGTH] = {0x1B, '[', 'M', 0x1F, '!', '!'};
  EXPECT_FALSE(mouse_decode_legacy(low_button, &r));
}
}  // namespace
