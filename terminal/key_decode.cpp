// The key decoder: escape sequences of the common terminal families, Alt as an
// ESC prefix, UTF-8 characters mapped to code page 437, bracketed paste
// markers, and over a stream of reads (key_stream_decode) the rest of a
// sequence cut short and PuTTY's Ctrl-arrows. Its caller is the terminal's
// input (terminal/input.cpp).
#include "terminal/key_decode.h"

#include <array>
#include <cstddef>

#include "console/cp437.h"
#include "console/key_codes.h"
#include "console/utf8.h"

namespace {
constexpr uint8_t ESC = 0x1B;

struct KeyRow {
  char seq[12];  // the bytes, 0-terminated
  uint16_t key;  // ordinary byte, or scan code times 256; 0 = known but no PC key
  KeyKind kind = KeyKind::key;
};

// clang-format off
constexpr KeyRow FIXED_ROWS[] = {
  // Cursor keys: ANSI (normal cursor mode) and SS3 (application mode, after smkx).
  {"\033[A", KC_UP},
  {"\033[B", KC_DOWN},
  {"\033[C", KC_RIGHT},
  {"\033[D", KC_LEFT},
  {"\033OA", KC_UP},
  {"\033OB", KC_DOWN},
  {"\033OC", KC_RIGHT},
  {"\033OD", KC_LEFT},
  // xterm Home and End: CSI in normal mode, SS3 in application mode.
  {"\033[H", KC_HOME},
  {"\033[F", KC_END},
  {"\033OH", KC_HOME},
  {"\033OF", KC_END},
  // st's Insert and Delete outside keypad mode (its entry has the keypad forms).
  {"\033[4h", KC_INS},
  {"\033[P", KC_DEL},
  // VT220 editing keypad, as sent by tmux, screen and the Linux console.
  {"\033[1~", KC_HOME},
  {"\033[2~", KC_INS},
  {"\033[3~", KC_DEL},
  {"\033[4~", KC_END},
  {"\033[5~", KC_PGUP},
  {"\033[6~", KC_PGDN},
  // rxvt Home and End.
  {"\033[7~", KC_HOME},
  {"\033[8~", KC_END},
  // Function keys: xterm F1-F4 as SS3, everyone's F5-F12 as CSI n ~.
  {"\033OP", KC_F1},
  {"\033OQ", KC_F2},
  {"\033OR", KC_F3},
  {"\033OS", KC_F4},
  {"\033[15~", KC_F5},
  {"\033[17~", KC_F6},
  {"\033[18~", KC_F7},
  {"\033[19~", KC_F8},
  {"\033[20~", KC_F9},
  {"\033[21~", KC_F10},
  {"\033[23~", KC_F11}, // F11 (rxvt and the Linux console also send it for Shift-F1)
  {"\033[24~", KC_F12}, // F12 (likewise Shift-F2)
  // rxvt and VT220 F1-F4.
  {"\033[11~", KC_F1},
  {"\033[12~", KC_F2},
  {"\033[13~", KC_F3},
  {"\033[14~", KC_F4},
  // Linux console F1-F5.
  {"\033[[A", KC_F1},
  {"\033[[B", KC_F2},
  {"\033[[C", KC_F3},
  {"\033[[D", KC_F4},
  {"\033[[E", KC_F5},
  // rxvt and the Linux console: Shift-F3 to Shift-F10 as F13 to F20.
  {"\033[25~", KC_SHIFT_F3},
  {"\033[26~", KC_SHIFT_F4},
  {"\033[28~", KC_SHIFT_F5},
  {"\033[29~", KC_SHIFT_F6},
  {"\033[31~", KC_SHIFT_F7},
  {"\033[32~", KC_SHIFT_F8},
  {"\033[33~", KC_SHIFT_F9},
  {"\033[34~", KC_SHIFT_F10},
  // rxvt modified cursor keys: Shift as CSI a-d, Ctrl as SS3 a-d.
  {"\033[a", KC_UP},   // Shift-Up
  {"\033[b", KC_DOWN},   // Shift-Down
  {"\033[c", KC_RIGHT},   // Shift-Right
  {"\033[d", KC_LEFT},   // Shift-Left
  {"\033Oa", KC_CTRL_UP},
  {"\033Ob", KC_CTRL_DOWN},
  {"\033Oc", KC_CTRL_RIGHT},
  {"\033Od", KC_CTRL_LEFT},
  // Shift-Tab (xterm, tmux, rxvt).
  {"\033[Z", KC_SHIFT_TAB},
  // Numeric keypad in application mode (xterm, rxvt): the characters it stands for.
  {"\033OM", KC_ENTER}, // keypad Enter
  {"\033Oj", '*'},      // keypad *
  {"\033Ok", '+'},      // keypad +
  {"\033Ol", ','},      // keypad ,
  {"\033Om", '-'},      // keypad -
  {"\033On", '.'},      // keypad .
  {"\033Oo", '/'},      // keypad /
  {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'}, {"\033Ot", '4'},  // keypad 0-4
  {"\033Ou", '5'}, {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'},  // keypad 5-9
  // Bracketed paste (xterm, tmux, and others once ESC [?2004h is sent).
  {"\033[200~", 0, KeyKind::paste_start},
  {"\033[201~", 0, KeyKind::paste_end},
};

// A key that xterm reports with modifiers, and its PC scan codes plain, with
// Shift, with Ctrl and with Alt (0: the PC keyboard has no such key).
struct ModifiedKey {
  char final_byte;  // A-D, H, F, P-S for CSI 1;m X; '~' for CSI n;m ~
  uint8_t number;   // n of CSI n;m ~
  KeyCode plain, shift, ctrl, alt;
};

constexpr ModifiedKey MODIFIED_KEYS[] = {
  {'A', 1, KC_UP, KC_UP, KC_CTRL_UP, KC_ALT_UP},
  {'B', 1, KC_DOWN, KC_DOWN, KC_CTRL_DOWN, KC_ALT_DOWN},
  {'C', 1, KC_RIGHT, KC_RIGHT, KC_CTRL_RIGHT, KC_ALT_RIGHT},
  {'D', 1, KC_LEFT, KC_LEFT, KC_CTRL_LEFT, KC_ALT_LEFT},
  {'H', 1, KC_HOME, KC_HOME, KC_CTRL_HOME, KC_ALT_HOME},
  {'F', 1, KC_END, KC_END, KC_CTRL_END, KC_ALT_END},
  {'P', 1, KC_F1, KC_SHIFT_F1, KC_CTRL_F1, KC_ALT_F1},
  {'Q', 1, KC_F2, KC_SHIFT_F2, KC_CTRL_F2, KC_ALT_F2},
  {'R', 1, KC_F3, KC_SHIFT_F3, KC_CTRL_F3, KC_ALT_F3},
  {'S', 1, KC_F4, KC_SHIFT_F4, KC_CTRL_F4, KC_ALT_F4},
  {'~', 1, KC_HOME, KC_HOME, KC_CTRL_HOME, KC_ALT_HOME},
  {'~', 2, KC_INS, KC_INS, KC_CTRL_INS, KC_ALT_INS},
  {'~', 3, KC_DEL, KC_DEL, KC_CTRL_DEL, KC_ALT_DEL},
  {'~', 4, KC_END, KC_END, KC_CTRL_END, KC_ALT_END},
  {'~', 5, KC_PGUP, KC_PGUP, KC_CTRL_PGUP, KC_ALT_PGUP},
  {'~', 6, KC_PGDN, KC_PGDN, KC_CTRL_PGDN, KC_ALT_PGDN},
  {'~', 7, KC_HOME, KC_HOME, KC_CTRL_HOME, KC_ALT_HOME},  // Home (rxvt)
  {'~', 8, KC_END, KC_END, KC_CTRL_END, KC_ALT_END},  // End (rxvt)
  {'~', 15, KC_F5, KC_SHIFT_F5, KC_CTRL_F5, KC_ALT_F5},
  {'~', 17, KC_F6, KC_SHIFT_F6, KC_CTRL_F6, KC_ALT_F6},
  {'~', 18, KC_F7, KC_SHIFT_F7, KC_CTRL_F7, KC_ALT_F7},
  {'~', 19, KC_F8, KC_SHIFT_F8, KC_CTRL_F8, KC_ALT_F8},
  {'~', 20, KC_F9, KC_SHIFT_F9, KC_CTRL_F9, KC_ALT_F9},
  {'~', 21, KC_F10, KC_SHIFT_F10, KC_CTRL_F10, KC_ALT_F10},
  {'~', 23, KC_F11, KC_SHIFT_F11, KC_CTRL_F11, KC_ALT_F11},
  {'~', 24, KC_F12, KC_SHIFT_F12, KC_CTRL_F12, KC_ALT_F12},
};
// clang-format on

constexpr int MODIFIER_COUNT = 7;       // xterm's m = 2 to 8: 1 + Shift 1 + Alt 2 + Ctrl 4
constexpr int RXVT_MODIFIER_COUNT = 3;  // rxvt's n$ Shift, n^ Ctrl, n@ Ctrl-Shift

// How many of the modified keys end in '~' and so also have rxvt forms.
constexpr int count_tilde_keys() {
  int n = 0;
  for (const ModifiedKey& k : MODIFIED_KEYS) n += k.final_byte == '~';
  return n;
}
constexpr int TILDE_KEYS = count_tilde_keys();
constexpr int GENERATED_ROWS =
    static_cast<int>(std::size(MODIFIED_KEYS)) * MODIFIER_COUNT + TILDE_KEYS * RXVT_MODIFIER_COUNT;
constexpr int TABLE_ROWS = static_cast<int>(std::size(FIXED_ROWS)) + GENERATED_ROWS;

// The PC key for xterm modifier m: Alt wins over Ctrl, Ctrl over Shift, as the
// PC keyboard has one code per key and modifier.
constexpr KeyCode key_for(const ModifiedKey& k, int m) {
  const int bits = m - 1;
  if (bits & 2) return k.alt;
  if (bits & 4) return k.ctrl;
  if (bits & 1) return k.shift;
  return k.plain;
}

constexpr int put_number(char* out, int at, int n) {
  if (n >= 10) out[at++] = static_cast<char>('0' + n / 10);
  out[at++] = static_cast<char>('0' + n % 10);
  return at;
}

// ESC [ 1 ; m X  or  ESC [ n ; m ~ : the xterm form of a modified key.
constexpr KeyRow xterm_row(const ModifiedKey& k, int m) {
  KeyRow row{};
  int at = 0;
  row.seq[at++] = '\033';
  row.seq[at++] = '[';
  at = put_number(row.seq, at, k.number);
  row.seq[at++] = ';';
  at = put_number(row.seq, at, m);
  row.seq[at++] = k.final_byte;
  row.key = key_for(k, m);
  return row;
}

// ESC [ n $, ESC [ n ^, ESC [ n @ : the rxvt form of Shift, Ctrl, Ctrl-Shift.
constexpr KeyRow rxvt_row(const ModifiedKey& k, int which) {
  constexpr char FINALS[] = {'$', '^', '@'};
  KeyRow row{};
  int at = 0;
  row.seq[at++] = '\033';
  row.seq[at++] = '[';
  at = put_number(row.seq, at, k.number);
  row.seq[at++] = FINALS[which];
  row.key = which == 0 ? k.shift : k.ctrl;
  return row;
}

consteval std::array<KeyRow, TABLE_ROWS> make_table() {
  std::array<KeyRow, TABLE_ROWS> table{};
  int at = 0;
  for (const KeyRow& row : FIXED_ROWS) table[at++] = row;
  for (const ModifiedKey& k : MODIFIED_KEYS) {
    for (int m = 2; m <= 8; ++m) table[at++] = xterm_row(k, m);
    if (k.final_byte == '~') {
      for (int which = 0; which < RXVT_MODIFIER_COUNT; ++which) table[at++] = rxvt_row(k, which);
    }
  }
  return table;
}

constexpr std::array<KeyRow, TABLE_ROWS> KEY_TABLE = make_table();
static_assert(KEY_TABLE[TABLE_ROWS - 1].seq[0] == '\033', "every generated row is filled");

// The terminal's own sequences, filled from its terminfo entry at start-up.
constexpr int EXTRA_CAPACITY = 64;
struct ExtraRow {
  uint8_t seq[16];
  uint8_t len;
  uint16_t key;
};
struct ExtraRows {
  ExtraRow rows[EXTRA_CAPACITY] = {};
  int count = 0;
};
ExtraRows extra;

// The PC key of Alt and an ordinary key; 0 where the keyboard has none.
// clang-format off
constexpr KeyCode ALT_LETTER[26] = {
  KC_ALT_A, KC_ALT_B, KC_ALT_C, KC_ALT_D, KC_ALT_E, KC_ALT_F, KC_ALT_G, KC_ALT_H, KC_ALT_I,
  KC_ALT_J, KC_ALT_K, KC_ALT_L, KC_ALT_M, KC_ALT_N, KC_ALT_O, KC_ALT_P, KC_ALT_Q, KC_ALT_R,
  KC_ALT_S, KC_ALT_T, KC_ALT_U, KC_ALT_V, KC_ALT_W, KC_ALT_X, KC_ALT_Y, KC_ALT_Z,
};
// clang-format on

KeyCode alt_key(uint8_t c) {
  if (c >= '1' && c <= '9') return static_cast<KeyCode>(KC_ALT_1 + ((c - '1') << 8));
  if (c == '0') return KC_ALT_0;
  if (c >= 'a' && c <= 'z') return ALT_LETTER[c - 'a'];
  if (c >= 'A' && c <= 'Z') return ALT_LETTER[c - 'A'];
  switch (c) {
    case '-': return KC_ALT_MINUS;
    case '=': return KC_ALT_EQUALS;
    case '[': return KC_ALT_LBRACKET;
    case ']': return KC_ALT_RBRACKET;
    case ';': return KC_ALT_SEMICOLON;
    case '\'': return KC_ALT_QUOTE;
    case '`': return KC_ALT_BACKQUOTE;
    case '\\': return KC_ALT_BACKSLASH;
    case ',': return KC_ALT_COMMA;
    case '.': return KC_ALT_PERIOD;
    case '/': return KC_ALT_SLASH;
    case KC_ENTER: return KC_ALT_ENTER;
    case 0x7F:
    case KC_BACKSPACE: return KC_ALT_BACKSPACE;
    case KC_TAB: return KC_ALT_TAB;
    default: return 0;
  }
}

int emit(KeyEvent* out, KeyKind kind, uint16_t key, int used) {
  out->kind = kind;
  out->key = key;
  return used;
}

int drop(KeyEvent* out, int used) { return emit(out, KeyKind::none, 0, used); }

bool same(const uint8_t* buf, int len, const char* seq) {
  int i = 0;
  for (; seq[i] != '\0'; ++i)
    if (i >= len || buf[i] != static_cast<uint8_t>(seq[i])) return false;
  return i == len;
}

// The table row for the complete sequence buf[0..len), or nullptr.
const KeyRow* find_row(const uint8_t* buf, int len) {
  for (const KeyRow& row : KEY_TABLE)
    if (same(buf, len, row.seq)) return &row;
  return nullptr;
}

// The Alt form of a key decoded from an ESC-prefixed sequence (rxvt sends
// Alt-Up as ESC ESC [A), or 0 when the PC keyboard has none.
uint16_t alt_form(uint16_t key) {
  // A key already modified keeps Alt too: mlterm with meta sending Escape
  // sends Alt-Right as ESC and its own Alt-Right, ESC [ 1 ; 3 C.
  for (const ModifiedKey& k : MODIFIED_KEYS)
    if (key == k.plain || key == k.shift || key == k.ctrl || key == k.alt) return k.alt;
  return 0;
}

// Matches the terminal's own sequences: bytes used, 0 for a prefix of one
// (more needed), -1 for none.
int match_extra(const uint8_t* buf, int len, uint16_t* key) {
  bool prefix = false;
  for (int i = 0; i < extra.count; ++i) {
    const ExtraRow& row = extra.rows[i];
    int n = 0;
    while (n < row.len && n < len && buf[n] == row.seq[n]) ++n;
    if (n == row.len) {
      *key = row.key;
      return row.len;
    }
    if (n == len) prefix = true;
  }
  return prefix ? 0 : -1;
}

// The length of the CSI or SS3 sequence at buf (buf[0] ESC, buf[1] '[' or
// 'O'): n > 0 when complete, 0 when unfinished, -n when broken after n bytes.
int sequence_length(const uint8_t* buf, int len) {
  int i = 2;
  if (buf[1] == '[' && len > 2 && buf[2] == '[') {  // Linux console F1-F5: ESC [ [ A
    return len > 3 ? 4 : 0;
  }
  if (buf[1] == '[' && len > 2 && buf[2] == '<') {
    // A mouse report runs to its final byte whatever comes before it (a
    // minus sign, say), so that a malformed one is dropped whole.
    i = 3;
    while (i < len && buf[i] >= 0x20 && buf[i] <= 0x3F) ++i;
    if (i == len) return i >= KEY_SEQUENCE_MAX ? -i : 0;
    return buf[i] >= 0x40 && buf[i] <= 0x7E ? i + 1 : -i;
  }
  while (i < len && buf[i] >= 0x30 && buf[i] <= 0x3F) ++i;  // parameters
  while (i < len && buf[i] >= 0x20 && buf[i] <= 0x2F) {     // intermediates
    if (buf[i] == '$' && buf[1] == '[') return i + 1;       // rxvt ends Shift keys with '$'
    ++i;
  }
  if (i == len) return i >= KEY_SEQUENCE_MAX ? -i : 0;
  if (buf[i] >= 0x40 && buf[i] <= 0x7E) return i + 1;
  return -i;
}

// The parameters of a CSI sequence buf[0..n) as numbers, up to `most`;
// how many, or -1 when they are not plain numbers separated by ';'.
int csi_numbers(const uint8_t* buf, int n, int* numbers, int most) {
  int count = 0;
  int value = -1;
  for (int i = 2; i < n - 1; ++i) {
    const uint8_t c = buf[i];
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 0x10FFFF) return -1;
    } else if (c == ';' && value >= 0 && count < most - 1) {
      numbers[count++] = value;
      value = -1;
    } else {
      return -1;
    }
  }
  if (value < 0 || count >= most) return -1;
  numbers[count++] = value;
  return count;
}

// The PC key of a character typed with the modifier bits of xterm's m - 1
// (1 Shift, 2 Alt, 4 Ctrl), or 0 for one the PC keyboard has no code for.
uint16_t key_with_modifiers(int cp, int bits) {
  if (cp == 0x7F || cp == KC_BACKSPACE) cp = KC_BACKSPACE;
  if (bits & 2) return alt_key(cp < 0x80 ? static_cast<uint8_t>(cp) : 0);
  if (bits & 4) {
    if ((cp >= 'a' && cp <= 'z') || (cp >= '@' && cp <= '_')) return static_cast<uint16_t>(cp & 0x1F);
    return 0;
  }
  if (cp == KC_TAB && (bits & 1)) return KC_SHIFT_TAB;
  if (cp < 0x80) return cp >= 1 ? static_cast<uint16_t>(cp) : 0;
  const int b = cp437_from_unicode(static_cast<char32_t>(cp));
  return b > 0 ? static_cast<uint16_t>(b) : 0;
}

// xterm's modifyOtherKeys forms of an ordinary key with modifiers, CSI 27 ; m
// ; c ~ and CSI c ; m u (c the character's code point): the PC key, 0 for a
// key of that form the PC keyboard lacks, NOT_OTHER_KEY for a sequence of
// another form.
constexpr uint16_t NOT_OTHER_KEY = 0xFFFF;
uint16_t other_key(const uint8_t* buf, int n) {
  const uint8_t final_byte = buf[n - 1];
  if (final_byte != '~' && final_byte != 'u') return NOT_OTHER_KEY;
  int numbers[3];
  const int count = csi_numbers(buf, n, numbers, 3);
  int cp = 0, m = 1;
  if (final_byte == '~' && count == 3 && numbers[0] == 27) {
    m = numbers[1];
    cp = numbers[2];
  } else if (final_byte == 'u' && (count == 1 || count == 2)) {
    cp = numbers[0];
    m = count == 2 ? numbers[1] : 1;
  } else {
    return NOT_OTHER_KEY;
  }
  if (m < 1 || m > 16) return 0;
  return key_with_modifiers(cp, (m - 1) & 7);
}

// An escape sequence, or Alt with a key, or Escape itself.
int decode_escape(const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  uint16_t key = 0;
  const int extra_used = match_extra(buf, len, &key);
  if (extra_used > 0) return emit(out, key ? KeyKind::key : KeyKind::none, key, extra_used);
  if (extra_used == 0 && !expired) return 0;

  if (len == 1) return expired ? emit(out, KeyKind::key, ESC, 1) : 0;
  const uint8_t second = buf[1];

  if (second == '[' && len > 2 && buf[2] == 'M') {
    // The legacy mouse report: its three bytes after ESC [ M may be anything
    // from 32 to 255, so they are counted, not scanned like parameters.
    if (len < MOUSE_LEGACY_LENGTH) return expired ? drop(out, len) : 0;
    if (!mouse_decode_legacy(buf, &out->mouse)) return drop(out, MOUSE_LEGACY_LENGTH);
    return emit(out, KeyKind::mouse, 0, MOUSE_LEGACY_LENGTH);
  }

  if (second == '[' || second == 'O') {
    const int n = sequence_length(buf, len);
    if (n == 0) {
      if (!expired) return 0;
      // Nothing followed ESC [ or ESC O: Alt with that key, which no mode uses.
      if (len == 2) return emit(out, KeyKind::key, alt_key(second), 2);
      // Cut short by the Escape delay: what came is dropped, and whatever
      // comes after the delay is a key of its own, never taken as the rest.
      return drop(out, len);
    }
    if (n < 0) return -n >= KEY_SEQUENCE_MAX && -n == len ? emit(out, KeyKind::cut_short, 0, len) : drop(out, -n);
    // Longer than a sequence may be: bytes in the same read past the limit
    // would otherwise give another answer than bytes coming one at a time.
    if (n > KEY_SEQUENCE_MAX) return drop(out, n);
    if (second == '[' && buf[2] == '<' && (buf[n - 1] == 'M' || buf[n - 1] == 'm')) {
      if (!mouse_decode_sgr(buf, n, &out->mouse)) return drop(out, n);
      return emit(out, KeyKind::mouse, 0, n);
    }
    if (second == '[') {
      const uint16_t other = other_key(buf, n);
      if (other != NOT_OTHER_KEY) return other ? emit(out, KeyKind::key, other, n) : drop(out, n);
    }
    const KeyRow* row = find_row(buf, n);
    if (!row || (row->kind == KeyKind::key && row->key == 0)) return drop(out, n);
    return emit(out, row->kind, row->key, n);
  }

  if (second == ESC) {
    // ESC ESC: Alt with the key that the second ESC begins, else two Escapes.
    if (len == 2) return expired ? emit(out, KeyKind::key, ESC, 1) : 0;
    if (buf[2] == '[' || buf[2] == 'O') {
      KeyEvent inner;
      const int n = decode_escape(buf + 1, len - 1, expired, &inner);
      // Past the longest sequence waited for, the first ESC is Escape alone.
      if (n == 0) return len >= KEY_SEQUENCE_MAX ? emit(out, KeyKind::key, ESC, 1) : 0;
      if (inner.kind == KeyKind::key) {
        const uint16_t alt = alt_form(inner.key);
        if (alt) return emit(out, KeyKind::key, alt, n + 1);
      }
    }
    return emit(out, KeyKind::key, ESC, 1);
  }

  const KeyCode alt = alt_key(second);
  if (alt) return emit(out, KeyKind::key, alt, 2);
  // Alt with a printable character the PC keyboard gives no code: no key.
  if (second >= 0x20 && second <= 0x7E) return drop(out, 2);
  // Anything else (a control byte, a UTF-8 character): Escape, then that.
  return emit(out, KeyKind::key, ESC, 1);
}

// Which part of a sequence cut short at buf[0..used) is still to come.
SequenceTail tail_after(const uint8_t* buf, int used) {
  if (buf[1] == '[' && buf[2] == '<') return SequenceTail::report;
  for (int i = 2; i < used; ++i)
    if (buf[i] >= 0x20 && buf[i] <= 0x2F) return SequenceTail::intermediates;
  return SequenceTail::parameters;
}

// Drops what follows of a sequence cut short, by the rule sequence_length
// reads a whole one with: the bytes it would have taken and its final byte.
// Returns how many bytes it dropped; the tail is over once a byte that
// cannot continue it has come (and is left for the decoder).
int skip_tail(KeyStream* stream, const uint8_t* buf, int len) {
  for (int i = 0; i < len; ++i) {
    const uint8_t c = buf[i];
    const bool parameter = c >= 0x30 && c <= 0x3F, intermediate = c >= 0x20 && c <= 0x2F;
    if (stream->tail == SequenceTail::report && (parameter || intermediate)) continue;
    if (stream->tail == SequenceTail::parameters && parameter) continue;
    if (stream->tail != SequenceTail::report && intermediate) {
      stream->tail = SequenceTail::intermediates;
      if (c != '$' || !stream->tail_csi) continue;
      stream->tail = SequenceTail::none;  // rxvt's Shift keys end with '$'
      return i + 1;
    }
    stream->tail = SequenceTail::none;
    return c >= 0x40 && c <= 0x7E ? i + 1 : i;
  }
  return len;
}

// Whether buf[0..used) is an arrow in application mode, ESC O A to D, alone
// or after Alt's ESC.
bool application_arrow(const uint8_t* buf, int used) {
  const int at = used == 4 && buf[1] == ESC ? 1 : 0;
  return used == at + 3 && buf[0] == ESC && buf[at + 1] == 'O' && buf[at + 2] >= 'A' && buf[at + 2] <= 'D';
}

// PuTTY's Ctrl-arrow, the normal-mode ESC [ A to D of a terminal whose plain
// arrows are in application mode: `key` as the Ctrl-arrow, any other key as
// it came.
uint16_t putty_ctrl_arrow(const uint8_t* buf, int used, uint16_t key) {
  if (used != 3 || buf[0] != ESC || buf[1] != '[') return key;
  for (const ModifiedKey& k : MODIFIED_KEYS)
    if (k.final_byte == buf[2] && k.number == 1 && k.plain == key && buf[2] <= 'D') return k.ctrl;
  return key;
}

// A UTF-8 character as its code page 437 byte.
int decode_utf8(const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  const Utf8Char c = utf8_decode(buf, static_cast<size_t>(len));
  if (c.len == 0) return expired ? drop(out, len) : 0;
  if (c.len < 0) return drop(out, -c.len);
  const int b = cp437_from_unicode(c.cp);
  if (b <= 0) return drop(out, c.len);
  return emit(out, KeyKind::key, static_cast<uint16_t>(b), c.len);
}
}  // namespace

