// The key decoder: what each terminal family sends for every key the editor
// and its command screens use, UTF-8 typing, the Escape delay, broken and
// unknown sequences, and paste markers.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "terminal/key_decode.h"

namespace {
constexpr int PASTE_START = -1;
constexpr int PASTE_END = -2;
constexpr int NEED_MORE = -3;

// Decodes all of `bytes` the way the terminal backend does and lists the keys;
// NEED_MORE ends the list when the decoder waits for further bytes. With a
// `chunk`, the bytes arrive that many at a time, each read decoded as far as
// it goes before the next one comes (`expired` then applies to the last).
std::vector<int> decode_all(const std::string& bytes, bool expired, size_t chunk = 0) {
  std::vector<int> keys;
  std::string pending;
  KeyStream stream;
  const size_t step = chunk == 0 ? (bytes.empty() ? 1 : bytes.size()) : chunk;
  for (size_t at = 0; at < bytes.size() || at == 0; at += step) {
    pending += bytes.substr(at, step);
    const bool last = at + step >= bytes.size();
    const auto* buf = reinterpret_cast<const uint8_t*>(pending.data());
    const int len = static_cast<int>(pending.size());
    int pos = 0;
    while (pos < len) {
      KeyEvent ev;
      const int used = key_stream_decode(&stream, buf + pos, len - pos, expired && last, &ev);
      if (used == 0) break;
      EXPECT_LE(used, len - pos) << "used more bytes than given";
      pos += used;
      if (ev.kind == KeyKind::key) keys.push_back(ev.key);
      if (ev.kind == KeyKind::paste_start) keys.push_back(PASTE_START);
      if (ev.kind == KeyKind::paste_end) keys.push_back(PASTE_END);
    }
    pending.erase(0, static_cast<size_t>(pos));
    if (last) break;
  }
  if (!pending.empty()) keys.push_back(NEED_MORE);
  return keys;
}

struct Case {
  const char* what;
  std::string bytes;
  bool expired;
  std::vector<int> keys;
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes, c.expired), c.keys) << c.what;
}

// ESC written out in the tables below.
const std::string E = "\x1b";
}  // namespace

TEST(KeyDecode, CommandKeysUnderEveryTerminalFamily) {
  run_cases({
      // xterm and tmux: F1-F4 as SS3, F5-F10 as CSI n ~.
      {"F1 xterm", E + "OP", false, {KC_F1}},
      {"F2 xterm", E + "OQ", false, {KC_F2}},
      {"F3 xterm", E + "OR", false, {KC_F3}},
      {"F4 xterm", E + "OS", false, {KC_F4}},
      {"F5", E + "[15~", false, {KC_F5}},
      {"F6", E + "[17~", false, {KC_F6}},
      {"F7", E + "[18~", false, {KC_F7}},
      {"F8", E + "[19~", false, {KC_F8}},
      {"F9", E + "[20~", false, {KC_F9}},
      {"F10", E + "[21~", false, {KC_F10}},
      {"Ins", E + "[2~", false, {KC_INS}},
      // Linux console F1-F5.
      {"F1 linux", E + "[[A", false, {KC_F1}},
      {"F2 linux", E + "[[B", false, {KC_F2}},
      {"F3 linux", E + "[[C", false, {KC_F3}},
      {"F4 linux", E + "[[D", false, {KC_F4}},
      {"F5 linux", E + "[[E", false, {KC_F5}},
      // rxvt and VT220 F1-F4.
      {"F1 rxvt", E + "[11~", false, {KC_F1}},
      {"F2 rxvt", E + "[12~", false, {KC_F2}},
      {"F3 rxvt", E + "[13~", false, {KC_F3}},
      {"F4 rxvt", E + "[14~", false, {KC_F4}},
  });
}

