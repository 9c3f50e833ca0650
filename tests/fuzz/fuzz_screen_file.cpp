// Fuzz target for the screen text file reader: any bytes at all are a file the
// user may name on F8, on the command line or hand back from an external
// editor. Every such file must load (result 0) into a screen that keeps all
// invariants of the screen record, hold exactly the rows that the reading
// rules give, and come back unchanged from a save followed by a load.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "screen/screen.h"
#include "screen/screen_file.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  make_scratch_files();
  write_input(data, size);

  // Garbage in the record first, so that a reader which forgets to rebuild any
  // part of it shows up.
  std::memset(&screen, 0x55, sizeof screen);
  stage = "first load";
  if (load_screen_file(input_path) != 0) fail("a regular file did not load");
  check_invariants();

  Expected e;
  expect_from_rules(data, size, e);
  if (screen.width != e.width) fail("width differs from the reading rules");
  if (screen.height != e.height) fail("height differs from the reading rules");
  for (int r = 0; r < e.height; ++r)
    if (std::memcmp(screen.rows[r], e.rows[r], static_cast<size_t>(e.width)) != 0)
      fail("row differs from the reading rules", r);

  // Save and load again: the same screen, hidden rows included (both loads
  // start from the blank screen).
  static Screen first;
  first = screen;
  if (write_screen_file(saved_path) != 0) fail("the loaded screen did not save");
  if (file_size(saved_path) != static_cast<long>(screen.height) * (screen.width + 2))
    fail("the saved file is not height * (width + 2) bytes");
  stage = "save and reload";
  std::memset(&screen, 0xAA, sizeof screen);
  if (load_screen_file(saved_path) != 0) fail("the saved file did not load");
  check_invariants();
  if (screen.width != first.width || screen.height != first.height) fail("the reload changed the size");
  for (int r = 0; r < ROW_SLOTS; ++r) {
    size_t len = r < first.height ? static_cast<size_t>(first.width) + 1 : ROW_CAPACITY;
    if (std::memcmp(screen.rows[r], first.rows[r], len) != 0) fail("the reload changed a row", r);
  }
  return 0;
}