int key_decode(const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  if (len <= 0) return 0;
  const uint8_t b = buf[0];
  if (b == ESC) return decode_escape(buf, len, expired, out);
  if (b == 0) return drop(out, 1);                                      // Ctrl-@: no key
  if (b == 0x7F || b == 0x08) return emit(out, KeyKind::key, 0x08, 1);  // Backspace, Ctrl-H
  if (b < 0x80) return emit(out, KeyKind::key, b, 1);
  return decode_utf8(buf, len, expired, out);
}

int key_stream_decode(KeyStream* stream, const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  if (stream->tail != SequenceTail::none) {
    const int skipped = skip_tail(stream, buf, len);
    if (skipped > 0) return drop(out, skipped);
    if (len == 0) return 0;
  }
  const int used = key_decode(buf, len, expired, out);
  if (used <= 0) return used;
  if (out->kind == KeyKind::cut_short) {
    stream->tail = tail_after(buf, used);
    stream->tail_csi = buf[1] == '[';
  } else if (out->kind == KeyKind::key) {
    if (application_arrow(buf, used)) stream->application_arrows = true;
    if (stream->application_arrows) out->key = putty_ctrl_arrow(buf, used, out->key);
  }
  return used;
}

bool key_decode_add_sequence(const char* seq, uint16_t key) {
  if (!seq || static_cast<uint8_t>(seq[0]) != ESC || extra.count == EXTRA_CAPACITY) return false;
  int len = 0;
  while (seq[len] != '\0') {
    if (len == 15) return false;
    ++len;
  }
  if (len < 2) return false;
  ExtraRow& row = extra.rows[extra.count++];
  for (int i = 0; i < len; ++i) row.seq[i] = static_cast<uint8_t>(seq[i]);
  row.len = static_cast<uint8_t>(len);
  row.key = key;
  return true;
}