TEST(KeyDecode, CursorAndEditingKeysUnderEveryTerminalFamily) {
  run_cases({
      // Normal cursor mode (xterm, tmux, screen, linux) and application mode.
      {"Up", E + "[A", false, {KC_UP}},
      {"Down", E + "[B", false, {KC_DOWN}},
      {"Right", E + "[C", false, {KC_RIGHT}},
      {"Left", E + "[D", false, {KC_LEFT}},
      {"Up keypad mode", E + "OA", false, {KC_UP}},
      {"Down keypad mode", E + "OB", false, {KC_DOWN}},
      {"Right keypad mode", E + "OC", false, {KC_RIGHT}},
      {"Left keypad mode", E + "OD", false, {KC_LEFT}},
      // Home and End: xterm CSI and SS3, tmux/screen/linux VT220, rxvt.
      {"Home xterm", E + "[H", false, {KC_HOME}},
      {"End xterm", E + "[F", false, {KC_END}},
      {"Home xterm keypad mode", E + "OH", false, {KC_HOME}},
      {"End xterm keypad mode", E + "OF", false, {KC_END}},
      {"Home tmux", E + "[1~", false, {KC_HOME}},
      {"End tmux", E + "[4~", false, {KC_END}},
      {"Home rxvt", E + "[7~", false, {KC_HOME}},
      {"End rxvt", E + "[8~", false, {KC_END}},
      {"PgUp", E + "[5~", false, {KC_PGUP}},
      {"PgDn", E + "[6~", false, {KC_PGDN}},
      {"Del", E + "[3~", false, {KC_DEL}},
      // Modified keys, xterm form (tmux sends it under every TERM).
      {"Ctrl-Left", E + "[1;5D", false, {KC_CTRL_LEFT}},
      {"Ctrl-Right", E + "[1;5C", false, {KC_CTRL_RIGHT}},
      {"Ctrl-Up", E + "[1;5A", false, {KC_CTRL_UP}},
      {"Ctrl-Down", E + "[1;5B", false, {KC_CTRL_DOWN}},
      {"Alt-Up", E + "[1;3A", false, {KC_ALT_UP}},
      {"Alt-Down", E + "[1;3B", false, {KC_ALT_DOWN}},
      {"Alt-Left", E + "[1;3D", false, {KC_ALT_LEFT}},
      {"Alt-Right", E + "[1;3C", false, {KC_ALT_RIGHT}},
      {"Shift-F1", E + "[1;2P", false, {KC_SHIFT_F1}},
      {"Shift-Up is Up", E + "[1;2A", false, {KC_UP}},
      {"Ctrl-Alt-Up counts as Alt-Up", E + "[1;7A", false, {KC_ALT_UP}},
      {"Ctrl-PgUp", E + "[5;5~", false, {0x8400}},
      {"Ctrl-Home", E + "[1;5H", false, {0x7700}},
      {"Alt-Del", E + "[3;3~", false, {0xA300}},
      {"Shift-F5", E + "[15;2~", false, {0x5800}},
      {"Alt-F10", E + "[21;3~", false, {0x7100}},
      // rxvt: Ctrl-arrows as SS3 a-d, Alt as an ESC prefix, Shift and Ctrl on ~ keys.
      {"Ctrl-Left rxvt", E + "Od", false, {KC_CTRL_LEFT}},
      {"Ctrl-Right rxvt", E + "Oc", false, {KC_CTRL_RIGHT}},
      {"Ctrl-Up rxvt", E + "Oa", false, {KC_CTRL_UP}},
      {"Ctrl-Down rxvt", E + "Ob", false, {KC_CTRL_DOWN}},
      {"Alt-Up rxvt", E + E + "[A", false, {KC_ALT_UP}},
      {"Alt-Right rxvt", E + E + "[C", false, {KC_ALT_RIGHT}},
      // mlterm with meta sending Escape: ESC and the key it already sends with Alt.
      {"Alt-Right mlterm", E + E + "[1;3C", false, {KC_ALT_RIGHT}},
      {"Alt-Up mlterm", E + E + "[1;3A", false, {KC_ALT_UP}},
      {"Ctrl-Left with Alt", E + E + "[1;5D", false, {KC_ALT_LEFT}},
      {"Shift-Ins rxvt", E + "[2$", false, {KC_INS}},
      {"Ctrl-PgUp rxvt", E + "[5^", false, {0x8400}},
      // st outside keypad mode; keypad Enter in keypad mode (alacritty, xterm).
      {"Ins st", E + "[4h", false, {KC_INS}},
      {"Del st", E + "[P", false, {KC_DEL}},
      {"keypad Enter", E + "OM", false, {KC_ENTER}},
  });
}

