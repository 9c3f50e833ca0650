// The whole program under a long stream of random keys on the headless
// backend: every mode and every command screen, saving, loading and the
// external editor included, in a scratch directory. Each time the program
// waits for a key the records must be sound: sizes in range, every visible row
// terminated at the width with no 0 byte before it, cursor and step inside
// their bounds, cell_count right while a drawing mode runs, `modified` 0 or 1,
// and the console's cursor and window inside 80 x 25. And the history: now and
// then, in a mode, undoing every step since an earlier point must give back
// that point's row store byte for byte, and redoing them all the screen as it
// was before the undoing.
//
// The keys come from a generator, one per wait, weighted towards the keys the
// current mode or screen uses, mouse reports among them, so a million keys
// need no memory. Each program run (a session, from start-up until it quits
// or is wound down after SESSION_KEYS keys) goes in a child process, which
// also turns a crash or a hang into a failure; on a failure the session's
// keys are cut down by delta debugging to the shortest sequence that still
// fails, and printed with the seed.
//
//   FRAMEWRY_RANDOM_SEED  the seed (default 1)
//   FRAMEWRY_RANDOM_KEYS  how many keys in all (default a million)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/headless_backend.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "edit/blocks/block.h"
#include "edit/history/history.h"
#include "records/editor_state.h"
#include "screen/screen.h"

namespace {

constexpr int SESSION_KEYS = 20000;   // keys before a session is wound down
constexpr int SESSION_SECONDS = 120;  // a session still running then has hung
constexpr int MAX_TRIALS = 4000;      // delta debugging gives up after this many runs
constexpr double MAX_MINIMISE_SECONDS = 120;

// What a session child hands back: the keys it generated, in order, and why it
// failed. Lives in memory shared with the parent, so it survives a crash.
struct SessionLog {
  int count;
  uint16_t keys[SESSION_KEYS];
  char failure[160];  // the kind of failure, compared between runs
  char detail[160];   // where and with which values, for the report
  // What the session went through: waits in each kind of place, and the
  // command keys F1 to F10 given in a mode.
  unsigned long long waits_drawing, waits_resize, waits_dialog;
  unsigned long long command_keys[10];
  unsigned long long history_checks, history_steps_undone;  // points come back to, and the steps undone for them
};
SessionLog* shared_log = nullptr;

// ---- the generator --------------------------------------------------------

// A small fast generator with a 64-bit state (xorshift64*).
struct Random {
  uint64_t state;
  explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state == 0) state = 1;
  }
  uint32_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
  }
  uint32_t below(uint32_t n) { return next() % n; }
};

struct Weighted {
  int weight;
  uint16_t (*pick)(Random&);
};

uint16_t from(Random& r, std::initializer_list<uint16_t> keys) {
  return keys.begin()[r.below(static_cast<uint32_t>(keys.size()))];
}

// No key the generator makes is ever '/': every name typed into a dialog then
// names something in the scratch directory (or the directory itself, "." and
// "..", which must fail to open).
uint16_t no_slash(uint16_t k) { return k == '/' ? '\\' : k; }

