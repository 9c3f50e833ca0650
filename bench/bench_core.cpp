// The core benchmark: recorded key scripts replayed through the editing modes
// on the headless backend, with no terminal in the way. For each script it
// prints keys per second and heap allocations per key after start-up, as the
// median, minimum and maximum of several runs. It never fails on a figure.
//
// Usage: framewry_bench_core [--runs N] [--only WORD]   (WORD picks the scripts whose name holds it)
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/autosave.h"
#include "app/main_loop.h"
#include "app/recovery.h"
#include "bench/alloc_counter.h"
#include "bench/box_screens.h"
#include "bench/stats.h"
#include "console/backend.h"
#include "console/console_state.h"
#include "console/headless_backend.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "edit/history/history.h"
#include "edit/modes/drawing_mode.h"
#include "edit/modes/resize_mode.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/editor_view.h"

namespace {

constexpr int MAX_SCRIPT = 100000;
constexpr int MAX_RUNS = 50;

// The script being replayed, and how far the program has taken it.
uint16_t script[MAX_SCRIPT];
int script_len = 0;
int script_pos = 0;
int after_script = 0;  // keys handed out after the script ended

// What the program gets once the script is used up: F3 leaves either mode
// loop; should anything wait beyond it, Escape, F10, Y, N end the program as
// the headless backend's own wind-down does.
constexpr uint16_t LEAVE_KEYS[] = {KC_F3, KC_ESCAPE, KC_F10, 'Y', 'N'};
constexpr int AFTER_SCRIPT_LIMIT = 1000;

const Backend* headless = nullptr;
Backend streaming;

// Hands the program the next recorded key each time it waits, one at a time,
// like the headless backend's script but without its length limit.
void stream_keys(bool wait) {
  if (!wait || key_queue_has_deferred()) return;
  if (script_pos < script_len) {
    key_queue_push_deferred(script[script_pos++]);
    return;
  }
  if (after_script >= AFTER_SCRIPT_LIMIT) {
    std::fprintf(stderr, "bench: the program kept waiting for keys after its script ended\n");
    std::exit(1);
  }
  key_queue_push_deferred(LEAVE_KEYS[after_script < 5 ? after_script : 1 + (after_script - 1) % 4]);
  ++after_script;
}

// Appends one key to the script being recorded.
void rec(uint16_t key) {
  if (script_len < MAX_SCRIPT) script[script_len++] = key;
}

bool script_full() { return script_len >= MAX_SCRIPT; }

// Letters a to z over and over: 100,000 typed characters.
void record_typing() {
  for (int i = 0; !script_full(); ++i) rec(static_cast<uint16_t>('a' + i % 26));
}

// Line strokes over the whole 78 x 22 screen: horizontal lines on every
// second row (serpentine), then vertical lines on every second column across
// them, then again, so that after the first pass nearly every stroke meets a
// line already there and goes through the junction table (corners, T-pieces,
// crossings).
void record_strokes() {
  while (!script_full()) {
    for (int r = 0; r < 11 && !script_full(); ++r) {
      uint16_t across = r % 2 ? KC_ALT_LEFT : KC_ALT_RIGHT;
      for (int i = 0; i < 77; ++i) rec(across);
      rec(KC_ALT_DOWN);
      rec(KC_ALT_DOWN);
    }
    for (int i = 0; i < 21; ++i) rec(KC_ALT_UP);
    for (int c = 0; c < 39 && !script_full(); ++c) {
      uint16_t along = c % 2 ? KC_ALT_UP : KC_ALT_DOWN;
      for (int i = 0; i < 21; ++i) rec(along);
      rec(KC_ALT_LEFT);
      rec(KC_ALT_LEFT);
    }
  }
}

// Plain cursor keys in a fixed mix: arrows with their wrap-around, Home,
// End, PgUp and PgDn.
void record_moves() {
  static constexpr uint16_t MIX[] = {KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN,
                                     KC_LEFT,  KC_LEFT,  KC_UP,    KC_END,   KC_DOWN,  KC_HOME, KC_PGDN,
                                     KC_RIGHT, KC_PGUP,  KC_LEFT,  KC_LEFT,  KC_UP,    KC_UP};
  for (int i = 0; !script_full(); ++i) rec(MIX[i % (sizeof MIX / sizeof MIX[0])]);
}

// Resize keys that change the size every time: 40 x 10 up to 78 x 22, down to
// 20 x 3 and back to 40 x 10, 154 keys a round, 10,000 keys in all.
void record_resizes(int count) {
  struct Leg {
    uint16_t key;
    int times;
  };
  static constexpr Leg ROUND[] = {{KC_RIGHT, 38}, {KC_DOWN, 12},  {KC_LEFT, 58},
                                  {KC_UP, 19},    {KC_RIGHT, 20}, {KC_DOWN, 7}};
  while (script_len < count)
    for (const Leg& leg : ROUND)
      for (int i = 0; i < leg.times && script_len < count; ++i) rec(leg.key);
}

// Undo and redo over a history of 1,000 steps (see make_history): the whole
// history undone, or redone, key by key; and both in turn, 50 times.
constexpr int HISTORY_DEPTH = 1000;
void record_undo() {
  for (int i = 0; i < HISTORY_DEPTH; ++i) rec(KC_ALT_Z);
}
void record_redo() {
  for (int i = 0; i < HISTORY_DEPTH; ++i) rec(KC_ALT_Y);
}
void record_undo_redo() {
  for (int round = 0; round < 50; ++round) {
    record_undo();
    record_redo();
  }
}

// A history of 1,000 steps, each a word of eight letters typed somewhere on
// the screen (16 cells a step with the cursor's moves: 8 changed cells), as
// if typed with a cursor move between the words.
void make_history() {
  for (int i = 0; i < HISTORY_DEPTH; ++i) {
    screen.cur_row = static_cast<int16_t>(i % screen.height);
    screen.cur_col = static_cast<int16_t>((i * 8) % (screen.width - 8));
    history_begin(Gesture::typing);
    for (int k = 0; k < 8; ++k)
      screen.rows[screen.cur_row][screen.cur_col + k] = static_cast<uint8_t>('a' + (i + k) % 26);
    screen.cur_col = static_cast<int16_t>(screen.cur_col + 8);
    history_break();
  }
}
// The same history, all of it undone already, for the redo script.
void make_history_undone() {
  make_history();
  while (history_undo()) {}
}

// The box keys on a screen full of boxes (bench/box_screens.h), each key
// round repeated until the script is full: the whole screen marked from the
// top-left corner (Left and Up wrap to the far corner), framed or restyled,
// and the change undone again so that the next round changes the screen too.
void record_rounds(std::initializer_list<uint16_t> round) {
  while (!script_full())
    for (uint16_t key : round) rec(key);
}
void record_frames() { record_rounds({KC_HOME, KC_PGUP, KC_ALT_B, KC_LEFT, KC_UP, KC_ALT_W, KC_ALT_Z}); }
void record_restyles() { record_rounds({KC_HOME, KC_PGUP, KC_ALT_B, KC_LEFT, KC_UP, KC_ALT_D, KC_ALT_Z}); }
// Erase mode on, then the Alt-arrows over every cell of the screen, row by
// row (serpentine), each round undone in one step.
void record_erasing() {
  rec(KC_ALT_E);
  while (!script_full()) {
    rec(KC_HOME);
    rec(KC_PGUP);
    for (int r = 0; r < 22 && !script_full(); ++r) {
      for (int i = 0; i < 77; ++i) rec(r % 2 ? KC_ALT_LEFT : KC_ALT_RIGHT);
      rec(KC_ALT_DOWN);
    }
    rec(KC_ALT_Z);
  }
}
// Alt-K again and again: each finds the box afresh and shows it marked.
void record_finds() { record_rounds({KC_ALT_K}); }

// Alt-S carrying a box with ten lines attached (bench/box_screens.h), then
// putting it down and taking that back: the box marked from its top-left
// corner, carried ten cells round (each key draws the ten lines anew), put
// down with Enter one cell up and right of where it was, undone with Alt-Z
// (which leaves the cursor where the box was put down), and the cursor back
// on the corner. 36 keys a round.
void record_follow() {
  static constexpr uint16_t CARRY[] = {KC_UP,   KC_UP,   KC_RIGHT, KC_RIGHT, KC_DOWN,
                                       KC_DOWN, KC_DOWN, KC_LEFT,  KC_UP,    KC_UP};
  while (!script_full()) {
    rec(KC_ALT_B);
    for (int i = 0; i < BOX_FOLLOW_W - 1; ++i) rec(KC_RIGHT);
    for (int i = 0; i < BOX_FOLLOW_H - 1; ++i) rec(KC_DOWN);
    rec(KC_ALT_S);
    for (uint16_t k : CARRY) rec(k);
    rec(KC_ENTER);
    rec(KC_ALT_Z);
    rec(KC_LEFT);
    rec(KC_DOWN);
  }
}

// The flood fill of a whole blank 78 x 22 screen, Alt-F and a glyph, the
// glyphs in turn so that every fill changes every cell.
void record_flood_fill() {
  for (int i = 0; !script_full(); ++i) {
    rec(KC_ALT_F);
    rec(static_cast<uint16_t>(i % 2 ? 'x' : 'y'));
  }
}

// How a scenario's screen starts.
enum class Fill { blank, text, box_grid, box_comb, box_follow };

struct Scenario {
  const char* name;
  void (*record)();
  int16_t mode;
  int16_t width, height;
  int16_t step_h, step_v;
  int16_t insert_on;
  Fill fill;
  void (*history)() = nullptr;           // the history the script starts with, made before the timing
  int16_t start_col = 0, start_row = 0;  // the cursor
  bool rate_goal = true;  // judged on the keys-per-second goal (a key that redraws the whole design is not)
};

void record_resizes_10k() { record_resizes(10000); }

// clang-format off
const Scenario SCENARIOS[] = {
  {"typing, step (1,0)",          record_typing,      MODE_SINGLE, 78, 22, 1, 0, 0, Fill::blank},
  {"typing, step (1,1)",          record_typing,      MODE_SINGLE, 78, 22, 1, 1, 0, Fill::blank},
  {"line strokes, joins",         record_strokes,     MODE_SINGLE, 78, 22, 1, 0, 0, Fill::blank},
  {"cursor moves",                record_moves,       MODE_SINGLE, 78, 22, 1, 0, 0, Fill::text},
  {"insert typing, full rows",    record_typing,      MODE_SINGLE, 78, 22, 1, 0, 1, Fill::text},
  {"resize keys (mode 2)",        record_resizes_10k, MODE_SIZE,   40, 10, 1, 0, 0, Fill::blank},
  {"undo, 1,000-step history",    record_undo,        MODE_SINGLE, 78, 22, 1, 0, 0, Fill::text, make_history},
  {"redo, 1,000-step history",    record_redo,        MODE_SINGLE, 78, 22, 1, 0, 0, Fill::text, make_history_undone},
  {"undo+redo, 1,000 steps x50",  record_undo_redo,   MODE_SINGLE, 78, 22, 1, 0, 0, Fill::text, make_history},
  {"frame (Alt-W), 78x22",        record_frames,      MODE_DOUBLE, 78, 22, 1, 0, 0, Fill::box_grid, nullptr, 0, 0, false},
  {"restyle (Alt-D), 78x22",      record_restyles,    MODE_DOUBLE, 78, 22, 1, 0, 0, Fill::box_grid, nullptr, 0, 0, false},
  {"erase mode Alt-arrows",       record_erasing,     MODE_SINGLE, 78, 22, 1, 0, 0, Fill::box_grid},
  {"find box (Alt-K), grid",      record_finds,       MODE_SINGLE, 78, 22, 1, 0, 0, Fill::box_grid, nullptr, 39, 10, false},
  {"find box (Alt-K), worst",     record_finds,       MODE_SINGLE, 78, 22, 1, 0, 0, Fill::box_comb, nullptr, 39, 2, false},
  {"Alt-S, ten lines follow",     record_follow,      MODE_SINGLE, 78, 22, 1, 0, 0, Fill::box_follow, nullptr,
                                  BOX_FOLLOW_LEFT, BOX_FOLLOW_TOP, false},
  {"flood fill, whole screen",    record_flood_fill,  MODE_SINGLE, 78, 22, 1, 0, 0, Fill::blank, nullptr, 0, 0, false},
};
// clang-format on

// Puts the program in the state a user would have it in before the script:
// started, the screen sized and filled, the mode chosen and the view drawn.
void prepare(const Scenario& s) {
  console_reset();
  headless_install();
  editor_state_reset();
  const char* argv[] = {"framewry", nullptr};
  editor_startup(1, argv);

  screen.width = s.width;
  screen.height = s.height;
  static BoxScreen boxes;
  if (s.fill == Fill::box_grid) box_grid_screen(boxes);
  if (s.fill == Fill::box_comb) box_comb_screen(boxes);
  if (s.fill == Fill::box_follow) box_follow_screen(boxes);
  const bool boxed = s.fill == Fill::box_grid || s.fill == Fill::box_comb || s.fill == Fill::box_follow;
  for (int r = 0; r < ROW_SLOTS; ++r) {
    for (int c = 0; c < ROW_CAPACITY; ++c) {
      const bool inside = r < s.height && c < s.width;
      uint8_t ch = ' ';
      if (inside && s.fill == Fill::text) ch = static_cast<uint8_t>('A' + (r * 7 + c) % 26);
      if (inside && boxed && r < BOX_SCREEN_H && c < BOX_SCREEN_W) ch = boxes[r][c];
      screen.rows[r][c] = ch;
    }
    screen.rows[r][s.width] = 0;
  }
  screen.cell_count = static_cast<int16_t>(s.width * s.height);
  screen.cur_col = s.start_col;
  screen.cur_row = s.start_row;
  screen.step_h = s.step_h;
  screen.step_v = s.step_v;
  editor.mode = s.mode;
  editor.insert_on = s.insert_on;
  editor.leave_mode = 0;
  editor.quit = 0;
  // The screen as filled here is where the history starts.
  history_reset();
  if (s.history) s.history();

  // The headless backend with the script streamed in.
  headless = backend_current();
  streaming = *headless;
  streaming.fill_keys = stream_keys;
  backend_install(&streaming);
  script_pos = 0;
  after_script = 0;

  draw_editor_view();
}

struct RunResult {
  double keys_per_second;
  double allocations_per_key;
  uint64_t allocations;
  int keys;
};

// Replays the scenario's script once and measures it.
RunResult run_once(const Scenario& s) {
  prepare(s);
  uint64_t allocs_before = alloc_count();
  auto t0 = std::chrono::steady_clock::now();
  if (s.mode == MODE_SIZE)
    resize_mode_loop();
  else
    drawing_mode_loop();
  auto t1 = std::chrono::steady_clock::now();
  uint64_t allocs = alloc_count() - allocs_before;
  double seconds = std::chrono::duration<double>(t1 - t0).count();
  RunResult r;
  r.keys = script_pos;
  r.allocations = allocs;
  r.keys_per_second = seconds > 0 && script_pos > 0 ? script_pos / seconds : 0;
  r.allocations_per_key = script_pos > 0 ? static_cast<double>(allocs) / script_pos : 0;
  return r;
}

// Prints a number of keys per second in millions, or "-" when nothing ran.
void print_rate(double keys_per_second) {
  if (keys_per_second > 0)
    std::printf(" %8.2f", keys_per_second / 1e6);
  else
    std::printf(" %8s", "-");
}

}  // namespace