// xterm's modifyOtherKeys (the user setting modifyOtherKeys: 2) reports
// ordinary keys with modifiers as CSI 27 ; m ; c ~, or in the CSI c ; m u
// form of the same mode; c is the character, m xterm's modifier number.
TEST(KeyDecode, OrdinaryKeysWithModifiersInModifyOtherKeysForm) {
  run_cases({
      {"Alt-1", E + "[27;3;49~", false, {KC_ALT_1}},
      {"Alt-Z", E + "[27;3;122~", false, {KC_ALT_Z}},
      {"Alt-Backspace", E + "[27;3;127~", false, {KC_ALT_BACKSPACE}},
      {"Shift-A", E + "[27;2;65~", false, {'A'}},
      {"Ctrl-A", E + "[27;5;97~", false, {0x01}},
      {"Ctrl-Shift-A", E + "[27;6;65~", false, {0x01}},
      {"Shift-Enter", E + "[27;2;13~", false, {KC_ENTER}},
      {"Shift-Tab", E + "[27;2;9~", false, {KC_SHIFT_TAB}},
      {"Shift-é", E + "[27;2;201~", false, {0x90}},
      {"Ctrl-1 has no PC code", E + "[27;5;49~" + "x", false, {'x'}},
      {"Alt-1, u form", E + "[49;3u", false, {KC_ALT_1}},
      {"Ctrl-A, u form", E + "[97;5u", false, {0x01}},
      {"Shift-A, u form", E + "[65;2u", false, {'A'}},
      {"a without modifiers, u form", E + "[97u", false, {'a'}},
      {"no character", E + "[27;3~" + "x", false, {'x'}},
  });
}

// A malformed mouse report is dropped whole: nothing of it is typed.
TEST(KeyDecode, AMalformedMouseReportTypesNothing) {
  for (const std::string& report :
       {E + "[<0;-5;-5M", E + "[<-1;5;5M", E + "[<0;5;5;5M", E + "[<0;5M", E + "[<0;0;5m"}) {
    const std::string bytes = report + "x";
    const auto* buf = reinterpret_cast<const uint8_t*>(bytes.data());
    KeyEvent ev;
    const int used = key_decode(buf, static_cast<int>(bytes.size()), false, &ev);
    EXPECT_EQ(used, static_cast<int>(report.size())) << report.substr(1);
    EXPECT_EQ(ev.kind, KeyKind::none) << report.substr(1);
    EXPECT_EQ(decode_all(bytes, false), std::vector<int>{'x'}) << report.substr(1);
  }
}

// A sequence cut short by the Escape delay is dropped; a key that comes
// after the delay, in a later read, is that key, never the rest of it.
TEST(KeyDecode, ASequenceCutByTheDelayNeverTakesTheNextKey) {
  for (const std::string& cut : {E + "[", E + "[1;", E + "[1;5", E + "O", E + "[<0;5", E + "[2", E + "[15"}) {
    for (const char* later : {"a", "5", ";", "~", "A"}) {
      KeyStream stream;
      KeyEvent ev;
      const auto* head = reinterpret_cast<const uint8_t*>(cut.data());
      int pos = 0;
      while (pos < static_cast<int>(cut.size())) {
        const int used = key_stream_decode(&stream, head + pos, static_cast<int>(cut.size()) - pos, true, &ev);
        ASSERT_GT(used, 0);
        pos += used;
      }
      const int used = key_stream_decode(&stream, reinterpret_cast<const uint8_t*>(later), 1, false, &ev);
      EXPECT_EQ(used, 1) << cut.substr(1) << " then " << later;
      EXPECT_EQ(ev.kind, KeyKind::key) << cut.substr(1) << " then " << later;
      EXPECT_EQ(ev.key, static_cast<uint16_t>(later[0])) << cut.substr(1) << " then " << later;
    }
  }
}

