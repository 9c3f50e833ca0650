// The ANSI player: bytes to characters (code page 437 byte for byte, or
// UTF-8 through a pending buffer of one character), characters through the
// escape-sequence parser (the states of a VT500 terminal's, without the
// parts that only a terminal's modes use), and what is printed or moved or
// erased onto the page. Nothing here allocates, reads a file or keeps a
// pointer beyond the call.
#include "app/ansi_player.h"

#include <algorithm>
#include <cstring>

#include "app/char_width.h"
#include "console/cp437.h"
#include "console/utf8.h"

namespace {
constexpr char32_t NOT_UTF8 = 0xFFFFFFFF;  // a byte that does not begin or continue a character
constexpr char32_t BS = 0x08, HT = 0x09, LF = 0x0A, VT = 0x0B, FF = 0x0C, CR = 0x0D, SO = 0x0E, SI = 0x0F;
constexpr char32_t CAN = 0x18, SUB = 0x1A, ESC = 0x1B, DEL = 0x7F;
constexpr int TAB_STOP = 8;

// The DEC line-drawing set, 5Fh to 7Eh: what xterm shows for each byte. The
// byte each becomes is its code page 437 glyph's; where code page 437 has
// none (the control pictures, the scan lines, ≠) it becomes '?'.
// clang-format off
constexpr char32_t DEC_SHOWN[] = {
  /* 5F _ */ 0x0020,  // blank
  /* 60 ` */ 0x2666,  // ◆, drawn as ♦, its twin in code page 437
  /* 61 a */ 0x2592,  // ▒
  /* 62 b */ 0x2409,  // ␉
  /* 63 c */ 0x240C,  // ␌
  /* 64 d */ 0x240D,  // ␍
  /* 65 e */ 0x240A,  // ␊
  /* 66 f */ 0x00B0,  // °
  /* 67 g */ 0x00B1,  // ±
  /* 68 h */ 0x2424,  // ␤
  /* 69 i */ 0x240B,  // ␋
  /* 6A j */ 0x2518,  // ┘
  /* 6B k */ 0x2510,  // ┐
  /* 6C l */ 0x250C,  // ┌
  /* 6D m */ 0x2514,  // └
  /* 6E n */ 0x253C,  // ┼
  /* 6F o */ 0x23BA,  // ⎺ scan line 1
  /* 70 p */ 0x23BB,  // ⎻ scan line 3
  /* 71 q */ 0x2500,  // ─
  /* 72 r */ 0x23BC,  // ⎼ scan line 7
  /* 73 s */ 0x23BD,  // ⎽ scan line 9
  /* 74 t */ 0x251C,  // ├
  /* 75 u */ 0x2524,  // ┤
  /* 76 v */ 0x2534,  // ┴
  /* 77 w */ 0x252C,  // ┬
  /* 78 x */ 0x2502,  // │
  /* 79 y */ 0x2264,  // ≤
  /* 7A z */ 0x2265,  // ≥
  /* 7B { */ 0x03C0,  // π
  /* 7C | */ 0x2260,  // ≠
  /* 7D } */ 0x00A3,  // £
  /* 7E ~ */ 0x00B7,  // ·
};
// clang-format on
constexpr char32_t DEC_FIRST = 0x5F;
static_assert(std::size(DEC_SHOWN) == 0x7E - DEC_FIRST + 1);

// Typographic characters that code page 437 lacks, as the ASCII character
// that looks like them: the hyphens and dashes of typeset text (a manual
// page's hyphenation), curly quotes, primes, the minus and times signs.
// clang-format off
constexpr struct { char32_t cp; uint8_t ascii; } LOOK_ALIKES[] = {
  {0x00D7, 'x'},   // ×
  {0x2010, '-'},   // ‐ hyphen
  {0x2011, '-'},   // ‑ non-breaking hyphen
  {0x2012, '-'},   // ‒ figure dash
  {0x2013, '-'},   // – en dash
  {0x2014, '-'},   // — em dash
  {0x2015, '-'},   // ― horizontal bar
  {0x2018, '\''},  // ‘
  {0x2019, '\''},  // ’
  {0x201A, '\''},  // ‚
  {0x201B, '\''},  // ‛
  {0x201C, '"'},   // “
  {0x201D, '"'},   // ”
  {0x201E, '"'},   // „
  {0x201F, '"'},   // ‟
  {0x2032, '\''},  // ′
  {0x2033, '"'},   // ″
  {0x2039, '<'},   // ‹
  {0x203A, '>'},   // ›
  {0x2212, '-'},   // − minus
};
// clang-format on

// The ASCII look-alike of `cp`, or 0 when it has none.
uint8_t look_alike(char32_t cp) {
  for (const auto& entry : LOOK_ALIKES)
    if (entry.cp == cp) return entry.ascii;
  return 0;
}

int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

bool terminal(const Page* p) { return p->options.terminal; }
bool dos(const Page* p) { return p->options.encoding == PageEncoding::cp437; }
int64_t width(const Page* p) { return p->options.width; }

// Puts byte b (never 0, never LF) into a cell; what lies outside the kept
// rows and columns is only noted.
void put(Page* p, int64_t row, int64_t col, uint8_t b) {
  if (row >= PAGE_ROWS) {
    p->last_row_beyond = std::max(p->last_row_beyond, row);
    return;
  }
  const int r = static_cast<int>(row);
  if (col >= PAGE_COLS) {
    p->row_beyond[r] = true;
    return;
  }
  const int c = static_cast<int>(col);
  int16_t& len = p->row_len[r];
  if (c >= len) {
    std::memset(p->cells[r] + len, 0, static_cast<size_t>(c - len));
    len = static_cast<int16_t>(c + 1);
  }
  p->cells[r][c] = b;
}

// Empties columns [from, to) of row `row`.
void erase_cells(Page* p, int64_t row, int64_t from, int64_t to) {
  if (row >= PAGE_ROWS) return;
  const int r = static_cast<int>(row);
  int16_t& len = p->row_len[r];
  if (from >= len) return;
  const int a = static_cast<int>(std::max<int64_t>(from, 0));
  const int b = static_cast<int>(std::min<int64_t>(to, len));
  if (a >= b) return;
  std::memset(p->cells[r] + a, 0, static_cast<size_t>(b - a));
  if (b == len) {
    len = static_cast<int16_t>(a);
    while (len > 0 && p->cells[r][len - 1] == 0) --len;
  }
}

// Empties whole rows [from, to); rows past the kept ones count as emptied.
void erase_rows(Page* p, int64_t from, int64_t to) {
  for (int64_t r = std::max<int64_t>(from, 0); r < std::min<int64_t>(to, PAGE_ROWS); ++r) {
    p->row_len[r] = 0;
    p->row_beyond[r] = false;
  }
  if (p->last_row_beyond >= from && p->last_row_beyond < to) p->last_row_beyond = from > PAGE_ROWS ? from - 1 : -1;
}

void newline(Page* p) {
  ++p->cursor.row;
  p->cursor.col = 0;
  p->cursor.wrap_pending = false;
  p->line_started = false;
}

// Cursor moves: within the page's columns, never above its top, and down no
// further than its last kept row, as a terminal keeps them on its screen.
void move_to_col(Page* p, int64_t col) {
  p->cursor.col = clamp64(col, 0, width(p) - 1);
  p->cursor.wrap_pending = false;
}
void move_to_row(Page* p, int64_t row) {
  p->cursor.row = clamp64(row, 0, PAGE_ROWS - 1);
  p->cursor.wrap_pending = false;
}
void move_down(Page* p, int64_t n) {
  const int64_t row = p->cursor.row;
  p->cursor.row = std::min(row + n, std::max<int64_t>(row, PAGE_ROWS - 1));
  p->cursor.wrap_pending = false;
}
void move_up(Page* p, int64_t n) {
  p->cursor.row = std::max<int64_t>(p->cursor.row - n, 0);
  p->cursor.wrap_pending = false;
}

void tab_forward(Page* p) {
  const int64_t next = (p->cursor.col / TAB_STOP + 1) * TAB_STOP;
  if (terminal(p)) {
    move_to_col(p, next);
  } else {
    p->cursor.col = next;
  }
}

void tab_back(Page* p) { move_to_col(p, p->cursor.col == 0 ? 0 : (p->cursor.col - 1) / TAB_STOP * TAB_STOP); }

// BS: one column left, never past the first. In an ANSI screen from the
// last column with the wrap pending too, as xterm moves it.
void backspace(Page* p) {
  p->cursor.col = std::max<int64_t>(p->cursor.col - 1, 0);
  p->cursor.wrap_pending = false;
}

// Places a character's byte at the cursor and moves on: `cells` 2 for a
// wide character, which takes its byte and a blank.
void place(Page* p, uint8_t b, int cells) {
  PageCursor& cur = p->cursor;
  p->line_started = true;
  if (!terminal(p)) {
    put(p, cur.row, cur.col, b);
    if (cells == 2) put(p, cur.row, cur.col + 1, ' ');
    cur.col += cells;
    return;
  }
  const int64_t w = width(p);
  if (cells > w) cells = 1;
  if (cur.wrap_pending || cur.col + cells > w) {  // the deferred wrap, or a wide character that does not fit
    cur.col = 0;
    ++cur.row;
    cur.wrap_pending = false;
  }
  put(p, cur.row, cur.col, b);
  if (cells == 2) put(p, cur.row, cur.col + 1, ' ');
  cur.col += cells;
  if (cur.col >= w) {
    cur.col = w - 1;
    cur.wrap_pending = true;
  }
}

// A character to show: its code page 437 byte ('?' where there is none), through
// the DEC line-drawing set when that is in use.
void print(Page* p, char32_t u) {
  int cells = 1;
  uint8_t b;
  if (u == NOT_UTF8) {
    ++p->unmapped;
    b = '?';
  } else if (dos(p) || u < 0x80) {
    b = static_cast<uint8_t>(u);
  } else if (terminal(p) && u < 0xA0) {
    ++p->dropped;  // a C1 control character: a terminal shows nothing
    return;
  } else {
    cells = char_cells(u);
    if (cells == 0) return;  // a combining mark or a joiner: nothing of its own to show
    const int mapped = cells == 1 ? cp437_from_unicode(u) : -1;
    if (mapped > 0 && mapped != LF) {
      b = static_cast<uint8_t>(mapped);
    } else if ((b = look_alike(u)) != 0) {
      ++p->look_alikes;
    } else {
      ++p->unmapped;
      b = '?';
    }
  }
  if (u >= DEC_FIRST && u <= 0x7E && p->cursor.charset[p->cursor.shift] == '0') {
    const int mapped = cp437_from_unicode(DEC_SHOWN[u - DEC_FIRST]);
    if (mapped > 0) {
      b = static_cast<uint8_t>(mapped);
    } else {
      ++p->unmapped;
      b = '?';
    }
  }
  place(p, b, cells);
}

// A code page 437 byte that is no control shown as its glyph; 00h, which the
// PC shows as a blank, as a blank.
void print_glyph(Page* p, char32_t u) { place(p, u == 0 ? ' ' : static_cast<uint8_t>(u), 1); }

// A control character (below 20h, or DEL) that is not ESC, where the parser stands.
void control(Page* p, char32_t u) {
  switch (u) {
    case BS: backspace(p); return;
    case HT: tab_forward(p); return;
    case LF: newline(p); return;
    case CR:
      p->cursor.col = 0;
      p->cursor.wrap_pending = false;
      return;
    case SUB: p->ended = true; return;
    default: break;
  }
  if (dos(p)) {
    print_glyph(p, u);
    return;
  }
  if (!terminal(p)) {
    ++p->unmapped;  // a control character in a plain UTF-8 text
    place(p, '?', 1);
    return;
  }
  switch (u) {
    case VT:
    case FF: newline(p); return;
    case SO: p->cursor.shift = 1; return;
    case SI: p->cursor.shift = 0; return;
    default: ++p->dropped; return;  // NUL, BEL, CAN, DEL ...: a terminal does nothing with them
  }
}

void begin_escape(Page* p) {
  p->parse = PageParse::escape;
  p->intermediate = 0;
  p->sequence_start = p->taken - 1;
}

// The parameter i of a control sequence; 0 or missing is `fallback`.
int64_t param(const Page* p, int i, int64_t fallback) {
  if (i >= p->param_count || i >= PAGE_PARAMS || p->params[i] == 0) return fallback;
  return p->params[i];
}

void erase_display(Page* p, int64_t how) {
  const PageCursor& cur = p->cursor;
  switch (how) {
    case 0:
      erase_cells(p, cur.row, cur.col, PAGE_COLS);
      erase_rows(p, cur.row + 1, INT64_MAX);
      break;
    case 1:
      erase_rows(p, 0, cur.row);
      erase_cells(p, cur.row, 0, cur.col + 1);
      break;
    case 2:
      erase_rows(p, 0, INT64_MAX);
      if (dos(p)) move_to_row(p, 0), move_to_col(p, 0);  // ANSI.SYS homes the cursor too
      break;
    case 3: break;  // the terminal's scrolled-off lines: the page has none
    default: ++p->dropped; return;
  }
  p->cursor.wrap_pending = false;
}

void erase_line(Page* p, int64_t how) {
  const PageCursor& cur = p->cursor;
  switch (how) {
    case 0: erase_cells(p, cur.row, cur.col, PAGE_COLS); break;
    case 1: erase_cells(p, cur.row, 0, cur.col + 1); break;
    case 2: erase_cells(p, cur.row, 0, PAGE_COLS); break;
    default: ++p->dropped; return;
  }
  p->cursor.wrap_pending = false;
}

// The final byte of a control sequence: the moves, erases and saves act;
// everything else (SGR among them) is dropped.
void csi_dispatch(Page* p, char32_t final) {
  if (p->colon || p->intermediate != 0 || (p->marker != 0 && !(p->marker == '?' && (final == 'J' || final == 'K')))) {
    ++p->dropped;
    return;
  }
  const int64_t n = param(p, 0, 1);
  PageCursor& cur = p->cursor;
  switch (final) {
    case 'A': move_up(p, n); break;  // CUU
    case 'B':
    case 'e': move_down(p, n); break;  // CUD, VPR
    case 'C':
    case 'a': move_to_col(p, cur.col + n); break;         // CUF, HPR
    case 'D': move_to_col(p, cur.col - n); break;         // CUB
    case 'E': move_down(p, n), move_to_col(p, 0); break;  // CNL
    case 'F': move_up(p, n), move_to_col(p, 0); break;    // CPL
    case 'G':
    case '`': move_to_col(p, n - 1); break;  // CHA, HPA
    case 'H':
    case 'f':  // CUP, HVP
      move_to_row(p, n - 1);
      move_to_col(p, param(p, 1, 1) - 1);
      break;
    case 'd': move_to_row(p, n - 1); break;  // VPA
    case 'I':
      for (int64_t i = 0; i < std::min<int64_t>(n, PAGE_COLS); ++i) tab_forward(p);
      break;  // CHT
    case 'Z':
      for (int64_t i = 0; i < std::min<int64_t>(n, PAGE_COLS); ++i) tab_back(p);
      break;                                            // CBT
    case 'J': erase_display(p, param(p, 0, 0)); break;  // ED, DECSED
    case 'K': erase_line(p, param(p, 0, 0)); break;     // EL, DECSEL
    case 'X':                                           // ECH
      erase_cells(p, cur.row, cur.col, cur.col + n);
      cur.wrap_pending = false;
      break;
    case 's':  // SCOSC
      if (p->param_count > 0)
        ++p->dropped;
      else
        p->saved = cur;
      break;
    case 'u':  // SCORC
      if (p->param_count > 0)
        ++p->dropped;
      else
        cur = p->saved;
      break;
    default: ++p->dropped; break;
  }
}

// The final byte of an escape sequence (ESC, any intermediate, the final).
void esc_dispatch(Page* p, char32_t final) {
  PageCursor& cur = p->cursor;
  if (p->intermediate == '(' || p->intermediate == ')') {  // designate G0, G1
    cur.charset[p->intermediate == ')'] = final == '0' ? '0' : 'B';
    return;
  }
  if (p->intermediate != 0) {
    ++p->dropped;
    return;
  }
  switch (final) {
    case '7': p->saved = cur; break;  // DECSC
    case '8': cur = p->saved; break;  // DECRC
    case 'D':                         // IND
      ++cur.row;
      cur.wrap_pending = false;
      break;
    case 'E': newline(p); break;     // NEL
    case 'M': move_up(p, 1); break;  // RI
    case 'c':                        // RIS: a blank page, the cursor home
      erase_rows(p, 0, INT64_MAX);
      cur = PageCursor{};
      p->saved = PageCursor{};
      break;
    default: ++p->dropped; break;
  }
}

void begin_csi(Page* p) {
  p->parse = PageParse::csi;
  p->param_count = 0;
  p->marker = 0;
  p->intermediate = 0;
  p->colon = false;
}

// A character in a plain text.
void plain_unit(Page* p, char32_t u) {
  if (u != LF) p->line_started = true;
  if (u < 0x20 || u == DEL) {
    control(p, u);
  } else {
    print(p, u);
  }
}

// One character (a byte of code page 437, a code point of UTF-8, or
// NOT_UTF8) of an ANSI screen, through the parser.
void terminal_unit(Page* p, char32_t u) {
  switch (p->parse) {
    case PageParse::string:
      if (u == 0x07) {  // BEL ends an OSC, as xterm takes it
        ++p->dropped;
        p->parse = PageParse::ground;
      } else if (u == ESC) {
        p->parse = PageParse::string_escape;
      } else if (u == CAN) {
        ++p->dropped;
        p->parse = PageParse::ground;
      } else if (u == SUB) {
        ++p->dropped;
        p->ended = true;
      }
      return;
    case PageParse::string_escape:
      ++p->dropped;  // the string ends here
      if (u == '\\') {
        p->parse = PageParse::ground;
        return;
      }
      begin_escape(p);  // the ESC begins a sequence of its own
      break;
    default: break;
  }
  if (p->parse == PageParse::ground) {
    if (u == ESC) {
      begin_escape(p);
    } else if (u < 0x20 || u == DEL) {
      control(p, u);
    } else {
      print(p, u);
    }
    return;
  }
  // Inside an escape or control sequence.
  if (u < 0x20) {
    if (u == ESC) {
      ++p->dropped;
      begin_escape(p);
    } else if (u == CAN || u == SUB) {
      ++p->dropped;
      p->parse = PageParse::ground;
      p->ended = u == SUB;
    } else {
      control(p, u);  // as a terminal does: the sequence goes on after it
    }
    return;
  }
  if (u == DEL) return;
  if (u >= 0x80) {  // no sequence holds it: the sequence is dropped, the character shown
    ++p->dropped;
    p->parse = PageParse::ground;
    print(p, u);
    return;
  }
  const bool intermediate = u >= 0x20 && u <= 0x2F;
  switch (p->parse) {
    case PageParse::escape:
      if (intermediate) {
        p->intermediate = static_cast<uint8_t>(u);
        p->parse = PageParse::escape_more;
      } else if (u == '[') {
        begin_csi(p);
      } else if (u == ']' || u == 'P' || u == 'X' || u == '^' || u == '_') {
        p->parse = PageParse::string;
      } else {
        p->parse = PageParse::ground;
        esc_dispatch(p, u);
      }
      return;
    case PageParse::escape_more:
      if (!intermediate) {
        p->parse = PageParse::ground;
        esc_dispatch(p, u);
      }
      return;
    case PageParse::csi:
      if (u >= '0' && u <= '9') {
        if (p->param_count == 0) p->params[p->param_count++] = 0;
        if (p->param_count <= PAGE_PARAMS) {
          uint16_t& v = p->params[p->param_count - 1];
          v = static_cast<uint16_t>(std::min<int>(v * 10 + static_cast<int>(u - '0'), 65535));
        }
      } else if (u == ';' || u == ':') {
        if (u == ':') p->colon = true;
        if (p->param_count == 0) p->params[p->param_count++] = 0;
        if (p->param_count < PAGE_PARAMS) {
          p->params[p->param_count++] = 0;
        } else {
          p->param_count = PAGE_PARAMS + 1;  // too many: the rest are not kept
        }
      } else if (u >= '<' && u <= '?') {
        if (p->param_count == 0 && p->marker == 0) {
          p->marker = static_cast<uint8_t>(u);
        } else {
          p->parse = PageParse::csi_ignore;
        }
      } else if (intermediate) {
        p->intermediate = static_cast<uint8_t>(u);
        p->parse = PageParse::csi_more;
      } else {
        p->parse = PageParse::ground;
        csi_dispatch(p, u);
      }
      return;
    case PageParse::csi_more:
      if (u >= 0x40) {
        p->parse = PageParse::ground;
        ++p->dropped;
      } else if (!intermediate) {
        p->parse = PageParse::csi_ignore;
      }
      return;
    case PageParse::csi_ignore:
      if (u >= 0x40) {
        p->parse = PageParse::ground;
        ++p->dropped;
      }
      return;
    default: return;
  }
}

void unit(Page* p, char32_t u) {
  if (p->ended) return;
  if (terminal(p)) {
    terminal_unit(p, u);
  } else {
    plain_unit(p, u);
  }
}

// One byte of UTF-8: a character once its bytes are complete, '?' for each
// run of bytes that is none (reading resumes at the first byte that could
// begin one).
void utf8_byte(Page* p, uint8_t b) {
  if (p->pending_len == 0 && b < 0x80) {
    unit(p, b);
    return;
  }
  p->pending[p->pending_len++] = b;
  while (p->pending_len > 0) {
    const Utf8Char c = utf8_decode(p->pending, static_cast<size_t>(p->pending_len));
    if (c.len == 0) return;  // the next bytes complete it
    const int used = c.len > 0 ? c.len : -c.len;
    unit(p, c.len > 0 ? c.cp : NOT_UTF8);
    p->pending_len -= used;
    std::memmove(p->pending, p->pending + used, static_cast<size_t>(p->pending_len));
  }
}
}  // namespace

