// Fuzz target for the screen text file reader: any bytes at all are a file the
// user may name on F8, on the command line or hand back from an external
// editor. Every such file must load (result 0) into a screen that keeps all
// invariants of the screen record, in the encoding the reading rule gives
// (UTF-8 or code page 437), hold exactly the rows that the reading rules
// give, and come back unchanged from a save in that encoding followed by a
// load. Saved as code page 437 it comes back unchanged too, except in the one
// case the rule cannot tell: code page 437 bytes that spell a three-byte
// UTF-8 character at U+2000 or above, or a byte order mark, in a file whose
// other bytes are UTF-8 as well.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "screen/screen.h"
#include "screen/screen_file.h"
#include "screen/utf8_scan.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

char input_path[256];  // the fuzzer's bytes, as a file
char saved_path[256];  // what write_screen_file makes of the loaded screen

const char* stage = "";  // which load is being checked, for the message

[[noreturn]] void fail(const char* what, int row = -1) {
  if (row >= 0)
    std::fprintf(stderr, "screen file fuzzer, %s: %s (row %d)\n", stage, what, row);
  else
    std::fprintf(stderr, "screen file fuzzer, %s: %s\n", stage, what);
  std::abort();
}

void remove_files() {
  std::remove(input_path);
  std::remove(saved_path);
}

// Makes the two scratch files once per process: in TMPDIR if set, else in
// memory (/dev/shm) where there is one, since every input is written and read
// twice, else in /tmp.
void make_scratch_files() {
  if (input_path[0]) return;
  const char* env = std::getenv("TMPDIR");
  for (const char* dir : {env, "/dev/shm", "/tmp"}) {
    if (!dir || !*dir || std::strlen(dir) > 200) continue;
    bool made = true;
    for (char* path : {input_path, saved_path}) {
      std::snprintf(path, sizeof input_path, "%s/framewry-fuzz-XXXXXX", dir);
      int fd = mkstemp(path);
      if (fd < 0) {
        made = false;
        break;
      }
      close(fd);
    }
    if (made) {
      std::atexit(remove_files);
      return;
    }
    remove_files();
  }
  fail("cannot create a scratch file");
}