TEST(KeyDecode, AltDigitsAndLetters) {
  run_cases({
      {"Alt-1", E + "1", false, {KC_ALT_1}},
      {"Alt-2", E + "2", false, {0x7900}},
      {"Alt-3", E + "3", false, {0x7A00}},
      {"Alt-4", E + "4", false, {0x7B00}},
      {"Alt-5", E + "5", false, {0x7C00}},
      {"Alt-6", E + "6", false, {0x7D00}},
      {"Alt-7", E + "7", false, {0x7E00}},
      {"Alt-8", E + "8", false, {0x7F00}},
      {"Alt-9", E + "9", false, {0x8000}},
      {"Alt-0", E + "0", false, {KC_ALT_0}},
      {"Alt-A", E + "a", false, {KC_ALT_A}},
      {"Alt-Shift-A", E + "A", false, {KC_ALT_A}},
      {"Alt-Z", E + "z", false, {0x2C00}},
      {"Alt-Q", E + "q", false, {0x1000}},
      {"Alt-M", E + "m", false, {0x3200}},
      // Alt-Backspace, scan code 0Eh: ESC DEL from xterm, tmux, screen and the
      // Linux console, ESC BS from terminals whose Backspace sends Ctrl-H.
      {"Alt-Backspace as ESC DEL", E + "\x7f", false, {0x0E00}},
      {"Alt-Backspace as ESC BS", E + "\x08", false, {0x0E00}},
      {"Alt with a character the PC keyboard has no code for", E + "!" + "x", false, {'x'}},
  });
}

TEST(KeyDecode, OrdinaryKeys) {
  run_cases({
      {"letter", "a", false, {0x61}},
      {"Enter is CR", "\r", false, {KC_ENTER}},
      {"line feed", "\n", false, {KC_LINEFEED}},
      {"Backspace sends DEL", "\x7f", false, {KC_BACKSPACE}},
      {"Ctrl-H", "\x08", false, {KC_BACKSPACE}},
      {"Tab", "\t", false, {KC_TAB}},
      {"Ctrl-A", "\x01", false, {1}},
      {"Ctrl-C is a key, not a signal", "\x03", false, {3}},
      {"Ctrl-Q, Ctrl-S", "\x11\x13", false, {17, 19}},
      {"Ctrl-Z", "\x1a", false, {26}},
      {"Ctrl-backslash", "\x1c", false, {28}},
      {"Ctrl-@ is no key", std::string(1, '\0') + "b", false, {'b'}},
      // The command screens: yes/no, digits, minus sign.
      {"Y N y n", "YNyn", false, {'Y', 'N', 'y', 'n'}},
      {"step screen", "-3\x7f", false, {'-', '3', KC_BACKSPACE}},
      {"several keys in one read", "ab" + E + "[A" + "c", false, {'a', 'b', KC_UP, 'c'}},
  });
}

TEST(KeyDecode, Utf8MapsToCodePage437) {
  run_cases({
      {"box-drawing horizontal", "\xe2\x94\x80", false, {196}},
      {"e acute", "\xc3\xa9", false, {130}},
      {"double horizontal", "\xe2\x95\x90", false, {205}},
      {"light shade", "\xe2\x96\x91", false, {176}},
      {"no-break space", "\xc2\xa0", false, {255}},
      {"smiley is character 1", "\xe2\x98\xba", false, {1}},
      {"euro sign has no byte: ignored",
       "\xe2\x82\xac"
       "a",
       false,
       {'a'}},
      {"emoji has no byte: ignored",
       "\xf0\x9f\x98\x80"
       "a",
       false,
       {'a'}},
      {"paste sample", "a\xc3\xa9\xe2\x95\x90\rb", false, {'a', 0x82, 0xCD, 0x0D, 'b'}},
      {"unfinished character waits", "\xe2\x94", false, {NEED_MORE}},
      {"unfinished character dropped when expired", "\xe2\x94", true, {}},
      {"broken continuation keeps the next byte",
       "\xc3"
       "A",
       false,
       {'A'}},
      {"stray continuation byte",
       "\x80"
       "a",
       false,
       {'a'}},
      {"overlong encoding",
       "\xc0\xaf"
       "a",
       false,
       {'a'}},
      {"encoded surrogate",
       "\xed\xa0\x80"
       "a",
       false,
       {'a'}},
      {"Latin-1 byte of a non-UTF-8 terminal",
       "\xe9"
       "a",
       false,
       {'a'}},
  });
}

