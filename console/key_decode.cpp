// The key decoder: escape sequences of the common terminal families, Alt as an
// ESC prefix, UTF-8 characters mapped to code page 437, and bracketed paste
// markers. Its caller is the terminal backend (console/terminal_backend.cpp).
#include "console/key_decode.h"

#include <array>
#include <cstddef>

#include "console/cp437.h"

namespace {
constexpr uint8_t ESC = 0x1B;

struct KeyRow {
  char seq[12];     // the bytes, 0-terminated
  uint16_t key;     // ordinary byte, or scan code times 256; 0 = known but no PC key
  KeyKind kind = KeyKind::key;
};

// clang-format off
constexpr KeyRow FIXED_ROWS[] = {
  // Cursor keys: ANSI (normal cursor mode) and SS3 (application mode, after smkx).
  {"\033[A", 0x4800},   // Up     00h 48h
  {"\033[B", 0x5000},   // Down   00h 50h
  {"\033[C", 0x4D00},   // Right  00h 4Dh
  {"\033[D", 0x4B00},   // Left   00h 4Bh
  {"\033OA", 0x4800},   // Up     00h 48h
  {"\033OB", 0x5000},   // Down   00h 50h
  {"\033OC", 0x4D00},   // Right  00h 4Dh
  {"\033OD", 0x4B00},   // Left   00h 4Bh
  // xterm Home and End: CSI in normal mode, SS3 in application mode.
  {"\033[H", 0x4700},   // Home   00h 47h
  {"\033[F", 0x4F00},   // End    00h 4Fh
  {"\033OH", 0x4700},   // Home   00h 47h
  {"\033OF", 0x4F00},   // End    00h 4Fh
  // VT220 editing keypad, as sent by tmux, screen and the Linux console.
  {"\033[1~", 0x4700},  // Home   00h 47h
  {"\033[2~", 0x5200},  // Ins    00h 52h
  {"\033[3~", 0x5300},  // Del    00h 53h
  {"\033[4~", 0x4F00},  // End    00h 4Fh
  {"\033[5~", 0x4900},  // PgUp   00h 49h
  {"\033[6~", 0x5100},  // PgDn   00h 51h
  // rxvt Home and End.
  {"\033[7~", 0x4700},  // Home   00h 47h
  {"\033[8~", 0x4F00},  // End    00h 4Fh
  // Function keys: xterm F1-F4 as SS3, everyone's F5-F12 as CSI n ~.
  {"\033OP", 0x3B00},   // F1     00h 3Bh
  {"\033OQ", 0x3C00},   // F2     00h 3Ch
  {"\033OR", 0x3D00},   // F3     00h 3Dh
  {"\033OS", 0x3E00},   // F4     00h 3Eh
  {"\033[15~", 0x3F00}, // F5     00h 3Fh
  {"\033[17~", 0x4000}, // F6     00h 40h
  {"\033[18~", 0x4100}, // F7     00h 41h
  {"\033[19~", 0x4200}, // F8     00h 42h
  {"\033[20~", 0x4300}, // F9     00h 43h
  {"\033[21~", 0x4400}, // F10    00h 44h
  {"\033[23~", 0x8500}, // F11    00h 85h (rxvt and the Linux console also send it for Shift-F1)
  {"\033[24~", 0x8600}, // F12    00h 86h (likewise Shift-F2)
  // rxvt and VT220 F1-F4.
  {"\033[11~", 0x3B00}, // F1     00h 3Bh
  {"\033[12~", 0x3C00}, // F2     00h 3Ch
  {"\033[13~", 0x3D00}, // F3     00h 3Dh
  {"\033[14~", 0x3E00}, // F4     00h 3Eh
  // Linux console F1-F5.
  {"\033[[A", 0x3B00},  // F1     00h 3Bh
  {"\033[[B", 0x3C00},  // F2     00h 3Ch
  {"\033[[C", 0x3D00},  // F3     00h 3Dh
  {"\033[[D", 0x3E00},  // F4     00h 3Eh
  {"\033[[E", 0x3F00},  // F5     00h 3Fh
  // rxvt and the Linux console: Shift-F3 to Shift-F10 as F13 to F20.
  {"\033[25~", 0x5600}, // Shift-F3   00h 56h
  {"\033[26~", 0x5700}, // Shift-F4   00h 57h
  {"\033[28~", 0x5800}, // Shift-F5   00h 58h
  {"\033[29~", 0x5900}, // Shift-F6   00h 59h
  {"\033[31~", 0x5A00}, // Shift-F7   00h 5Ah
  {"\033[32~", 0x5B00}, // Shift-F8   00h 5Bh
  {"\033[33~", 0x5C00}, // Shift-F9   00h 5Ch
  {"\033[34~", 0x5D00}, // Shift-F10  00h 5Dh
  // rxvt modified cursor keys: Shift as CSI a-d, Ctrl as SS3 a-d.
  {"\033[a", 0x4800},   // Shift-Up    00h 48h
  {"\033[b", 0x5000},   // Shift-Down  00h 50h
  {"\033[c", 0x4D00},   // Shift-Right 00h 4Dh
  {"\033[d", 0x4B00},   // Shift-Left  00h 4Bh
  {"\033Oa", 0x8D00},   // Ctrl-Up     00h 8Dh
  {"\033Ob", 0x9100},   // Ctrl-Down   00h 91h
  {"\033Oc", 0x7400},   // Ctrl-Right  00h 74h
  {"\033Od", 0x7300},   // Ctrl-Left   00h 73h
  // Shift-Tab (xterm, tmux, rxvt).
  {"\033[Z", 0x0F00},   // Shift-Tab   00h 0Fh
  // Numeric keypad in application mode (xterm, rxvt): the characters it stands for.
  {"\033OM", 0x0D},     // keypad Enter  0Dh
  {"\033Oj", '*'},      // keypad *      2Ah
  {"\033Ok", '+'},      // keypad +      2Bh
  {"\033Ol", ','},      // keypad ,      2Ch
  {"\033Om", '-'},      // keypad -      2Dh
  {"\033On", '.'},      // keypad .      2Eh
  {"\033Oo", '/'},      // keypad /      2Fh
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
  uint8_t plain, shift, ctrl, alt;
};

constexpr ModifiedKey MODIFIED_KEYS[] = {
  {'A', 1, 0x48, 0x48, 0x8D, 0x98},  // Up
  {'B', 1, 0x50, 0x50, 0x91, 0xA0},  // Down
  {'C', 1, 0x4D, 0x4D, 0x74, 0x9D},  // Right
  {'D', 1, 0x4B, 0x4B, 0x73, 0x9B},  // Left
  {'H', 1, 0x47, 0x47, 0x77, 0x97},  // Home
  {'F', 1, 0x4F, 0x4F, 0x75, 0x9F},  // End
  {'P', 1, 0x3B, 0x54, 0x5E, 0x68},  // F1
  {'Q', 1, 0x3C, 0x55, 0x5F, 0x69},  // F2
  {'R', 1, 0x3D, 0x56, 0x60, 0x6A},  // F3
  {'S', 1, 0x3E, 0x57, 0x61, 0x6B},  // F4
  {'~', 1, 0x47, 0x47, 0x77, 0x97},  // Home
  {'~', 2, 0x52, 0x52, 0x92, 0xA2},  // Ins
  {'~', 3, 0x53, 0x53, 0x93, 0xA3},  // Del
  {'~', 4, 0x4F, 0x4F, 0x75, 0x9F},  // End
  {'~', 5, 0x49, 0x49, 0x84, 0x99},  // PgUp
  {'~', 6, 0x51, 0x51, 0x76, 0xA1},  // PgDn
  {'~', 7, 0x47, 0x47, 0x77, 0x97},  // Home (rxvt)
  {'~', 8, 0x4F, 0x4F, 0x75, 0x9F},  // End (rxvt)
  {'~', 15, 0x3F, 0x58, 0x62, 0x6C}, // F5
  {'~', 17, 0x40, 0x59, 0x63, 0x6D}, // F6
  {'~', 18, 0x41, 0x5A, 0x64, 0x6E}, // F7
  {'~', 19, 0x42, 0x5B, 0x65, 0x6F}, // F8
  {'~', 20, 0x43, 0x5C, 0x66, 0x70}, // F9
  {'~', 21, 0x44, 0x5D, 0x67, 0x71}, // F10
  {'~', 23, 0x85, 0x87, 0x89, 0x8B}, // F11
  {'~', 24, 0x86, 0x88, 0x8A, 0x8C}, // F12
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
constexpr uint8_t scan_for(const ModifiedKey& k, int m) {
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
  row.key = static_cast<uint16_t>(scan_for(k, m) << 8);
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
  row.key = static_cast<uint16_t>((which == 0 ? k.shift : k.ctrl) << 8);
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
ExtraRow extra[EXTRA_CAPACITY];
int extra_count = 0;

// PC scan codes of Alt and an ordinary key; 0 where the keyboard has none.
// clang-format off
constexpr uint8_t ALT_LETTER[26] = {
  0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A-M
  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N-Z
};
// clang-format on

uint8_t alt_scan(uint8_t c) {
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(0x78 + (c - '1'));  // Alt-1 00h 78h .. Alt-9 00h 80h
  if (c == '0') return 0x81;                                                 // Alt-0 00h 81h
  if (c >= 'a' && c <= 'z') return ALT_LETTER[c - 'a'];
  if (c >= 'A' && c <= 'Z') return ALT_LETTER[c - 'A'];
  switch (c) {
    case '-': return 0x82;
    case '=': return 0x83;
    case '[': return 0x1A;
    case ']': return 0x1B;
    case ';': return 0x27;
    case '\'': return 0x28;
    case '`': return 0x29;
    case '\\': return 0x2B;
    case ',': return 0x33;
    case '.': return 0x34;
    case '/': return 0x35;
    case 0x0D: return 0x1C;  // Alt-Enter
    case 0x7F:
    case 0x08: return 0x0E;  // Alt-Backspace
    case 0x09: return 0xA5;  // Alt-Tab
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
  for (const ModifiedKey& k : MODIFIED_KEYS)
    if (key == (k.plain << 8)) return static_cast<uint16_t>(k.alt << 8);
  return 0;
}

// Matches the terminal's own sequences: bytes used, 0 for a prefix of one
// (more needed), -1 for none.
int match_extra(const uint8_t* buf, int len, uint16_t* key) {
  bool prefix = false;
  for (int i = 0; i < extra_count; ++i) {
    const ExtraRow& row = extra[i];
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
  while (i < len && buf[i] >= 0x30 && buf[i] <= 0x3F) ++i;  // parameters
  while (i < len && buf[i] >= 0x20 && buf[i] <= 0x2F) {     // intermediates
    if (buf[i] == '$' && buf[1] == '[') return i + 1;       // rxvt ends Shift keys with '$'
    ++i;
  }
  if (i == len) return i >= KEY_SEQUENCE_MAX ? -i : 0;
  if (buf[i] >= 0x40 && buf[i] <= 0x7E) return i + 1;
  return -i;
}

// An escape sequence, or Alt with a key, or Escape itself.
int decode_escape(const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  uint16_t key = 0;
  const int extra_used = match_extra(buf, len, &key);
  if (extra_used > 0) return emit(out, key ? KeyKind::key : KeyKind::none, key, extra_used);
  if (extra_used == 0 && !expired) return 0;

  if (len == 1) return expired ? emit(out, KeyKind::key, ESC, 1) : 0;
  const uint8_t second = buf[1];

  if (second == '[' || second == 'O') {
    const int n = sequence_length(buf, len);
    if (n == 0) {
      if (!expired) return 0;
      // Nothing followed ESC [ or ESC O: Alt with that key, which no mode uses.
      if (len == 2) return emit(out, KeyKind::key, static_cast<uint16_t>(alt_scan(second) << 8), 2);
      return emit(out, KeyKind::cut_short, 0, len);
    }
    if (n < 0) return -n >= KEY_SEQUENCE_MAX && -n == len ? emit(out, KeyKind::cut_short, 0, len) : drop(out, -n);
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

  const uint8_t scan = alt_scan(second);
  if (scan) return emit(out, KeyKind::key, static_cast<uint16_t>(scan << 8), 2);
  // Alt with a printable character the PC keyboard gives no code: no key.
  if (second >= 0x20 && second <= 0x7E) return drop(out, 2);
  // Anything else (a control byte, a UTF-8 character): Escape, then that.
  return emit(out, KeyKind::key, ESC, 1);
}

// A UTF-8 character as its code page 437 byte.
int decode_utf8(const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  const uint8_t lead = buf[0];
  int need;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    cp = lead & 0x07;
  } else {
    return drop(out, 1);  // a continuation byte or an invalid lead
  }
  for (int i = 1; i < need; ++i) {
    if (i >= len) return expired ? drop(out, len) : 0;
    if ((buf[i] & 0xC0) != 0x80) return drop(out, i);
    cp = (cp << 6) | (buf[i] & 0x3F);
  }
  constexpr char32_t LEAST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < LEAST[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return drop(out, need);
  const int b = cp437_from_unicode(cp);
  if (b <= 0) return drop(out, need);
  return emit(out, KeyKind::key, static_cast<uint16_t>(b), need);
}
}  // namespace

int key_decode(const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  if (len <= 0) return 0;
  const uint8_t b = buf[0];
  if (b == ESC) return decode_escape(buf, len, expired, out);
  if (b == 0) return drop(out, 1);                                // Ctrl-@: no key
  if (b == 0x7F || b == 0x08) return emit(out, KeyKind::key, 0x08, 1);  // Backspace, Ctrl-H
  if (b < 0x80) return emit(out, KeyKind::key, b, 1);
  return decode_utf8(buf, len, expired, out);
}

int key_stream_decode(KeyStream* stream, const uint8_t* buf, int len, bool expired, KeyEvent* out) {
  if (stream->skipping_tail) {
    int i = 0;
    while (i < len && buf[i] >= 0x20 && buf[i] <= 0x3F) ++i;
    if (i < len) {
      stream->skipping_tail = false;
      if (buf[i] >= 0x40 && buf[i] <= 0x7E) ++i;  // the final byte
    }
    if (i > 0) return drop(out, i);
    if (len == 0) return 0;
  }
  const int used = key_decode(buf, len, expired, out);
  if (used > 0 && out->kind == KeyKind::cut_short) stream->skipping_tail = true;
  return used;
}

bool key_decode_add_sequence(const char* seq, uint16_t key) {
  if (!seq || static_cast<uint8_t>(seq[0]) != ESC || extra_count == EXTRA_CAPACITY) return false;
  int len = 0;
  while (seq[len] != '\0') {
    if (len == 15) return false;
    ++len;
  }
  if (len < 2) return false;
  ExtraRow& row = extra[extra_count++];
  for (int i = 0; i < len; ++i) row.seq[i] = static_cast<uint8_t>(seq[i]);
  row.len = static_cast<uint8_t>(len);
  row.key = key;
  return true;
}

void key_decode_clear_sequences() { extra_count = 0; }