void write_input(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(input_path, "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) fail("cannot write the input file");
}

// One UTF-8 character as the model decodes it, written apart from the
// program's decoder: its length (0 when the bytes end inside it, -1 when it
// is no character) and code point.
struct Char {
  int len;
  char32_t cp;
};

Char decode(const uint8_t* p, size_t n) {
  const uint8_t b = p[0];
  if (b < 0x80) return {1, b};
  int need = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
  if (need == 0) return {-1, 0};
  char32_t cp = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
  for (int i = 1; i < need; ++i) {
    if (static_cast<size_t>(i) >= n) return {0, 0};
    if ((p[i] & 0xC0) != 0x80) return {-1, 0};
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  const char32_t least = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-1, 0};
  return {need, cp};
}

// The code page 437 byte of a code point beyond ASCII, by a plain search of
// the glyph table; -1 when there is none.
int cp437_byte(char32_t cp) {
  for (int b = 1; b < 256; ++b)
    if (cp437_unicode[b] == cp) return b;
  return -1;
}

// The reading rule: the start of the file (UTF8_SCAN_LIMIT bytes) is UTF-8
// throughout, each character beyond ASCII has a code page 437 byte, and the
// file starts with a byte order mark or holds a character at U+2000 or above.
// A character cut off by the end of the file is no UTF-8; one cut off by the
// limit is not looked at.
struct Reading {
  bool utf8 = false;
  bool bom = false;
};

Reading reading_rule(const uint8_t* data, size_t size) {
  Reading r;
  r.bom = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
  const size_t limit = size < UTF8_SCAN_LIMIT ? size : UTF8_SCAN_LIMIT;
  bool high = false;
  for (size_t i = r.bom ? 3 : 0; i < limit;) {
    const Char c = decode(data + i, limit - i);
    if (c.len == 0) {
      if (limit < UTF8_SCAN_LIMIT) return r;  // cut off by the end of the file
      break;
    }
    if (c.len < 0) return r;
    if (c.len > 1) {
      if (cp437_byte(c.cp) < 0) return r;
      if (c.cp >= 0x2000) high = true;
    }
    i += static_cast<size_t>(c.len);
  }
  r.utf8 = high || r.bom;
  return r;
}

// The bytes the reading rules work on: the file's own, or, read as UTF-8,
// each character's code page 437 byte, without the byte order mark.
size_t decoded(const uint8_t* data, size_t size, const Reading& r, uint8_t* out) {
  if (!r.utf8) {
    std::memcpy(out, data, size);
    return size;
  }
  size_t n = 0;
  for (size_t i = r.bom ? 3 : 0; i < size;) {
    const Char c = decode(data + i, size - i);
    out[n++] = c.len > 1 ? static_cast<uint8_t>(cp437_byte(c.cp)) : data[i];
    i += c.len > 0 ? static_cast<size_t>(c.len) : 1;
  }
  return n;
}

// The screen the reading rules make of the bytes, worked out independently of
// the reader: pieces of at most 80 bytes ending after an LF, text up to the
// first NUL, one LF and then one CR taken off the end, at most 78 characters,
// at most 22 rows, at least 20 columns and 3 rows, blanks to the width.
struct Expected {
  uint8_t rows[MAX_HEIGHT][MAX_WIDTH];
  int width = MIN_WIDTH;
  int height = 0;
};

void expect_from_rules(const uint8_t* data, size_t size, Expected& e) {
  std::memset(e.rows, ' ', sizeof e.rows);
  size_t pos = 0;
  while (e.height < MAX_HEIGHT && pos < size) {
    size_t end = pos;
    while (end < size && end - pos < 80) {
      if (data[end++] == '\n') break;
    }
    size_t n = 0;
    while (pos + n < end && data[pos + n] != 0) ++n;
    if (n > 0 && data[pos + n - 1] == '\n') --n;
    if (n > 0 && data[pos + n - 1] == '\r') --n;
    if (n > static_cast<size_t>(MAX_WIDTH)) n = MAX_WIDTH;
    std::memcpy(e.rows[e.height], data + pos, n);
    if (static_cast<int>(n) > e.width) e.width = static_cast<int>(n);
    ++e.height;
    pos = end;
  }
  if (e.height < MIN_HEIGHT) e.height = MIN_HEIGHT;
}

// Whether the bytes hold a three-byte UTF-8 character at U+2000 or above
// with a code page 437 form, or start with a byte order mark: what a code
// page 437 file needs to be taken for UTF-8.
bool spells_a_three_byte_glyph(const uint8_t* data, size_t size) {
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return true;
  for (size_t i = 0; i + 3 <= size; ++i) {
    const Char c = decode(data + i, 3);
    if (c.len == 3 && c.cp >= 0x2000 && cp437_byte(c.cp) > 0) return true;
  }
  return false;
}

std::string_view bytes_of(const char* path, std::string& buffer) {
  buffer.clear();
  std::FILE* f = std::fopen(path, "rb");
  if (!f) fail("cannot read the saved file");
  for (int c; (c = std::getc(f)) != EOF;) buffer += static_cast<char>(c);
  std::fclose(f);
  return buffer;
}

// Every invariant of the screen record, as a freshly loaded screen has them.
void check_invariants() {
  if (screen.width < MIN_WIDTH || screen.width > MAX_WIDTH) fail("width out of range");
  if (screen.height < MIN_HEIGHT || screen.height > MAX_HEIGHT) fail("height out of range");
  for (int r = 0; r < screen.height; ++r) {
    for (int c = 0; c < screen.width; ++c)
      if (screen.rows[r][c] == 0) fail("a 0 byte inside a visible row", r);
    if (screen.rows[r][screen.width] != 0) fail("a visible row without its terminator at the width", r);
  }
  if (screen.cell_count != screen.width * screen.height) fail("cell_count is not width * height");
  if (screen.cur_col != 0 || screen.cur_row != 0) fail("the cursor is not at (0, 0) after a load");
  if (screen.step_h != 1 || screen.step_v != 0) fail("the cursor step is not (1, 0) after a load");
}

long file_size(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  return size;
}

// Saves the screen as `encoding`, loads the file again and checks that the
// screen came back, hidden rows included (both loads start from the blank
// screen). False, with nothing more checked, when the saved bytes are the
// reading rule's one ambiguity and `ambiguity_allowed`.
bool save_and_reload(int16_t encoding, bool ambiguity_allowed) {
  static Screen first;
  first = screen;
  if (write_screen_file(saved_path, encoding) != 0) fail("the loaded screen did not save");
  if (encoding == ENCODING_CP437 && file_size(saved_path) != static_cast<long>(screen.height) * (screen.width + 2))
    fail("the saved file is not height * (width + 2) bytes");
  static std::string saved;
  const std::string_view bytes = bytes_of(saved_path, saved);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const Reading again = reading_rule(p, bytes.size());
  if (encoding == ENCODING_CP437 && again.utf8) {
    if (!ambiguity_allowed || !spells_a_three_byte_glyph(p, bytes.size()))
      fail("saved as code page 437, the file reads as UTF-8 without spelling a three-byte glyph");
    return false;
  }
  std::memset(&screen, 0xAA, sizeof screen);
  int16_t came_as = -1;
  if (load_screen_file(saved_path, &came_as) != 0) fail("the saved file did not load");
  check_invariants();
  if (screen.width != first.width || screen.height != first.height) fail("the reload changed the size");
  for (int r = 0; r < ROW_SLOTS; ++r) {
    size_t len = r < first.height ? static_cast<size_t>(first.width) + 1 : ROW_CAPACITY;
    if (std::memcmp(screen.rows[r], first.rows[r], len) != 0) fail("the reload changed a row", r);
  }
  screen = first;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  make_scratch_files();
  write_input(data, size);

  // Garbage in the record first, so that a reader which forgets to rebuild any
  // part of it shows up.
  std::memset(&screen, 0x55, sizeof screen);
  stage = "first load";
  int16_t came_as = -1;
  if (load_screen_file(input_path, &came_as) != 0) fail("a regular file did not load");
  check_invariants();

  const Reading rule = reading_rule(data, size);
  const int16_t want = !rule.utf8 ? ENCODING_CP437 : rule.bom ? ENCODING_UTF8_BOM : ENCODING_UTF8;
  if (came_as != want) fail("read in another encoding than the reading rule gives");
  static uint8_t text[65536 * 2];
  if (size > sizeof text) return 0;
  const size_t len = decoded(data, size, rule, text);
  Expected e;
  expect_from_rules(text, len, e);
  if (screen.width != e.width) fail("width differs from the reading rules");
  if (screen.height != e.height) fail("height differs from the reading rules");
  for (int r = 0; r < e.height; ++r)
    if (std::memcmp(screen.rows[r], e.rows[r], static_cast<size_t>(e.width)) != 0)
      fail("row differs from the reading rules", r);

  // Saved in the encoding it came in, a design comes back; rows shaped from
  // a code page 437 file may by then spell UTF-8 (the rest of a line cut,
  // a NUL's tail dropped), the one ambiguity.
  stage = "saved as it came, reloaded";
  save_and_reload(came_as, came_as == ENCODING_CP437);
  if (came_as != ENCODING_CP437) {
    stage = "saved as code page 437, reloaded";
    save_and_reload(ENCODING_CP437, true);
  }
  return 0;
}