void key_decode_clear_sequences() { extra.count = 0; }

namespace {
// The keys of the terminal's own entry that the decoder learns, beside the
// built-in rows above.
struct KeyCapability {
  Cap cap;
  KeyCode key;
};
// clang-format off
constexpr KeyCapability KEY_CAPABILITIES[] = {
  {Cap::kf1, KC_F1},     {Cap::kf2, KC_F2},   {Cap::kf3, KC_F3},     {Cap::kf4, KC_F4},     {Cap::kf5, KC_F5},
  {Cap::kf6, KC_F6},     {Cap::kf7, KC_F7},   {Cap::kf8, KC_F8},     {Cap::kf9, KC_F9},     {Cap::kf10, KC_F10},
  {Cap::khome, KC_HOME}, {Cap::kend, KC_END}, {Cap::kpp, KC_PGUP},   {Cap::knp, KC_PGDN},   {Cap::kich1, KC_INS},
  {Cap::kdch1, KC_DEL},  {Cap::kcuu1, KC_UP}, {Cap::kcud1, KC_DOWN}, {Cap::kcub1, KC_LEFT}, {Cap::kcuf1, KC_RIGHT},
  {Cap::kLFT5, KC_CTRL_LEFT}, {Cap::kRIT5, KC_CTRL_RIGHT}, {Cap::kUP5, KC_CTRL_UP},   {Cap::kDN5, KC_CTRL_DOWN},
  {Cap::kUP3, KC_ALT_UP},     {Cap::kDN3, KC_ALT_DOWN},    {Cap::kLFT3, KC_ALT_LEFT}, {Cap::kRIT3, KC_ALT_RIGHT},
};
// clang-format on
}  // namespace

void key_decode_learn(const Capabilities& caps) {
  key_decode_clear_sequences();
  for (const KeyCapability& k : KEY_CAPABILITIES)
    if (const char* s = caps[k.cap]) key_decode_add_sequence(s, k.key);
}
