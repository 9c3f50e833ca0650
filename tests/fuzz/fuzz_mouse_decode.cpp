// Fuzz target for the mouse decoder: the bytes after ESC [ < (an SGR report)
// and after ESC [ M (a legacy one; 'L' in the input stands for its M) may be anything a terminal, a paste or line
// noise sends. The decoder must never crash or read past the bytes it was
// given; a report it accepts must have coordinates from 1 to MOUSE_COORD_MAX,
// a release exactly when an SGR report ends in 'm', and a legacy report must
// agree with its three bytes. Through the key decoder, a stream of such
// reports mixed with keys must give the same events however its bytes are
// split into reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "terminal/key_decode.h"
#include "terminal/mouse_decode.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

[[noreturn]] void fail(const char* what, int detail) {
  std::fprintf(stderr, "mouse decoder fuzzer: %s (value %d)\n", what, detail);
  std::abort();
}

void check_report(const MouseReport& r) {
  if (r.col < 1 || r.row < 1 || r.col > MOUSE_COORD_MAX || r.row > MOUSE_COORD_MAX)
    fail("accepted a coordinate outside 1 to MOUSE_COORD_MAX", r.col * 10000 + r.row);
  if (static_cast<int>(r.button) > static_cast<int>(MouseButton::none))
    fail("no such button", static_cast<int>(r.button));
  if (static_cast<int>(r.action) > static_cast<int>(MouseAction::release))
    fail("no such action", static_cast<int>(r.action));
  if ((r.mods & ~(MOUSE_SHIFT | MOUSE_ALT | MOUSE_CTRL)) != 0) fail("modifier bits beyond Shift, Alt, Ctrl", r.mods);
}

void sgr(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == '<') ++data, --size;
  // Exactly the bytes given, in a buffer of their own, so a read past them is
  // caught by the sanitizers.
  std::vector<uint8_t> seq = {0x1B, '[', '<'};
  seq.insert(seq.end(), data, data + size);
  MouseReport r;
  r.col = -1;
  if (!mouse_decode_sgr(seq.data(), static_cast<int>(seq.size()), &r)) {
    if (r.col != -1) fail("changed the report of bytes it refused", r.col);
    return;
  }
  check_report(r);
  const bool release = seq.back() == 'm';
  if (release != (r.action == MouseAction::release)) fail("release does not follow the final byte", seq.back());
}

void legacy(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != 'L') continue;
    data += i + 1;
    size -= i + 1;
    break;
  }
  if (size < 3) return;
  const uint8_t seq[MOUSE_LEGACY_LENGTH] = {0x1B, '[', 'M', data[0], data[1], data[2]};
  MouseReport r;
  if (!mouse_decode_legacy(seq, &r)) {
    if (data[0] >= 32 && data[1] > 32 && data[2] > 32) fail("refused a legacy report with valid bytes", data[0]);
    return;
  }
  check_report(r);
  if (r.col != data[1] - 32 || r.row != data[2] - 32) fail("legacy coordinates are not the bytes less 32", r.col);
}

struct Event {
  KeyKind kind;
  uint16_t key;
  int col, row;
  MouseButton button;
  MouseAction action;
  bool operator==(const Event&) const = default;
};

// The stream decoded `chunk` bytes at a time; keys, pastes and mouse reports
// (dropped bytes left out, as their grouping may vary).
std::vector<Event> stream(const std::vector<uint8_t>& bytes, size_t chunk) {
  std::vector<Event> events;
  std::vector<uint8_t> pending;
  KeyStream ks;
  auto drain = [&](bool expired) {
    size_t start = 0;
    while (start < pending.size()) {
      KeyEvent ev;
      const int used =
          key_stream_decode(&ks, pending.data() + start, static_cast<int>(pending.size() - start), expired, &ev);
      if (used == 0) break;
      if (used < 0 || static_cast<size_t>(used) > pending.size() - start) fail("used bytes outside the buffer", used);
      start += static_cast<size_t>(used);
      if (ev.kind == KeyKind::none || ev.kind == KeyKind::cut_short) continue;
      Event e{ev.kind, ev.key, 0, 0, MouseButton::none, MouseAction::press};
      if (ev.kind == KeyKind::mouse) {
        check_report(ev.mouse);
        e.col = ev.mouse.col, e.row = ev.mouse.row, e.button = ev.mouse.button, e.action = ev.mouse.action;
      }
      events.push_back(e);
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(start));
  };
  for (size_t i = 0; i < bytes.size(); i += chunk) {
    const size_t end = i + chunk < bytes.size() ? i + chunk : bytes.size();
    pending.insert(pending.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                   bytes.begin() + static_cast<std::ptrdiff_t>(end));
    drain(false);
  }
  drain(true);
  if (!pending.empty()) fail("left bytes undecoded after the delay expired", static_cast<int>(pending.size()));
  return events;
}

// The input as a stream in which every '<' opens an SGR report and every 'L'
// a legacy one, so that reports, broken reports and keys come mixed.
std::vector<uint8_t> as_stream(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '<' || data[i] == 'L') {
      bytes.push_back(0x1B);
      bytes.push_back('[');
    }
    bytes.push_back(data[i] == 'L' ? 'M' : data[i]);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sgr(data, size);
  legacy(data, size);
  const std::vector<uint8_t> bytes = as_stream(data, size);
  const std::vector<Event> whole = stream(bytes, bytes.empty() ? 1 : bytes.size());
  const std::vector<Event> bytewise = stream(bytes, 1);
  if (whole != bytewise) fail("gave other events when the bytes came one at a time", static_cast<int>(whole.size()));
  return 0;
}