void page_start(Page* page, const PageOptions& options) {
  page->options = options;
  page->options.width = static_cast<int>(clamp64(options.width, 1, PAGE_COLS));
  std::memset(page->row_len, 0, sizeof page->row_len);
  std::memset(page->row_beyond, 0, sizeof page->row_beyond);
  page->last_row_beyond = -1;
  page->cursor = PageCursor{};
  page->saved = PageCursor{};
  page->line_started = false;
  page->parse = PageParse::ground;
  page->param_count = 0;
  page->marker = 0;
  page->intermediate = 0;
  page->colon = false;
  page->sequence_start = 0;
  page->pending_len = 0;
  page->unmapped = 0;
  page->look_alikes = 0;
  page->dropped = 0;
  page->unfinished_bytes = 0;
  page->taken = 0;
  page->ended = false;
  page->stopped = false;
}

size_t page_play(Page* page, const uint8_t* bytes, size_t len) {
  const bool utf8 = page->options.encoding == PageEncoding::utf8;
  size_t i = 0;
  for (; i < len && !page->ended; ++i) {
    if (!page->options.terminal && page->cursor.row >= page->options.stop_row) {
      page->stopped = true;
      break;
    }
    ++page->taken;
    if (utf8) {
      utf8_byte(page, bytes[i]);
    } else {
      unit(page, bytes[i]);
    }
  }
  return i;
}

void page_finish(Page* page) {
  if (page->pending_len > 0 && !page->ended && !page->stopped) {
    page->pending_len = 0;
    unit(page, NOT_UTF8);  // a character cut off by the end
  }
  if (page->parse != PageParse::ground) {
    ++page->dropped;
    page->unfinished_bytes = page->taken - page->sequence_start;
    page->parse = PageParse::ground;
  }
}

int page_row_length(const Page& page, int r) { return page.row_len[r]; }

uint8_t page_cell(const Page& page, int64_t r, int64_t c) {
  if (r < 0 || r >= PAGE_ROWS || c < 0 || c >= page.row_len[r]) return 0;
  return page.cells[r][c];
}

int64_t page_height(const Page& page) {
  if (!page.options.terminal) return page.cursor.row + (page.line_started ? 1 : 0);
  int64_t height = page.last_row_beyond + 1;
  if (height > 0) return height;
  for (int r = PAGE_ROWS - 1; r >= 0; --r)
    if (page.row_len[r] > 0) return r + 1;
  return 0;
}
