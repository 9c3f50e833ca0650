// The terminal's bytes in the browser page: the page's terminal (xterm.js)
// hands its bytes to the page's script (web/page.js), which keeps them for
// the reads and shows what is written. A wait gives the page its turn
// (the program's C stack is put aside meanwhile, by emscripten's Asyncify):
// it ends with the terminal's bytes, its time, or a file the page's Open
// button asks for (console/open_request.h). The descriptors are unused:
// the page has one terminal.
#include <emscripten.h>

#include "console/open_request.h"
#include "terminal/tty_io.h"

namespace {
// What page.wait answers.
constexpr int PAGE_BYTES = 1;  // 0: the time ran out
constexpr int PAGE_OPEN = 2;

// clang-format off
EM_ASYNC_JS(int, page_wait, (int timeout_ms, int open_welcome), {
  return await Module.page.wait(timeout_ms, open_welcome !== 0);
});
EM_JS(int, page_readable, (), { return Module.page.readable() ? 1 : 0; });
EM_JS(int, page_read, (uint8_t* bytes, int size), {
  const got = Module.page.read(size);
  HEAPU8.set(got, bytes);
  return got.length;
});
EM_JS(void, page_write, (const char* bytes, int len), { Module.page.write(HEAPU8.slice(bytes, bytes + len)); });
EM_JS(int, page_rows, (), { return Module.page.rows; });
EM_JS(int, page_cols, (), { return Module.page.cols; });
EM_JS(void, page_open_name, (char* out, int size), { stringToUTF8(Module.page.takeOpen(), out, size); });
// clang-format on
}  // namespace

TtyWake tty_wait(int, int, int timeout_ms) {
  if (page_readable()) return TtyWake::bytes;
  if (timeout_ms == 0) return TtyWake::nothing;
  const int woke = page_wait(timeout_ms, open_request_welcome() ? 1 : 0);
  if (woke == PAGE_OPEN) {
    static char name[4096];
    page_open_name(name, sizeof name);
    open_request_put(name);
  }
  return woke == PAGE_BYTES ? TtyWake::bytes : TtyWake::nothing;
}

bool tty_readable(int) { return page_readable() != 0; }

long tty_read(int, uint8_t* bytes, size_t size) { return page_read(bytes, static_cast<int>(size)); }

long tty_write(int, const char* bytes, size_t len) {
  page_write(bytes, static_cast<int>(len));
  return static_cast<long>(len);
}

size_t tty_write_within(int, const char* bytes, size_t len, int) {
  page_write(bytes, static_cast<int>(len));
  return len;
}

bool tty_size(int, int* rows, int* cols) {
  *rows = page_rows();
  *cols = page_cols();
  return *rows > 0 && *cols > 0;
}