TEST(KeyDecode, EscapeTiming) {
  run_cases({
      {"lone ESC waits", E, false, {NEED_MORE}},
      {"lone ESC after the delay is Escape", E, true, {KC_ESCAPE}},
      {"ESC 1 is Alt-1 at once", E + "1", false, {KC_ALT_1}},
      {"ESC ESC waits for what follows", E + E, false, {NEED_MORE}},
      {"ESC ESC after the delay: two Escapes", E + E, true, {KC_ESCAPE, KC_ESCAPE}},
      {"ESC ESC a: Escape, then Alt-A", E + E + "a", false, {KC_ESCAPE, KC_ALT_A}},
      {"ESC Enter is Alt-Enter", E + E + "\r", true, {KC_ESCAPE, 0x1C00}},
      {"ESC Backspace is Alt-Backspace", E + "\x7f", false, {0x0E00}},
      {"Escape then a control key in one read", E + "\x01", false, {KC_ESCAPE, 1}},
      {"Escape then a UTF-8 character", E + "\xc3\xa9", false, {KC_ESCAPE, 130}},
      {"ESC [ waits", E + "[", false, {NEED_MORE}},
      {"ESC O waits", E + "O", false, {NEED_MORE}},
      {"half a sequence waits", E + "[1;3", false, {NEED_MORE}},
      {"half of a Linux F1 waits", E + "[[", false, {NEED_MORE}},
      {"half a sequence after the delay is dropped", E + "[1;3", true, {}},
      {"ESC [ after the delay is Alt-[", E + "[", true, {0x1A00}},
      {"ESC O after the delay is Alt-O", E + "O", true, {0x1800}},
      {"partial paste marker waits", E + "[200", false, {NEED_MORE}},
  });
}

TEST(KeyDecode, UnknownAndBrokenSequencesAreDropped) {
  run_cases({
      {"unknown CSI ~ key", E + "[99~" + "a", false, {'a'}},
      {"device report", E + "[?1;2c" + "a", false, {'a'}},
      {"unknown SS3", E + "Oz" + "a", false, {'a'}},
      {"unknown final", E + "[1;5X" + "a", false, {'a'}},
      {"xterm modifier 9 unknown", E + "[1;9A" + "a", false, {'a'}},
      {"sequence broken by a new one", E + "[1" + E + "[A", false, {KC_UP}},
      {"sequence broken by a control byte", E + "[1\r", false, {KC_ENTER}},
      {"Alt-Up then a letter", E + "[1;3A" + "x", false, {KC_ALT_UP, 'x'}},
  });
}

