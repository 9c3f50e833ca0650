// A test backend that photographs the console each time the program waits for
// a key, then hands it the next scripted key. Command screens redraw the
// editing view as they return, so what they showed is only visible at their
// waits. Install it after the EditorTest fixture has set up.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console_state.h"
#include "console/headless_backend.h"
#include "console/key_queue.h"

struct WaitPicture {
  std::string rows[CONSOLE_ROWS];   // 80 bytes each, row 1 first
  std::string attrs[CONSOLE_ROWS];  // the attribute bytes alike
  int cursor_col;                   // 1-based
  int cursor_row;                   // 1-based
  uint16_t cursor_shape;
  uint8_t win_left, win_top, win_right, win_bottom;

  // Row `row` (1-based) without its trailing blanks.
  std::string text(int row) const {
    std::string s = rows[row - 1];
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

namespace wait_capture {
inline std::vector<uint16_t> script;
inline size_t next = 0;
inline std::vector<WaitPicture> pictures;
inline int dry = 0;  // waits after the script ran out

inline void present() {}

inline void fill_keys(bool wait) {
  if (!wait || key_queue_has_deferred()) return;
  WaitPicture p;
  for (int y = 0; y < CONSOLE_ROWS; ++y)
    for (int x = 0; x < CONSOLE_COLS; ++x) {
      p.rows[y] += static_cast<char>(console.cells[y][x].ch);
      p.attrs[y] += static_cast<char>(console.cells[y][x].attr);
    }
  p.cursor_col = console.cursor_col + 1;
  p.cursor_row = console.cursor_row + 1;
  p.cursor_shape = console.cursor_shape;
  p.win_left = console.win_left;
  p.win_top = console.win_top;
  p.win_right = console.win_right;
  p.win_bottom = console.win_bottom;
  pictures.push_back(p);
  if (next < script.size()) {
    key_queue_push_deferred(script[next++]);
    return;
  }
  // Past the script: the headless backend's answers end any dialog and the program.
  if (dry >= 1000) {
    std::fprintf(stderr, "wait_capture: the program kept waiting after its script ended\n");
    std::abort();
  }
  key_queue_push_deferred(headless_wind_down[dry++ % 4]);
}

inline void nothing() {}
inline const Backend backend = {present, fill_keys, nothing, nothing, nothing, nullptr};
}  // namespace wait_capture

// Installs the capture backend with the keys to hand over, one per wait.
inline void capture_keys(std::initializer_list<uint16_t> keys) {
  key_queue_reset();
  wait_capture::script.assign(keys);
  wait_capture::next = 0;
  wait_capture::pictures.clear();
  wait_capture::dry = 0;
  backend_install(&wait_capture::backend);
}

// The same with each byte of `text` as a key, then `keys`.
inline void capture_text(const std::string& text, std::initializer_list<uint16_t> keys = {}) {
  key_queue_reset();
  wait_capture::script.clear();
  for (char c : text) wait_capture::script.push_back(static_cast<uint8_t>(c));
  wait_capture::script.insert(wait_capture::script.end(), keys.begin(), keys.end());
  wait_capture::next = 0;
  wait_capture::pictures.clear();
  wait_capture::dry = 0;
  backend_install(&wait_capture::backend);
}

inline const std::vector<WaitPicture>& wait_pictures() { return wait_capture::pictures; }
// Waits that found the script used up; 0 when the program took exactly the keys given.
inline int waits_past_script() { return wait_capture::dry; }
// Scripted keys not yet handed over.
inline size_t keys_left() { return wait_capture::script.size() - wait_capture::next; }
