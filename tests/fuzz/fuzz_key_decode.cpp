// Fuzz target for the terminal key decoder: any byte stream at all is what a
// terminal, a paste or line noise may send. The decoder must never crash,
// always make progress once the Escape delay has expired, never wait past its
// longest sequence, and every key it yields must be one the keyboard BIOS could
// deliver: an ordinary byte 1 to 255, or 0 and a scan code 1 to 255 (a scan
// code times 256). A model beside it holds it to two rules: no key or mouse
// report comes from a sequence longer than KEY_SEQUENCE_MAX (such a sequence
// is dropped whole), and once an application-mode arrow (ESC O A to D) has
// come, an unmodified ESC [ A to D is a Ctrl-arrow (PuTTY's), before that a
// plain arrow. How the bytes are split into reads must not change the keys:
// the stream decoded as it arrives, one byte at a time, gives the same keys
// as the whole stream decoded at once, whatever its sequences' lengths.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/key_codes.h"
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

// What the model remembers of the stream so far.
struct Model {
  bool application_arrows = false;  // an ESC O arrow has come
};

// The arrow of final byte A to D, plain and with Ctrl.
constexpr uint16_t PLAIN_ARROW[4] = {KC_UP, KC_DOWN, KC_RIGHT, KC_LEFT};
constexpr uint16_t CTRL_ARROW[4] = {KC_CTRL_UP, KC_CTRL_DOWN, KC_CTRL_RIGHT, KC_CTRL_LEFT};

bool arrow_final(uint8_t c) { return c >= 'A' && c <= 'D'; }

// The model's rules for a key or report decoded from buf[0..used).
void check_rules(const uint8_t* buf, int used, const KeyEvent& ev, Model& model, size_t at) {
  if (buf[0] != 0x1B) return;
  // The sequence after Alt's ESC, if any, counts on its own.
  const int skip = used > 1 && buf[1] == 0x1B ? 1 : 0;
  if (used - skip > KEY_SEQUENCE_MAX) fail("took a sequence longer than the longest as a key", at, used);
  if (ev.kind != KeyKind::key) return;
  const bool ss3_arrow = used == skip + 3 && buf[skip + 1] == 'O' && arrow_final(buf[skip + 2]);
  if (ss3_arrow) model.application_arrows = true;
  if (used == 3 && buf[1] == '[' && arrow_final(buf[2])) {
    const int i = buf[2] - 'A';
    const uint16_t expected = model.application_arrows ? CTRL_ARROW[i] : PLAIN_ARROW[i];
    if (ev.key != expected) fail("read an unmodified ESC [ arrow against PuTTY's rule", at, ev.key);
  }
}

// One call of the decoder with every check on its answer; the bytes used.
int decode(KeyStream& stream, Model& model, const uint8_t* buf, int len, bool expired, size_t at,
           std::vector<Event>& events) {
  KeyEvent ev;
  const int used = key_stream_decode(&stream, buf, len, expired, &ev);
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
      check_rules(buf, used, ev, model, at);
      events.push_back({ev.kind, static_cast<uint16_t>(ev.mouse.col * 31 + ev.mouse.row)});
      return used;
    default: fail("yielded an unknown kind of event", at, static_cast<int>(ev.kind));
  }
  check_rules(buf, used, ev, model, at);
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
  KeyStream stream;
  Model model;
  auto drain = [&](bool expired, size_t at) {
    size_t start = 0;
    while (start < pending.size()) {
      const int used =
          decode(stream, model, pending.data() + start, static_cast<int>(pending.size() - start), expired, at, events);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto never = [](size_t) { return false; };
  const std::vector<Event> whole = run(data, size, size ? size : 1, never);
  const std::vector<Event> bytewise = run(data, size, 1, never);
  if (whole != bytewise) {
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