uint16_t printable(Random& r) { return no_slash(static_cast<uint16_t>(32 + r.below(95))); }
uint16_t high_char(Random& r) { return static_cast<uint16_t>(128 + r.below(128)); }
uint16_t control(Random& r) {
  return from(r, {KC_ENTER, KC_ENTER, KC_BACKSPACE, KC_BACKSPACE, KC_LINEFEED, KC_TAB, KC_ESCAPE,
                  static_cast<uint16_t>(1 + r.below(31))});
}
uint16_t cursor_key(Random& r) {
  return from(r, {KC_UP, KC_DOWN, KC_LEFT, KC_RIGHT, KC_UP, KC_DOWN, KC_LEFT, KC_RIGHT, KC_HOME, KC_END, KC_PGUP,
                  KC_PGDN, KC_DEL, KC_DEL});
}
uint16_t ctrl_arrow(Random& r) { return from(r, {KC_CTRL_LEFT, KC_CTRL_RIGHT, KC_CTRL_UP, KC_CTRL_DOWN}); }
uint16_t alt_digit(Random& r) { return static_cast<uint16_t>(KC_ALT_1 + 0x100 * r.below(10)); }
uint16_t alt_arrow(Random& r) { return from(r, {KC_ALT_UP, KC_ALT_DOWN, KC_ALT_LEFT, KC_ALT_RIGHT}); }
uint16_t arrow(Random& r) { return from(r, {KC_UP, KC_DOWN, KC_LEFT, KC_RIGHT}); }
uint16_t mode_key(Random& r) { return from(r, {KC_F2, KC_F3, KC_F4, KC_F3, KC_F4}); }
uint16_t insert_key(Random&) { return KC_INS; }
uint16_t view_key(Random& r) { return from(r, {KC_F1, KC_F9, KC_ALT_H}); }
uint16_t undo_key(Random& r) { return from(r, {KC_ALT_Z, KC_ALT_Z, KC_ALT_BACKSPACE, KC_ALT_Y}); }
uint16_t block_key(Random& r) {
  return from(r, {KC_ALT_B, KC_ALT_B, KC_ALT_C, KC_ALT_X, KC_ALT_F, KC_ALT_L, KC_ALT_U, KC_ALT_P, KC_ALT_T, KC_ALT_M,
                  KC_ENTER, KC_ESCAPE, KC_ALT_W, KC_ALT_W, KC_ALT_D, KC_ALT_K, KC_ALT_K});
}
uint16_t erase_key(Random&) { return KC_ALT_E; }
// Alt-S carries a block with its lines (after Alt-B and the cursor keys of
// block_key and cursor_key), Alt-A aligns, Alt-R and Alt-F (without a block)
// ask for glyphs, which the printable keys and Alt-digits then give, Alt-J
// joins, Alt-N shows the position.
uint16_t box_tool_key(Random& r) {
  return from(r, {KC_ALT_S, KC_ALT_S, KC_ALT_A, KC_ALT_A, KC_ALT_R, KC_ALT_F, KC_ALT_J, KC_ALT_N});
}
uint16_t step_key(Random&) { return KC_F6; }
uint16_t file_key(Random& r) { return from(r, {KC_F7, KC_F7, KC_F8}); }
uint16_t quit_key(Random&) { return KC_F10; }
uint16_t editor_key(Random&) { return KC_F5; }
uint16_t other_extended(Random& r) { return static_cast<uint16_t>((1 + r.below(255)) << 8); }
uint16_t nul_key(Random&) { return 0; }  // Ctrl-@: a lone 0 byte, taken as half an extended key

// Mouse reports, each logged as one token that no key can be: both bytes
// nonzero. The low byte is the console column, the high byte the row plus 25
// times (action + 3 * button), with the actions press, drag, release and the
// buttons left, right, wheel, and a fourth kind of button, the left one's
// second press of a double click (a press only). Half of them land near the
// frame's right and bottom borders, where the resize mode takes hold.
constexpr MouseButton TOKEN_BUTTONS[4] = {MouseButton::left, MouseButton::right, MouseButton::wheel_up,
                                          MouseButton::left};
constexpr int DOUBLE_CLICK = 3;
constexpr MouseAction TOKEN_ACTIONS[3] = {MouseAction::press, MouseAction::drag, MouseAction::release};
bool is_mouse_token(uint16_t k) { return (k >> 8) != 0 && (k & 0xFF) != 0; }

uint16_t mouse_report(Random& r) {
  int col, row;
  if (r.below(2)) {
    col = 1 + static_cast<int>(r.below(80));
    row = 1 + static_cast<int>(r.below(25));
  } else {
    col = std::clamp(screen.width + static_cast<int>(r.below(5)), 1, 80);
    row = std::clamp(screen.height + static_cast<int>(r.below(5)), 1, 25);
  }
  const uint32_t a = r.below(10), b = r.below(10);
  const int button = b < 6 ? 0 : b < 7 ? DOUBLE_CLICK : b < 9 ? 1 : 2;
  const int action = button == DOUBLE_CLICK || a < 3 ? 0 : a < 8 ? 1 : 2;
  return static_cast<uint16_t>((row + 25 * (action + 3 * button)) << 8 | col);
}

// Hands a logged key to the program: a mouse token as its report.
void push_logged(uint16_t k) {
  if (!is_mouse_token(k)) {
    key_queue_push_deferred(k);
    return;
  }
  const int high = k >> 8;
  const int row = (high - 1) % 25 + 1, kind = (high - 1) / 25;
  const int button = kind / 3 % 4;
  headless_mouse(TOKEN_BUTTONS[button], TOKEN_ACTIONS[kind % 3], k & 0xFF, row, 0, button == DOUBLE_CLICK ? 2 : 1);
}