// A sequence longer than the decoder takes is dropped whole, up to and with its
// final byte, whatever its length and however its bytes arrive: in one read,
// one byte at a time, or cut at the limit.
TEST(KeyDecode, AnOverlongSequenceIsDroppedWholeWhateverItsLength) {
  const std::string ones(10, '1'), twos(10, '2'), threes(10, '3');
  const std::vector<Case> cases = {
      // SGR mouse reports of 36, 41 and 49 bytes: numbers too large for any terminal.
      {"36-byte mouse report", E + "[<" + ones + ";" + twos + ";" + threes + "M" + "Q", false, {'Q'}},
      {"41-byte mouse report", E + "[<" + ones + ";" + twos + ";" + threes + "00000M" + "Q", false, {'Q'}},
      {"49-byte mouse report", E + "[<" + ones + ones + ";" + twos + ";" + threes + "123M" + "Q", false, {'Q'}},
      {"release report", E + "[<" + ones + ";" + twos + ";" + threes + "m" + "Q", false, {'Q'}},
      // Leading zeros make a report that would be valid but for its length.
      {"over-long report of small numbers", E + "[<0;" + std::string(30, '0') + "5;5M" + "Q", false, {'Q'}},
      {"report of 300 bytes", E + "[<" + std::string(300, '1') + "M" + "Q", false, {'Q'}},
      {"report broken by a control byte", E + "[<" + ones + ";" + twos + ";" + threes + "\r", false, {KC_ENTER}},
      // Keys: CSI and SS3 forms, the rxvt '$' end, intermediates, the u form.
      {"long parameters", E + "[" + std::string(40, '1') + "A" + "b", false, {'b'}},
      {"over-long modifyOtherKeys form", E + "[" + std::string(30, '0') + "97;5u" + "b", false, {'b'}},
      {"over-long rxvt Shift key", E + "[" + std::string(35, '2') + "$" + "b", false, {'b'}},
      {"over-long with intermediates", E + "[" + std::string(30, '1') + "  !A" + "b", false, {'b'}},
      {"parameter after the intermediates breaks it", E + "[" + std::string(30, '1') + " 5" + "b", false, {'5', 'b'}},
      {"over-long SS3", E + "O" + std::string(40, '1') + "A" + "b", false, {'b'}},
      {"broken by a control byte", E + "[" + std::string(40, '1') + "\r", false, {KC_ENTER}},
      {"endless parameters are dropped when expired", E + "[" + std::string(40, '1'), true, {}},
      {"Alt with an over-long sequence: Escape alone",
       E + E + "[" + std::string(40, '1') + "A" + "b",
       false,
       {KC_ESCAPE, 'b'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_all(c.bytes, c.expired), c.keys) << c.what << ", in one read";
    EXPECT_EQ(decode_all(c.bytes, c.expired, 1), c.keys) << c.what << ", a byte at a time";
    EXPECT_EQ(decode_all(c.bytes, c.expired, KEY_SEQUENCE_MAX), c.keys) << c.what << ", cut at the limit";
  }
}

// A sequence longer than the decoder waits for is cut short as soon as its
// bytes reach the limit, and the rest of it, arriving later, is no key either.
TEST(KeyDecode, AnOverlongSequenceIsDroppedWholeWhateverItsReads) {
  const std::string head = E + "[" + std::string(KEY_SEQUENCE_MAX - 2, '1');
  KeyEvent ev;
  const int used = key_decode(reinterpret_cast<const uint8_t*>(head.data()), static_cast<int>(head.size()), false, &ev);
  EXPECT_EQ(used, KEY_SEQUENCE_MAX);
  EXPECT_EQ(ev.kind, KeyKind::cut_short);
  run_cases({
      {"tail after the cut", head + "2;3;4A" + "b", false, {'b'}},
      {"tail cut by the Escape delay", E + "[1;", true, {}},
  });
  // The tail in later reads, the way the terminal delivers it.
  KeyStream stream;
  key_stream_decode(&stream, reinterpret_cast<const uint8_t*>(head.data()), static_cast<int>(head.size()), false, &ev);
  const uint8_t read2[] = {'5', ';'};
  const uint8_t read3[] = {'6', 'A', 'x'};
  EXPECT_EQ(key_stream_decode(&stream, read2, 2, false, &ev), 2);
  EXPECT_EQ(ev.kind, KeyKind::none);
  EXPECT_EQ(key_stream_decode(&stream, read3, 3, false, &ev), 2);
  EXPECT_EQ(ev.kind, KeyKind::none);
  EXPECT_EQ(key_stream_decode(&stream, read3 + 2, 1, false, &ev), 1);
  EXPECT_EQ(ev.kind, KeyKind::key);
  EXPECT_EQ(ev.key, 'x');
}

TEST(KeyDecode, AnAltPrefixWaitsNoLongerThanTheLongestSequence) {
  const std::string bytes = E + E + "[" + std::string(KEY_SEQUENCE_MAX - 3, '1');
  KeyEvent ev;
  const int used =
      key_decode(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), false, &ev);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(ev.key, KC_ESCAPE);
}

// PuTTY in keypad mode sends the plain arrows in application mode (ESC O A)
// and the Ctrl-arrows in normal mode (ESC [ A). Once an application-mode arrow
// has come, an unmodified ESC [ arrow is a Ctrl-arrow; a terminal that never
// sends ESC O arrows (rxvt-unicode, the Linux console) keeps its plain arrows.
TEST(KeyDecode, PuttyCtrlArrowsOnceApplicationArrowsHaveCome) {
  const std::string up = E + "[A", down = E + "[B", right = E + "[C", left = E + "[D";
  run_cases({
      {"ESC [ arrows alone stay plain", up + down + right + left, false, {KC_UP, KC_DOWN, KC_RIGHT, KC_LEFT}},
      {"application arrows, then ESC [ arrows as Ctrl",
       E + "OA" + E + "OB" + E + "OC" + E + "OD" + up + down + right + left,
       false,
       {KC_UP, KC_DOWN, KC_RIGHT, KC_LEFT, KC_CTRL_UP, KC_CTRL_DOWN, KC_CTRL_RIGHT, KC_CTRL_LEFT}},
      {"ESC [ arrows before the first application arrow stay plain",
       left + E + "OD" + left,
       false,
       {KC_LEFT, KC_LEFT, KC_CTRL_LEFT}},
      {"one application arrow is enough",
       E + "OB" + right + up + up,
       false,
       {KC_DOWN, KC_CTRL_RIGHT, KC_CTRL_UP, KC_CTRL_UP}},
      {"PuTTY's Alt-arrow counts too", E + E + "OA" + left, false, {KC_ALT_UP, KC_CTRL_LEFT}},
      {"Alt-arrows in either form stay Alt",
       E + "OA" + E + E + "[A" + E + E + "OA",
       false,
       {KC_UP, KC_ALT_UP, KC_ALT_UP}},
      {"modified forms stay as they are",
       E + "OA" + E + "[1;5A" + E + "[1;3B" + E + "[1;2C",
       false,
       {KC_UP, KC_CTRL_UP, KC_ALT_DOWN, KC_RIGHT}},
      {"Home, End and F1 stay",
       E + "OA" + E + "[H" + E + "[F" + E + "OP" + E + "[1~",
       false,
       {KC_UP, KC_HOME, KC_END, KC_F1, KC_HOME}},
      {"an SS3 function key is no arrow", E + "OP" + up, false, {KC_F1, KC_UP}},
      {"rxvt's Ctrl-arrow is no application arrow", E + "Oa" + up, false, {KC_CTRL_UP, KC_UP}},
      {"keypad Enter is no application arrow", E + "OM" + up, false, {KC_ENTER, KC_UP}},
  });
  // The memory lasts across reads.
  EXPECT_EQ(decode_all(E + "OC" + "x" + up, false, 1), (std::vector<int>{KC_RIGHT, 'x', KC_CTRL_UP}));
}