namespace {
// The autosave's cost in the idle wait: microseconds per check, as the
// median, minimum and maximum of the runs. A check that finds the design as
// it was written, one that finds it changed but not yet due (the check every
// 500 ms while the user pauses), and one that writes the recovery file whole
// (a temporary file, fsync, rename) in a scratch directory.
void bench_autosave(int runs) {
  char dir[] = "/tmp/framewry-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) return;
  editor_state_reset();
  screen_reset();
  std::snprintf(editor.last_path, sizeof editor.last_path, "%s/bench.scr", dir);
  struct Case {
    const char* name;
    int checks;
  };
  const Case cases[] = {{"design as written", 100000}, {"design changed, not due", 100000}, {"writing the file", 50}};
  std::printf("\nIdle work (autosave), microseconds per check, %d runs each\n", runs);
  std::printf("%-26s %7s | %8s %8s %8s\n", "check", "checks", "us", "min", "max");
  for (int which = 0; which < 3; ++which) {
    double us[MAX_RUNS];
    for (int i = 0; i < runs; ++i) {
      recovery_remove();
      autosave_reset();
      editor.modified = 1;
      screen.rows[0][0] = 'a';
      int64_t now = 0;
      uint64_t keys = 1;
      autosave_check(now, keys);
      autosave_check(now += AUTOSAVE_QUIET_MS, keys);  // written once
      if (which == 1) screen.rows[0][0] = 'b';
      const auto start = std::chrono::steady_clock::now();
      for (int k = 0; k < cases[which].checks; ++k) {
        if (which == 1) {
          autosave_check(now, ++keys);  // a key has just come
        } else if (which == 2) {
          screen.rows[0][0] = static_cast<uint8_t>('a' + k % 2);
          autosave_check(now += AUTOSAVE_QUIET_MS, keys);
        } else {
          autosave_check(now += 500, keys);
        }
      }
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      us[i] = took.count() / cases[which].checks;
    }
    const Figure f = summarise(us, runs);
    std::printf("%-26s %7d | %8.3f %8.3f %8.3f\n", cases[which].name, cases[which].checks, f.median, f.min, f.max);
  }
  recovery_remove();
  autosave_reset();
  editor_state_reset();
  rmdir(dir);
}
}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  const char* only = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
  }
  if (runs < 1) runs = 1;
  if (runs > MAX_RUNS) runs = MAX_RUNS;

  std::printf("Framewry core benchmark: key scripts replayed on the headless backend, %d runs each\n", runs);
  std::printf("(Mkeys/s = million keys per second; allocs/key = heap allocations per key after start-up)\n\n");
  std::printf("%-26s %7s | %8s %8s %8s | %9s %9s %9s | %s\n", "script", "keys", "Mkeys/s", "min", "max", "allocs/key",
              "min", "max", "allocs");

  bool goal_allocs = true, complete = true;
  char missed_rate[512] = "";
  for (const Scenario& s : SCENARIOS) {
    if (only && !std::strstr(s.name, only)) continue;
    script_len = 0;
    s.record();
    double rate[MAX_RUNS], per_key[MAX_RUNS];
    uint64_t most_allocs = 0;
    int keys_taken = script_len;
    for (int i = 0; i < runs; ++i) {
      RunResult r = run_once(s);
      rate[i] = r.keys_per_second;
      per_key[i] = r.allocations_per_key;
      if (r.allocations > most_allocs) most_allocs = r.allocations;
      if (r.keys < keys_taken) keys_taken = r.keys;
    }
    Figure fr = summarise(rate, runs);
    Figure fa = summarise(per_key, runs);
    std::printf("%-26s %7d |", s.name, script_len);
    print_rate(fr.median);
    print_rate(fr.min);
    print_rate(fr.max);
    std::printf(" | %9.4f  %9.4f %9.4f | %llu", fa.median, fa.min, fa.max,
                static_cast<unsigned long long>(most_allocs));
    if (keys_taken < script_len) {
      std::printf("   (the mode loop returned after %d of %d keys)", keys_taken, script_len);
      complete = false;
    }
    std::printf("\n");
    // Microseconds per key, for the keys that redraw the whole design.
    if (!s.rate_goal && fr.median > 0) std::printf("%*s(%.1f us per key)\n", 27, "", 1e6 / fr.median);
    if (fr.median < 2e6 && s.rate_goal) {
      size_t used = std::strlen(missed_rate);
      std::snprintf(missed_rate + used, sizeof missed_rate - used, "%s%s (%.2f)", used ? ", " : "", s.name,
                    fr.median / 1e6);
    }
    if (most_allocs > 0) goal_allocs = false;
  }

  if (!only || std::strstr("autosave", only)) bench_autosave(runs);

  std::printf("\nGoal, above 2 million keys per second (median): %s%s%s\n", missed_rate[0] ? "MISSED by " : "met",
              missed_rate, missed_rate[0] ? "; met by the others" : "");
  std::printf(
      "(not judged on it: the scripts with us per key, whose keys show or change the whole design;\n"
      " Alt-K is to answer within a frame's time, 16,667 us)\n");
  std::printf("Goal, zero heap allocations per key after start-up: %s\n", goal_allocs ? "met" : "MISSED");
  if (!complete) std::printf("Some scripts did not run to the end: those figures are not the real program's.\n");
#if defined(__SANITIZE_ADDRESS__)
  std::printf("Built with AddressSanitizer: allocations are not counted.\n");
#endif
  return 0;
}