// Keys in the drawing modes (weights out of about 10000). F5 runs a shell, so
// it stays rare enough for a million keys to stay fast.
const Weighted DRAWING[] = {
    {2600, printable},   {500, high_char},  {900, control},    {1900, cursor_key},  {500, ctrl_arrow},
    {700, alt_digit},    {1500, alt_arrow}, {150, insert_key}, {250, mode_key},     {60, view_key},
    {60, step_key},      {50, file_key},    {5, quit_key},     {2, editor_key},     {200, other_extended},
    {5, nul_key},        {300, undo_key},   {400, block_key},  {400, mouse_report}, {60, erase_key},
    {300, box_tool_key},
};
// Keys in the resize mode (and on the code chart, which also hides the cursor).
const Weighted RESIZE[] = {
    {7000, arrow},    {300, mode_key},       {300, printable}, {200, control},  {300, cursor_key},
    {50, view_key},   {40, step_key},        {40, file_key},   {5, quit_key},   {2, editor_key},
    {100, alt_arrow}, {100, other_extended}, {5, nul_key},     {400, undo_key}, {1500, mouse_report},
};

// Keys on the command screens: names of a few letters, digits and dots so that
// saved names come up again, the answers Y and N, the step digits and sign,
// and the keys that end or correct a line.
uint16_t name_char(Random& r) { return from(r, {'a', 'b', 'c', '.', '.', '1', '2', '-', '_', 'x'}); }
uint16_t answer(Random& r) { return from(r, {'Y', 'N', 'y', 'n', 'Y', 'N'}); }
uint16_t digit(Random& r) { return static_cast<uint16_t>('0' + r.below(10)); }
uint16_t line_key(Random& r) { return from(r, {KC_ENTER, KC_ENTER, KC_ENTER, KC_ESCAPE, KC_BACKSPACE, '-'}); }
const Weighted DIALOG[] = {
    {2500, name_char}, {1500, answer},    {1200, digit},   {2800, line_key},      {300, printable}, {200, high_char},
    {300, control},    {400, cursor_key}, {200, view_key}, {100, other_extended}, {5, nul_key},     {200, mouse_report},
};

template <size_t N>
uint16_t pick(const Weighted (&table)[N], Random& r) {
  int total = 0;
  for (const auto& w : table) total += w.weight;
  int x = static_cast<int>(r.below(static_cast<uint32_t>(total)));
  for (const auto& w : table) {
    if (x < w.weight) return w.pick(r);
    x -= w.weight;
  }
  return table[0].pick(r);
}

// Whether console row `row` (1-based) begins with `text`.
bool row_starts(int row, const char* text) {
  for (int c = 0; text[c]; ++c)
    if (console.cells[row - 1][c].ch != static_cast<uint8_t>(text[c])) return false;
  return true;
}

// The next key for whatever the program is waiting in. The external editor's
// prompt gets only Enter or Escape: the command stays the harmless one the
// session set.
uint16_t next_key(Random& r) {
  if (console.cursor_shape == CURSOR_DIALOG) {
    ++shared_log->waits_dialog;
    if (row_starts(1, "Calling an external editor")) return r.below(4) ? KC_ENTER : KC_ESCAPE;
    return pick(DIALOG, r);
  }
  const bool hidden = console.cursor_shape == CURSOR_HIDDEN;
  ++(hidden ? shared_log->waits_resize : shared_log->waits_drawing);
  const uint16_t k = hidden ? pick(RESIZE, r) : pick(DRAWING, r);
  if (k >= KC_F1 && k <= KC_F10) ++shared_log->command_keys[(k - KC_F1) >> 8];
  return k;
}

// ---- the checks -----------------------------------------------------------

const char* session_editor_cmd = "";

// Records the first failure of this session and ends the child.
[[noreturn]] void fail(const char* kind, const char* detail_format, int a = 0, int b = 0, int c = 0) {
  std::snprintf(shared_log->failure, sizeof shared_log->failure, "%s", kind);
  std::snprintf(shared_log->detail, sizeof shared_log->detail, detail_format, a, b, c);
  _exit(1);
}