TEST(KeyDecode, PasteMarkers) {
  run_cases({
      {"paste of one line", E + "[200~" + "ab\r" + E + "[201~", false, {PASTE_START, 'a', 'b', KC_ENTER, PASTE_END}},
      {"empty paste", E + "[200~" + E + "[201~", false, {PASTE_START, PASTE_END}},
  });
}

// The terminal's own sequences from its terminfo entry come before the table.
TEST(KeyDecode, TerminalSequencesFromTerminfo) {
  key_decode_clear_sequences();
  EXPECT_FALSE(key_decode_add_sequence("\x7f", KC_BACKSPACE));  // not an escape sequence
  EXPECT_FALSE(key_decode_add_sequence("\x1b", KC_ESCAPE));     // ESC alone
  ASSERT_TRUE(key_decode_add_sequence("\x1b[190z", KC_F1));
  ASSERT_TRUE(key_decode_add_sequence("\x1bX1", KC_F2));  // outside the CSI and SS3 forms
  // PuTTY's entries (putty, putty-256color) give the arrows in application
  // mode: learnt, they still make the ESC [ arrows Ctrl-arrows.
  ASSERT_TRUE(key_decode_add_sequence("\x1bOA", KC_UP));
  ASSERT_TRUE(key_decode_add_sequence("\x1b[11~", KC_F1));
  run_cases({
      {"putty's Up and Ctrl-Up", E + "OA" + E + "[A" + E + "[11~", false, {KC_UP, KC_CTRL_UP, KC_F1}},
      {"terminal's F1", E + "[190z", false, {KC_F1}},
      {"terminal's F2", E + "X1", false, {KC_F2}},
      {"prefix of the terminal's F2 waits", E + "X", false, {NEED_MORE}},
      {"table still works", E + "OP", false, {KC_F1}},
  });
  key_decode_clear_sequences();
  run_cases({{"forgotten after clearing", E + "[190z" + "a", false, {'a'}}});
}

// Whatever the bytes, an expired decode uses at least one byte and never more
// than given, so the backend's loop always ends.
TEST(KeyDecode, AlwaysMakesProgressWhenExpired) {
  std::mt19937 rng(12345);
  const uint8_t interesting[] = {0x1B, '[', 'O', '1', ';', '~', 'A', 0xE2, 0x94, 0x80, 0xC3, 0x00, 0x7F, '$'};
  for (int round = 0; round < 20000; ++round) {
    uint8_t buf[24];
    const int len = 1 + static_cast<int>(rng() % sizeof buf);
    for (int i = 0; i < len; ++i)
      buf[i] = rng() % 2 ? interesting[rng() % sizeof interesting] : static_cast<uint8_t>(rng());
    int pos = 0;
    while (pos < len) {
      KeyEvent ev;
      const int used = key_decode(buf + pos, len - pos, true, &ev);
      ASSERT_GE(used, 1);
      ASSERT_LE(used, len - pos);
      pos += used;
    }
    KeyEvent ev;
    const int used = key_decode(buf, len, false, &ev);
    ASSERT_GE(used, 0);
    ASSERT_LE(used, len);
  }
}
