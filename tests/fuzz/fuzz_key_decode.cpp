// Fuzz target for the terminal key decoder: any byte stream at all is what a
// terminal, a paste or line noise may send. The decoder must never crash,
// always make progress once the Escape delay has expired, never wait past its
// longest sequence, and every key it yields must be one the keyboard BIOS could
// deliver: an ordinary byte 1 to 255, or 0 and a scan code 1 to 255 (a scan
// code times 256). How the bytes are split into reads must not change the
// keys: the stream decoded as it arrives, one byte at a time, gives the same
// keys as the whole stream decoded at once (unless it holds a sequence longer
// than the decoder waits for).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "terminal/key_decode.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

[[noreturn]] void fail(const char* what, size_t at, int detail) {
  std::fprintf(stderr, "key decoder fuzzer: %s (stream byte %zu, value %d)\n", what, at, detail);
  std::abort();
}

struct Event {
  KeyKind kind;
  uint16_t key;
  bool operator==(const Event& other) const { return kind == other.kind && key == other.key; }
};

// One call of the decoder with every check on its answer; the bytes used.
int decode(const uint8_t* buf, int len, bool expired, size_t at, std::vector<Event>& events) {
  KeyEvent ev;
  const int used = key_decode(buf, len, expired, &ev);
  if (used < 0 || used > len) fail("used a count of bytes outside the buffer", at, used);
  if (used == 0) {
    if (expired) fail("asked for more bytes after the Escape delay expired", at, len);
    const int limit = KEY_SEQUENCE_MAX;
    if (len >= limit) fail("kept waiting past its longest sequence", at, len);
    return 0;
  }
  switch (ev.kind) {
    case KeyKind::none:
    case KeyKind::cut_short: return used;  // dropped bytes; how they are grouped may vary
    case KeyKind::key: {
      const unsigned lo = ev.key & 0xFFu, hi = ev.key >> 8;
      if ((hi == 0) == (lo == 0)) fail("yielded a key that is neither a byte nor a scan code", at, ev.key);
      break;
    }
    case KeyKind::paste_start:
    case KeyKind::paste_end: break;
    case KeyKind::mouse:
      if (ev.mouse.col < 1 || ev.mouse.row < 1 || ev.mouse.col > MOUSE_COORD_MAX || ev.mouse.row > MOUSE_COORD_MAX)
        fail("yielded a mouse report outside the coordinates a terminal has", at, ev.mouse.col);
      events.push_back({ev.kind, static_cast<uint16_t>(ev.mouse.col * 31 + ev.mouse.row)});
      return used;
    default: fail("yielded an unknown kind of event", at, static_cast<int>(ev.kind));
  }
  events.push_back({ev.kind, ev.key});
  return used;
}

// Decodes the stream as a terminal backend does: bytes are added to a pending
// buffer as they arrive (`chunk` at a time) and decoded while keys come out;
// after each byte i for which expire_after(i) is true, and at the end, the
// Escape delay expires and everything pending is decoded.
template <typename Expire>
std::vector<Event> run(const uint8_t* data, size_t size, size_t chunk, Expire expire_after) {
  std::vector<Event> events;
  std::vector<uint8_t> pending;
  auto drain = [&](bool expired, size_t at) {
    size_t start = 0;
    while (start < pending.size()) {
      const int used = decode(pending.data() + start, static_cast<int>(pending.size() - start), expired, at, events);
      if (used == 0) break;
      start += static_cast<size_t>(used);
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(start));
  };
  for (size_t i = 0; i < size; i += chunk) {
    const size_t end = i + chunk < size ? i + chunk : size;
    pending.insert(pending.end(), data + i, data + end);
    drain(false, end - 1);
    if (expire_after(end - 1)) drain(true, end - 1);
  }
  drain(true, size);
  if (!pending.empty()) fail("left bytes undecoded after the delay expired", size, static_cast<int>(pending.size()));
  return events;
}

// Whether the stream holds an escape sequence still unfinished after
// KEY_SEQUENCE_MAX bytes. The decoder drops such a sequence at the limit, and
// what becomes of the rest of it then depends on how the bytes arrived, so
// the two ways of decoding are not compared for such a stream.
bool has_overlong_sequence(const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 1 < size; ++i) {
    if (data[i] != 0x1B || (data[i + 1] != '[' && data[i + 1] != 'O')) continue;
    size_t j = i + 2;
    while (j < size && data[j] >= 0x20 && data[j] <= 0x3F) ++j;
    if (j - i >= static_cast<size_t>(KEY_SEQUENCE_MAX)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto never = [](size_t) { return false; };
  const std::vector<Event> whole = run(data, size, size ? size : 1, never);
  const std::vector<Event> bytewise = run(data, size, 1, never);
  if (whole != bytewise && !has_overlong_sequence(data, size)) {
    size_t i = 0;
    while (i < whole.size() && i < bytewise.size() && whole[i] == bytewise[i]) ++i;
    fail("gave other keys when the bytes came one at a time; first difference at key", i,
         i < whole.size() ? whole[i].key : -1);
  }
  // The delay may run out between any two bytes; which ones follows from the
  // input itself, so a failure repeats.
  run(data, size, 1, [&](size_t i) { return ((data[i] * 31u) ^ static_cast<unsigned>(i)) % 5 == 0; });
  return 0;
}