// Everything that must hold whenever the program waits for a key.
void check_records() {
  const Screen& s = screen;
  if (s.width < MIN_WIDTH || s.width > MAX_WIDTH || s.height < MIN_HEIGHT || s.height > MAX_HEIGHT)
    fail("screen size out of range", "width %d, height %d", s.width, s.height);
  for (int r = 0; r < s.height; ++r) {
    if (s.rows[r][s.width] != 0) fail("visible row not terminated at the width", "row %d, width %d", r, s.width);
    if (std::memchr(s.rows[r], 0, static_cast<size_t>(s.width)) != nullptr)
      fail("0 byte inside a visible row", "row %d, width %d", r, s.width);
  }
  if (s.cur_col < 0 || s.cur_col >= s.width || s.cur_row < 0 || s.cur_row >= s.height)
    fail("cursor outside the screen", "cursor (%d, %d), width %d", s.cur_col, s.cur_row, s.width);
  if (s.step_h <= -s.width || s.step_h >= s.width || s.step_h < -9 || s.step_h > 9 || s.step_v <= -s.height ||
      s.step_v >= s.height || s.step_v < -9 || s.step_v > 9)
    fail("cursor step out of bounds", "step (%d, %d), height %d", s.step_h, s.step_v, s.height);
  const bool drawing = editor.mode == MODE_SINGLE || editor.mode == MODE_DOUBLE;
  if (editor.mode != MODE_SIZE && !drawing) fail("mode out of range", "mode %d", editor.mode);
  if (drawing && s.cell_count != s.width * s.height)
    fail("cell_count is not width * height in a drawing mode", "cell_count %d, %d x %d", s.cell_count, s.width,
         s.height);
  if (editor.modified != 0 && editor.modified != 1) fail("modified is neither 0 nor 1", "modified %d", editor.modified);
  if (editor.insert_on != 0 && editor.insert_on != 1)
    fail("insert_on is neither 0 nor 1", "insert_on %d", editor.insert_on);

  const Console& k = console;
  if (k.cursor_col >= CONSOLE_COLS || k.cursor_row >= CONSOLE_ROWS)
    fail("console cursor outside 80 x 25", "cursor (%d, %d)", k.cursor_col, k.cursor_row);
  if (k.win_left < 1 || k.win_left > k.win_right || k.win_right > CONSOLE_COLS || k.win_top < 1 ||
      k.win_top > k.win_bottom || k.win_bottom > CONSOLE_ROWS)
    fail("console window outside 80 x 25", "left %d, right %d, bottom %d", k.win_left, k.win_right, k.win_bottom);
  // In a drawing mode the hardware cursor waits on the screen cursor's cell.
  if (drawing && k.cursor_shape == CURSOR_NORMAL &&
      (k.cursor_col != k.win_left + s.cur_col - 1 || k.cursor_row != k.win_top + s.cur_row - 1))
    fail("hardware cursor not on the screen cursor", "hardware (%d, %d), window left %d", k.cursor_col, k.cursor_row,
         k.win_left);
  if (std::strcmp(editor.editor_cmd, session_editor_cmd) != 0)
    fail("the editor command was typed into", "length %d", static_cast<int>(std::strlen(editor.editor_cmd)));
}

// ---- the history ----------------------------------------------------------

constexpr int HISTORY_CHECK_WAITS = 300;  // waits in a mode between a point and its check

struct Point {
  bool taken = false;
  uint64_t position = 0;
  uint8_t rows[ROW_SLOTS][ROW_CAPACITY];
  int16_t width = 0, height = 0;
} point;
int waits_to_check = HISTORY_CHECK_WAITS;

// The row store and size as the history restores them.
bool same_screen(const uint8_t (&rows)[ROW_SLOTS][ROW_CAPACITY], int16_t width, int16_t height) {
  return std::memcmp(rows, screen.rows, sizeof rows) == 0 && width == screen.width && height == screen.height;
}

// Takes the screen now as the point to come back to. The open step is closed
// first, so that no step holds changes from both sides of the point.
void take_point() {
  history_break();
  point.taken = true;
  point.position = history_position();
  std::memcpy(point.rows, screen.rows, sizeof point.rows);
  point.width = screen.width;
  point.height = screen.height;
}

// In a mode, with no block marked: undoes back to the point, compares, redoes
// to now, compares, and puts the cursor and `modified` back as they were, so
// that the session goes on as if nothing had happened.
void check_history() {
  const bool in_mode = console.cursor_shape != CURSOR_DIALOG && !block_marking() &&
                       !row_starts(CONSOLE_ROWS, "Press any key") && console.win_left == 2;
  if (!in_mode) return;
  // Undone past the point, or the point dropped for room: it is no more on the way back.
  if (point.taken && (history_position() < point.position || history_oldest() > point.position)) take_point();
  if (!point.taken) take_point();
  if (--waits_to_check > 0) return;
  waits_to_check = HISTORY_CHECK_WAITS;

  history_break();
  static Point now;
  std::memcpy(now.rows, screen.rows, sizeof now.rows);
  now.width = screen.width;
  now.height = screen.height;
  const int16_t col = screen.cur_col, row = screen.cur_row, modified = editor.modified;
  const uint64_t steps = history_position() - point.position;
  ++shared_log->history_checks;
  shared_log->history_steps_undone += steps;
  for (uint64_t i = 0; i < steps; ++i)
    if (!history_undo())
      fail("an undo since the point did nothing", "undo %d of %d", static_cast<int>(i), static_cast<int>(steps));
  if (!same_screen(point.rows, point.width, point.height))
    fail("undoing back to a point did not give its screen", "%d steps, size %dx%d", static_cast<int>(steps),
         screen.width, screen.height);
  for (uint64_t i = 0; i < steps; ++i)
    if (!history_redo())
      fail("a redo back to the end did nothing", "redo %d of %d", static_cast<int>(i), static_cast<int>(steps));
  if (!same_screen(now.rows, now.width, now.height))
    fail("redoing everything did not give the screen back", "%d steps, size %dx%d", static_cast<int>(steps),
         screen.width, screen.height);
  screen.cur_col = col;
  screen.cur_row = row;
  editor.modified = modified;
  con_goto(col + 1, row + 1);
  take_point();
}

// ---- one session, in a child process ---------------------------------------

Random* generator = nullptr;       // generating: keys from here, logged
const uint16_t* replay = nullptr;  // replaying: keys from this list
int replay_len = 0;
int replay_at = 0;

void on_wait() {
  check_records();
  check_history();
  if (replay) {
    if (replay_at < replay_len) push_logged(replay[replay_at++]);
    return;
  }
  if (shared_log->count >= SESSION_KEYS) return;  // the backend winds the program down
  const uint16_t k = next_key(*generator);
  shared_log->keys[shared_log->count++] = k;
  push_logged(k);
}

// Runs one program run from start-up to its end in a child process, in the
// empty directory `dir`. Returns "" when it passed, else the kind of failure.
std::string run_session(const std::filesystem::path& dir, uint64_t seed, const std::vector<uint16_t>* keys,
                        bool* crashed = nullptr) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  shared_log->count = 0;
  shared_log->failure[0] = shared_log->detail[0] = 0;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    alarm(SESSION_SECONDS);
    if (chdir(dir.c_str()) != 0) _exit(3);
    unsetenv("COMSPEC");  // the shell runs the editor command
    Random rng(seed);
    generator = &rng;
    if (keys) {
      replay = keys->data();
      replay_len = static_cast<int>(keys->size());
    }
    // Two harmless editor commands: one changes the file, one leaves it.
    session_editor_cmd = seed % 2 ? "sed -i s/a/b/" : "true";
    console_reset();
    headless_install();
    editor_state_reset();
    screen_reset();
    const char* argv[] = {"framewry", nullptr};
    editor_startup(1, argv);
    std::strcpy(editor.editor_cmd, session_editor_cmd);
    headless_on_wait(on_wait);
    editor_main_loop();
    if (!keys && shared_log->count == 0) fail("the program ended without waiting for a key", "");
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (crashed) *crashed = !WIFEXITED(status);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1) return shared_log->failure;
  char text[80];
  if (WIFSIGNALED(status))
    std::snprintf(text, sizeof text, "killed by signal %d%s", WTERMSIG(status),
                  WTERMSIG(status) == SIGALRM ? " (hung)" : "");
  else
    std::snprintf(text, sizeof text, "exited with status %d", WEXITSTATUS(status));
  return text;
}

// ---- delta debugging --------------------------------------------------------

// Cuts `keys` down while the session still fails with `kind` (ddmin: drop
// ever smaller chunks, keep whatever still fails), within a budget of runs.
std::vector<uint16_t> minimise(std::vector<uint16_t> keys, const std::string& kind, const std::filesystem::path& dir,
                               uint64_t seed, int* trials) {
  const auto start = std::chrono::steady_clock::now();
  auto fails = [&](const std::vector<uint16_t>& candidate) {
    ++*trials;
    return run_session(dir, seed, &candidate) == kind;
  };
  auto budget_left = [&] {
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return *trials < MAX_TRIALS && spent < MAX_MINIMISE_SECONDS;
  };
  size_t chunks = 2;
  while (keys.size() >= 2 && budget_left()) {
    const size_t chunk = (keys.size() + chunks - 1) / chunks;
    bool reduced = false;
    for (size_t start_at = 0; start_at < keys.size() && budget_left(); start_at += chunk) {
      std::vector<uint16_t> candidate(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(start_at));
      candidate.insert(candidate.end(),
                       keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), start_at + chunk)), keys.end());
      if (fails(candidate)) {
        keys = std::move(candidate);
        chunks = std::max<size_t>(chunks - 1, 2);
        reduced = true;
        break;
      }
    }
    if (!reduced) {
      if (chunk == 1) break;
      chunks = std::min(keys.size(), chunks * 2);
    }
  }
  // Keys that only matter together (Ins twice, a dialog opened and left)
  // survive the single cuts; on a short sequence try every pair as well.
  for (bool reduced = true; reduced && keys.size() <= 80 && budget_left();) {
    reduced = false;
    for (size_t i = 0; i + 1 < keys.size() && !reduced && budget_left(); ++i)
      for (size_t j = i + 1; j < keys.size() && !reduced && budget_left(); ++j) {
        std::vector<uint16_t> candidate = keys;
        candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(j));
        candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
        if (fails(candidate)) {
          keys = std::move(candidate);
          reduced = true;
        }
      }
  }
  return keys;
}

std::string key_list(const std::vector<uint16_t>& keys) {
  std::string out;
  char text[16];
  for (size_t i = 0; i < keys.size(); ++i) {
    std::snprintf(text, sizeof text, "%s0x%04X", i ? ", " : "", keys[i]);
    out += text;
  }
  return out;
}

unsigned long long env_number(const char* name, unsigned long long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::strtoull(text, nullptr, 0);
}

TEST(RandomKeys, EveryWaitFindsTheRecordsSound) {
  const unsigned long long seed = env_number("FRAMEWRY_RANDOM_SEED", 1);
  const unsigned long long total = env_number("FRAMEWRY_RANDOM_KEYS", 1000000);
  void* memory = mmap(nullptr, sizeof(SessionLog), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  shared_log = static_cast<SessionLog*>(memory);
  char pattern[] = "/tmp/framewry-random-XXXXXX";
  const char* scratch_root = mkdtemp(pattern);
  ASSERT_NE(scratch_root, nullptr);
  const std::filesystem::path dir = std::filesystem::path(scratch_root) / "work";

  std::printf("random keys: seed %llu, %llu keys\n", seed, total);
  unsigned long long done = 0;
  int sessions = 0;
  std::string failure;
  for (uint64_t session = 0; done < total && failure.empty(); ++session) {
    const uint64_t session_seed = seed * 1000003ull + session;
    failure = run_session(dir, session_seed, nullptr);
    done += static_cast<unsigned long long>(shared_log->count);
    ++sessions;
    if (!failure.empty()) {
      const std::string detail = shared_log->detail;
      std::vector<uint16_t> keys(shared_log->keys, shared_log->keys + shared_log->count);
      int trials = 0;
      const bool reproduced = run_session(dir, session_seed, &keys) == failure;
      std::vector<uint16_t> shortest = reproduced ? minimise(keys, failure, dir, session_seed, &trials) : keys;
      ADD_FAILURE() << "seed " << seed << ", session " << session << " (FRAMEWRY_RANDOM_SEED=" << seed
                    << "): " << failure << (detail.empty() ? "" : " (" + detail + ")") << " after " << keys.size()
                    << " keys of the session\n"
                    << (reproduced ? "" : "the failure did not repeat when the keys were replayed\n")
                    << "shortest failing key sequence found (" << shortest.size() << " keys, " << trials
                    << " runs; the backend then answers Esc, F10, Y, N until the program ends; a value\n"
                    << "with both bytes nonzero is a mouse report, see push_logged):\n"
                    << "  headless_keys({" << key_list(shortest) << "});";
    }
  }
  const SessionLog& l = *shared_log;
  std::printf("random keys: %llu keys in %d sessions; waits: %llu drawing, %llu resize or chart, %llu dialog\n", done,
              sessions, l.waits_drawing, l.waits_resize, l.waits_dialog);
  std::printf("random keys: %llu points come back to by undo and redo, %llu steps undone for them\n", l.history_checks,
              l.history_steps_undone);
  std::printf("random keys: F1..F10 in a mode:");
  for (unsigned long long n : l.command_keys) std::printf(" %llu", n);
  std::printf("\n");
  std::error_code ec;
  std::filesystem::remove_all(scratch_root, ec);
  munmap(memory, sizeof(SessionLog));
  shared_log = nullptr;
}

}  // namespace
