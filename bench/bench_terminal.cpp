// The terminal benchmark: the real binary in a pseudo-terminal of 80 x 25
// with TERM=xterm-256color, driven one key at a time by this small driver,
// each key sent only after the previous one's output has gone quiet (the
// editor drops keys typed ahead). For every key it counts the bytes written
// to the terminal, the time until the end of that output and the CPU time
// the program spent on it; for every run the time from exec to the first
// complete picture and the peak resident memory. The same figures are taken,
// in the same run, for two text-art editors a user could pick instead, aewan
// and textdraw, when they are installed, and start-up and memory for a
// minimal ncursesw program. It prints median, minimum and maximum and never
// fails on a figure.
//
// Usage: framewry_bench_terminal [--runs N] [--startup-runs N] [--quiet-ms M] FRAMEWRY [MINIMAL_NCURSES]
#include <ftw.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>

#include "bench/stats.h"

namespace {

// ---------------------------------------------------------------- clock, procfs

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// CPU time the process has run so far, user and system together, in
// microseconds (the scheduler's own account, nanosecond resolution); -1 when
// the kernel does not provide it.
double cpu_us(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/schedstat", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  unsigned long long ns = 0;
  int got = std::fscanf(f, "%llu", &ns);
  std::fclose(f);
  return got == 1 ? static_cast<double>(ns) / 1e3 : -1;
}

// The value of the line `key` (e.g. "VmHWM:") of /proc/PID/`file`, in KiB;
// -1 when unknown.
long proc_kib(pid_t pid, const char* file, const char* key) {
  char path[64], line[256];
  std::snprintf(path, sizeof path, "/proc/%d/%s", static_cast<int>(pid), file);
  FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  long kib = -1;
  size_t len = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, len) == 0) kib = std::atol(line + len);
  std::fclose(f);
  return kib;
}

// The process's peak resident set so far (VmHWM), in KiB. Like ru_maxrss it
// comes from the kernel's per-CPU memory counters, which may lag by some
// hundred KiB on a machine with many CPUs.
long hwm_kib(pid_t pid) { return proc_kib(pid, "status", "VmHWM:"); }

// The resident set now, counted page by page (smaps_rollup): exact.
long rss_exact_kib(pid_t pid) { return proc_kib(pid, "smaps_rollup", "Rss:"); }

// ---------------------------------------------------------------- what is measured

enum FigureId {
  FIG_LETTER,
  FIG_BOX_OVER,
  FIG_BOX_INS,
  FIG_MOVE,
  FIG_STROKE,
  FIG_RESIZE,
  FIG_HELP_OPEN,
  FIG_HELP_CLOSE,
  FIG_COUNT,
  SETUP = -1,  // a key that brings the program where the next figure is taken
  LEAVE = -2,  // a key of the way out
};

struct FigureInfo {
  const char* name;
  int goal_bytes;  // at most this many bytes per key; 0 when there is no such goal
};

// clang-format off
const FigureInfo FIGURES[FIG_COUNT] = {
  {"letter, default step",         2},
  {"box char, overwrite",          4},
  {"box char, insert in text",     0},
  {"cursor move",                  4},
  {"Alt-arrow stroke",            10},
  {"resize key (whole view)",      0},
  {"help open",                    0},
  {"help close",                   0},
};
// clang-format on

// One key sent to the program. `more` joins the next key into the same
// sample (a help page that takes two keys to reach).
struct Step {
  int figure;
  const char* bytes;
  bool more;
};

// Key sequences as xterm sends them.
#define K_F1 "\033OP"
#define K_F3 "\033OR"
#define K_F4 "\033OS"
#define K_F10 "\033[21~"
#define K_UP "\033[A"
#define K_DOWN "\033[B"
#define K_RIGHT "\033[C"
#define K_LEFT "\033[D"
#define K_INS "\033[2~"
#define K_ALT_RIGHT "\033[1;3C"
#define K_BOX "\xE2\x95\x90"  // U+2550, the double horizontal line (code page 437: 205)

constexpr int MAX_STEPS = 256;

struct Program {
  const char* label;
  const char* names[3];  // executable names searched along PATH (or a path given on the command line)
  bool peer;             // a rival, compared with framewry
  bool minimal;          // the minimal ncursesw program: start-up and memory only
  Step steps[MAX_STEPS];
  int nsteps;
  char path[512];
};

void add(Program& p, int figure, const char* bytes, int times = 1, bool more = false) {
  for (int i = 0; i < times && p.nsteps < MAX_STEPS; ++i) p.steps[p.nsteps++] = Step{figure, bytes, more};
}

// Ten letters in turn, each measured.
void add_letters(Program& p, int figure, int times) {
  static const char* LETTERS[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                  "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  for (int i = 0; i < times; ++i) add(p, figure, LETTERS[i % 26]);
}

// Arrow keys that go out and come back, each measured.
void add_moves(Program& p, int times) {
  static const char* MOVES[] = {K_RIGHT, K_DOWN, K_LEFT, K_UP};
  for (int i = 0; i < times; ++i) add(p, FIG_MOVE, MOVES[i % 4]);
}

constexpr int REPS = 10;

// Framewry starts in mode 2 on a blank 40 x 10 screen: resize keys there,
// then mode 3 for typing, moves and strokes, then a row of letters typed
// over in insert mode, then the help page, then F10, Y, N.
void script_framewry(Program& p) {
  static const char* RESIZES[] = {K_RIGHT, K_DOWN, K_LEFT, K_UP};
  for (int i = 0; i < REPS; ++i) add(p, FIG_RESIZE, RESIZES[i % 4]);
  add(p, SETUP, K_F3);
  add_letters(p, FIG_LETTER, REPS);
  add(p, FIG_BOX_OVER, K_BOX, REPS);
  add_moves(p, REPS);
  add(p, FIG_STROKE, K_ALT_RIGHT, REPS);
  add(p, SETUP, "\r");  // overwrite mode: start of the next row
  add_letters(p, SETUP, 20);
  add(p, SETUP, K_LEFT, 20);
  add(p, SETUP, K_INS);
  add(p, FIG_BOX_INS, K_BOX, REPS);
  for (int i = 0; i < 5; ++i) {
    add(p, FIG_HELP_OPEN, K_F1);
    add(p, FIG_HELP_CLOSE, "x");
  }
  add(p, LEAVE, K_F10);
  add(p, LEAVE, "y");
  add(p, LEAVE, "n");
}

// aewan: Enter past the welcome box, Ctrl-A for a layer to draw on; it
// has no resize of the view by key and no Alt-arrow strokes. Its key
// reference is F4 (Help menu) then Enter; any key leaves it. Ctrl-C quits.
void script_aewan(Program& p) {
  add(p, SETUP, "\r");
  add(p, SETUP, "\001");
  add_letters(p, FIG_LETTER, REPS);
  add(p, FIG_BOX_OVER, K_BOX, REPS);
  add_moves(p, REPS);
  add(p, SETUP, K_DOWN);
  add(p, SETUP, K_DOWN);
  add_letters(p, SETUP, 20);
  add(p, SETUP, K_LEFT, 20);
  add(p, SETUP, K_INS);
  add(p, FIG_BOX_INS, K_BOX, REPS);
  add(p, SETUP, K_INS);
  for (int i = 0; i < 5; ++i) {
    add(p, FIG_HELP_OPEN, K_F4, 1, true);
    add(p, FIG_HELP_OPEN, "\r");
    add(p, FIG_HELP_CLOSE, "q");
  }
  add(p, LEAVE, "\003");
  add(p, LEAVE, "n");
}

// textdraw: moves on its canvas, its help page on h (any key leaves it),
// then letters and a box character typed into its text-object prompt (t);
// it has no insert mode, no resize of the view and no line strokes by
// key. It creates a file named "new" in the working directory.
void script_textdraw(Program& p) {
  add_moves(p, REPS);
  for (int i = 0; i < 5; ++i) {
    add(p, FIG_HELP_OPEN, "h");
    add(p, FIG_HELP_CLOSE, "?");
  }
  add(p, SETUP, "t");
  add_letters(p, FIG_LETTER, REPS);
  add(p, FIG_BOX_OVER, K_BOX, REPS);
  add(p, LEAVE, "\r");
  add(p, LEAVE, "h");
  add(p, LEAVE, "q");
}

// The minimal ncursesw program waits for one key after its first picture.
void script_minimal(Program& p) { add(p, LEAVE, "x"); }

// ---------------------------------------------------------------- the driver

struct Options {
  int runs = 5;
  int startup_runs = 20;  // extra runs that only start the program, for steadier start-up figures
  double quiet_ms = 50;
  double startup_quiet_ms = 250;
  double key_timeout_ms = 3000;
};
Options opt;

struct Child {
  pid_t pid = -1;
  int master = -1;
  bool exited = false;
  bool app_cursor = false;  // the program switched the arrow keys to ESC O A..D (DECCKM)
  char tail[8] = {};        // last bytes seen, for a mode switch split between reads
  int clears = 0;           // screen clears seen (ESC [ 2 J, or ESC [ J erasing to the end)
  rusage usage{};
  int status = 0;
};

// Starts `path` in a new pseudo-terminal of 80 x 25 with TERM=xterm-256color,
// a UTF-8 locale and `dir` as its working and home directory.
bool start(Child& c, const char* path, const char* dir) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  c = Child{};
  pid_t pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (pid < 0) return false;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("COLUMNS");
    unsetenv("LINES");
    unsetenv("TMUX");
    setenv("HOME", dir, 1);
    if (chdir(dir) != 0) _exit(126);
    execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
  }
  c.pid = pid;
  return true;
}

// Checks whether the child has ended, collecting its resource usage if so.
void reap(Child& c, bool block) {
  if (c.exited) return;
  int status = 0;
  pid_t r = wait4(c.pid, &status, block ? 0 : WNOHANG, &c.usage);
  if (r == c.pid) {
    c.exited = true;
    c.status = status;
  }
}

struct Output {
  long bytes = 0;
  double last_byte_ms = -1;  // time of the last byte, or -1 when nothing came
  bool timed_out = false;
};

// Follows the program's switches of the cursor-key mode (ESC [ ? 1 h / l),
// as a terminal does, so that arrows can be sent in the form it expects.
void watch_modes(Child& c, const char* buf, ssize_t len) {
  char window[8 + 4096];
  size_t keep = std::strlen(c.tail);
  std::memcpy(window, c.tail, keep);
  std::memcpy(window + keep, buf, static_cast<size_t>(len));
  size_t n = keep + static_cast<size_t>(len);
  for (size_t i = 0; i + 3 <= n; ++i) {
    if (i + 5 <= n && std::memcmp(window + i, "\033[?1h", 5) == 0) c.app_cursor = true;
    if (i + 5 <= n && std::memcmp(window + i, "\033[?1l", 5) == 0) c.app_cursor = false;
    // Counted once: only when the sequence ends in the new bytes.
    if ((i + 3 > keep && std::memcmp(window + i, "\033[J", 3) == 0) ||
        (i + 4 <= n && i + 4 > keep && std::memcmp(window + i, "\033[2J", 4) == 0))
      ++c.clears;
  }
  size_t t = n < 4 ? n : 4;
  std::memcpy(c.tail, window + n - t, t);
  c.tail[t] = 0;
}

// Reads everything the program writes until it has been silent for `quiet`
// ms, or `limit` ms have passed since `since`.
Output drain(Child& c, double since, double quiet, double limit) {
  Output out;
  char buf[4096];
  for (;;) {
    double t = now_ms();
    double from = out.last_byte_ms >= 0 ? out.last_byte_ms : since;
    double wait = from + quiet - t;
    if (t - since > limit) {
      out.timed_out = true;
      return out;
    }
    if (wait <= 0) return out;
    pollfd pfd{c.master, POLLIN, 0};
    int n = poll(&pfd, 1, static_cast<int>(wait) + 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) continue;
    ssize_t got = read(c.master, buf, sizeof buf);
    if (got <= 0) {  // the slave side is gone: the program has ended
      reap(c, true);
      return out;
    }
    out.bytes += got;
    out.last_byte_ms = now_ms();
    watch_modes(c, buf, got);
  }
}

// Ends a child that is still running: SIGTERM, a second to leave, then SIGKILL.
void end_child(Child& c) {
  if (!c.exited) {
    kill(c.pid, SIGTERM);
    const double deadline = now_ms() + 1000;
    while (!c.exited && now_ms() < deadline) {
      drain(c, now_ms(), 20, 100);
      reap(c, false);
    }
  }
  if (!c.exited) {
    kill(c.pid, SIGKILL);
    reap(c, true);
  }
  close(c.master);
}

// Samples of one program over all runs.
constexpr int MAX_SAMPLES = 512;
struct Samples {
  double v[MAX_SAMPLES];
  int n = 0;
  void add(double x) {
    if (n < MAX_SAMPLES) v[n++] = x;
  }
};

struct Results {
  bool installed = false;
  bool failed = false;
  Samples startup_ms, startup_cpu_ms, first_picture_bytes, maxrss_kib, hwm_kib, rss_kib;
  Samples bytes[FIG_COUNT], latency_ms[FIG_COUNT], cpu_us[FIG_COUNT];
  int lost_keys = 0;  // keys whose output did not end in time
  int clears[FIG_COUNT] = {};  // keys of each kind whose answer cleared the screen
};

// Removes what a program left in its scratch directory (files and folders,
// without following links), and the directory.
int remove_entry(const char* path, const struct stat*, int, FTW*) { return remove(path); }

void remove_dir(const char* dir) { nftw(dir, remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

// One run of a program: start it, take its start-up, send its steps, leave.
void run_program(const Program& p, Results& r) {
  char dir[] = "/tmp/framewry-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    r.failed = true;
    return;
  }
  Child c;
  double t0 = now_ms();
  if (!start(c, p.path, dir)) {
    r.failed = true;
    remove_dir(dir);
    return;
  }
  Output first = drain(c, t0, opt.startup_quiet_ms, 10000);
  if (first.last_byte_ms < 0 || c.exited) {
    r.failed = true;
  } else {
    r.startup_ms.add(first.last_byte_ms - t0);
    double cpu = cpu_us(c.pid);
    if (cpu >= 0) r.startup_cpu_ms.add(cpu / 1e3);
    r.first_picture_bytes.add(static_cast<double>(first.bytes));
  }

  long hwm = -1, rss = -1;
  double sample_bytes = 0, sample_latency = 0, sample_cpu = 0;
  for (int i = 0; i < p.nsteps && !c.exited && !r.failed; ++i) {
    const Step& s = p.steps[i];
    if (s.figure == LEAVE && hwm < 0) {
      hwm = hwm_kib(c.pid);
      rss = rss_exact_kib(c.pid);
    }
    double cpu0 = cpu_us(c.pid);
    int clears0 = c.clears;
    double sent = now_ms();
    char key[16];
    std::snprintf(key, sizeof key, "%s", s.bytes);
    size_t len = std::strlen(key);
    // A plain arrow is ESC O x once the program has asked for application cursor keys.
    if (len == 3 && key[1] == '[' && key[2] >= 'A' && key[2] <= 'D' && c.app_cursor) key[1] = 'O';
    if (write(c.master, key, len) != static_cast<ssize_t>(len)) break;
    Output o = drain(c, sent, opt.quiet_ms, opt.key_timeout_ms);
    double cpu1 = cpu_us(c.pid);
    if (o.timed_out) ++r.lost_keys;
    if (s.figure < 0) continue;
    if (c.clears != clears0) ++r.clears[s.figure];
    sample_bytes += static_cast<double>(o.bytes);
    if (o.last_byte_ms >= 0) sample_latency += o.last_byte_ms - sent;
    if (cpu0 >= 0 && cpu1 >= 0) sample_cpu += cpu1 - cpu0;
    if (s.more) continue;
    r.bytes[s.figure].add(sample_bytes);
    if (sample_bytes > 0) r.latency_ms[s.figure].add(sample_latency);
    if (cpu0 >= 0) r.cpu_us[s.figure].add(sample_cpu);
    sample_bytes = sample_latency = sample_cpu = 0;
  }
  if (hwm < 0 && !c.exited) {
    hwm = hwm_kib(c.pid);
    rss = rss_exact_kib(c.pid);
  }

  // Let it end by itself; if it does not, ask it to, then make it.
  double deadline = now_ms() + 3000;
  while (!c.exited && now_ms() < deadline) {
    drain(c, now_ms(), 20, 100);
    reap(c, false);
  }
  end_child(c);
  if (!r.failed) {
    r.maxrss_kib.add(static_cast<double>(c.usage.ru_maxrss));
    if (hwm > 0) r.hwm_kib.add(static_cast<double>(hwm));
    if (rss > 0) r.rss_kib.add(static_cast<double>(rss));
  }
  remove_dir(dir);
}

// A run that only takes the start-up: start the program, wait for its first
// picture, end it with SIGTERM (every program here leaves cleanly on it).
void run_startup_only(const Program& p, Results& r) {
  char dir[] = "/tmp/framewry-bench-XXXXXX";
  if (!mkdtemp(dir)) return;
  Child c;
  double t0 = now_ms();
  if (start(c, p.path, dir)) {
    Output first = drain(c, t0, opt.startup_quiet_ms, 10000);
    if (first.last_byte_ms >= 0 && !c.exited) {
      r.startup_ms.add(first.last_byte_ms - t0);
      double cpu = cpu_us(c.pid);
      if (cpu >= 0) r.startup_cpu_ms.add(cpu / 1e3);
    }
    end_child(c);
  }
  remove_dir(dir);
}

// Finds an executable: a name with a slash is taken as it is, any other is
// looked up along PATH. Fills `out` and answers true when found.
bool find_executable(const char* name, char* out, size_t size) {
  if (std::strchr(name, '/')) {
    if (access(name, X_OK) != 0) return false;
    std::snprintf(out, size, "%s", name);
    return true;
  }
  const char* path = std::getenv("PATH");
  if (!path) path = "/usr/bin:/bin";
  while (*path) {
    const char* end = std::strchr(path, ':');
    size_t len = end ? static_cast<size_t>(end - path) : std::strlen(path);
    std::snprintf(out, size, "%.*s/%s", static_cast<int>(len), path, name);
    struct stat st;
    if (len > 0 && stat(out, &st) == 0 && S_ISREG(st.st_mode) && access(out, X_OK) == 0) return true;
    if (!end) break;
    path = end + 1;
  }
  return false;
}

// ---------------------------------------------------------------- report

Figure fig(const Samples& s) {
  double copy[MAX_SAMPLES];
  std::memcpy(copy, s.v, sizeof(double) * static_cast<size_t>(s.n));
  return summarise(copy, s.n);
}

void print_triple(const Samples& s, const char* format, int width) {
  if (s.n == 0) {
    std::printf("  %*s", 3 * width + 2, "n/a");
    return;
  }
  Figure f = fig(s);
  char a[32], b[32], m[32];
  std::snprintf(a, sizeof a, format, f.median);
  std::snprintf(b, sizeof b, format, f.min);
  std::snprintf(m, sizeof m, format, f.max);
  std::printf("  %*s %*s %*s", width, a, width, b, width, m);
}

void print_program(const Program& p, const Results& r) {
  std::printf("\n== %s (%s)\n", p.label, p.path);
  if (r.failed) std::printf("   (a run failed: the program did not start or drew nothing)\n");
  std::printf("   %-28s", "start-up to first picture ms");
  print_triple(r.startup_ms, "%.2f", 8);
  std::printf("\n   %-28s", "start-up CPU ms");
  print_triple(r.startup_cpu_ms, "%.2f", 8);
  std::printf("\n   %-28s", "first picture bytes");
  print_triple(r.first_picture_bytes, "%.0f", 8);
  std::printf("\n   %-28s", "peak RSS KiB (ru_maxrss)");
  print_triple(r.maxrss_kib, "%.0f", 8);
  std::printf("\n   %-28s", "peak RSS KiB (VmHWM)");
  print_triple(r.hwm_kib, "%.0f", 8);
  std::printf("\n   %-28s", "RSS at the end KiB (exact)");
  print_triple(r.rss_kib, "%.0f", 8);
  std::printf("\n");
  if (p.minimal) return;
  std::printf("   %-26s %26s   %26s   %26s\n", "per key", "bytes: median min max", "key to end of output ms",
              "program CPU us");
  for (int f = 0; f < FIG_COUNT; ++f) {
    std::printf("   %-26s", FIGURES[f].name);
    print_triple(r.bytes[f], "%.0f", 8);
    print_triple(r.latency_ms[f], "%.3f", 8);
    print_triple(r.cpu_us[f], "%.1f", 8);
    std::printf("\n");
  }
  if (r.lost_keys) std::printf("   (%d keys whose output did not end within %.0f ms)\n", r.lost_keys, opt.key_timeout_ms);
}

// Prints framewry's median beside a peer's and their ratio (framewry / peer).
void print_ratio(const Samples& ours, bool installed, const Samples& theirs, const char* format) {
  if (!installed) {
    std::printf(" %22s", "not installed");
    return;
  }
  if (theirs.n == 0) {
    std::printf(" %22s", "n/a");
    return;
  }
  double a = fig(ours).median, b = fig(theirs).median;
  char value[32], cell[64];
  std::snprintf(value, sizeof value, format, b);
  if (b > 0 && ours.n > 0)
    std::snprintf(cell, sizeof cell, "%s (x%.2f)", value, a / b);
  else
    std::snprintf(cell, sizeof cell, "%s (-)", value);
  std::printf(" %22s", cell);
}

}  // namespace

int main(int argc, char** argv) {
  const char* ours = nullptr;
  const char* minimal = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      opt.runs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--startup-runs") == 0 && i + 1 < argc)
      opt.startup_runs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--quiet-ms") == 0 && i + 1 < argc)
      opt.quiet_ms = std::atof(argv[++i]);
    else if (!ours)
      ours = argv[i];
    else if (!minimal)
      minimal = argv[i];
  }
  if (!ours) {
    std::fprintf(stderr, "usage: %s [--runs N] [--quiet-ms M] FRAMEWRY [MINIMAL_NCURSES]\n", argv[0]);
    return 2;
  }
  // Each program runs in a scratch directory, so relative names are resolved first.
  static char ours_path[PATH_MAX], minimal_path[PATH_MAX];
  if (realpath(ours, ours_path)) ours = ours_path;
  if (minimal && realpath(minimal, minimal_path)) minimal = minimal_path;
  if (opt.runs < 1) opt.runs = 1;
  if (opt.startup_runs < 0) opt.startup_runs = 0;
  if (opt.startup_runs > 400) opt.startup_runs = 400;
  if (opt.quiet_ms < 5) opt.quiet_ms = 5;
  signal(SIGPIPE, SIG_IGN);

  static Program programs[4] = {};
  programs[0].label = "framewry";
  programs[0].names[0] = ours;
  script_framewry(programs[0]);
  programs[1].label = "aewan";
  programs[1].names[0] = "aewan";
  programs[1].peer = true;
  script_aewan(programs[1]);
  programs[2].label = "textdraw";
  programs[2].names[0] = "textdraw";
  programs[2].names[1] = "td";
  programs[2].peer = true;
  script_textdraw(programs[2]);
  programs[3].label = "minimal ncursesw";
  programs[3].names[0] = minimal;
  programs[3].minimal = true;
  script_minimal(programs[3]);

  static Results results[4];
  for (int i = 0; i < 4; ++i) {
    for (const char* name : programs[i].names) {
      if (name && find_executable(name, programs[i].path, sizeof programs[i].path)) {
        results[i].installed = true;
        break;
      }
    }
    if (!results[i].installed) programs[i].path[0] = 0;
  }
  if (!results[0].installed) {
    std::fprintf(stderr, "bench: %s is not an executable (run `make` first)\n", ours);
    return 2;
  }

  std::printf("Framewry terminal benchmark: pseudo-terminal 80x25, TERM=xterm-256color, %d runs\n", opt.runs);
  std::printf("(and %d more that only start each program, for the start-up figure),\n", opt.startup_runs);
  std::printf("one key at a time, each after %.0f ms of quiet\n", opt.quiet_ms);
  // The runs alternate between the programs, so that a slow moment of the
  // machine does not fall on one of them only.
  for (int run = 0; run < opt.runs; ++run)
    for (int i = 0; i < 4; ++i)
      if (results[i].installed) run_program(programs[i], results[i]);
  for (int run = 0; run < opt.startup_runs; ++run)
    for (int i = 0; i < 4; ++i)
      if (results[i].installed) run_startup_only(programs[i], results[i]);

  for (int i = 0; i < 4; ++i) {
    if (results[i].installed)
      print_program(programs[i], results[i]);
    else
      std::printf("\n== %s: not installed\n", programs[i].label);
  }

  // Side by side: framewry's median, each peer's median and the ratio.
  const Results& fw = results[0];
  std::printf("\n== Side by side (medians; a peer's figure with framewry / peer in brackets)\n");
  std::printf("   %-36s %12s %22s %22s\n", "figure", "framewry", "aewan", "textdraw");
  auto row = [&](const char* name, const Samples& o, const Samples& a, const Samples& t, const char* format) {
    std::printf("   %-36s", name);
    char cell[32];
    if (o.n)
      std::snprintf(cell, sizeof cell, format, fig(o).median);
    else
      std::snprintf(cell, sizeof cell, "n/a");
    std::printf(" %12s", cell);
    print_ratio(o, results[1].installed, a, format);
    print_ratio(o, results[2].installed, t, format);
    std::printf("\n");
  };
  row("start-up ms", fw.startup_ms, results[1].startup_ms, results[2].startup_ms, "%.2f");
  row("start-up CPU ms", fw.startup_cpu_ms, results[1].startup_cpu_ms, results[2].startup_cpu_ms, "%.2f");
  row("peak RSS KiB (ru_maxrss)", fw.maxrss_kib, results[1].maxrss_kib, results[2].maxrss_kib, "%.0f");
  row("peak RSS KiB (VmHWM)", fw.hwm_kib, results[1].hwm_kib, results[2].hwm_kib, "%.0f");
  row("RSS at the end KiB (exact)", fw.rss_kib, results[1].rss_kib, results[2].rss_kib, "%.0f");
  for (int f = 0; f < FIG_COUNT; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "bytes: %s", FIGURES[f].name);
    row(name, fw.bytes[f], results[1].bytes[f], results[2].bytes[f], "%.0f");
  }
  for (int f = 0; f < FIG_COUNT; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "CPU us: %s", FIGURES[f].name);
    row(name, fw.cpu_us[f], results[1].cpu_us[f], results[2].cpu_us[f], "%.1f");
  }

  // The goals, each with the figure it was judged on.
  std::printf("\n== Goals (judged on the medians above)\n");
  for (int f = 0; f < FIG_COUNT; ++f) {
    if (!FIGURES[f].goal_bytes) continue;
    if (!fw.bytes[f].n) {
      std::printf("   %-34s at most %2d bytes: no figure\n", FIGURES[f].name, FIGURES[f].goal_bytes);
      continue;
    }
    double m = fig(fw.bytes[f]).median;
    std::printf("   %-34s at most %2d bytes: %-6s (%.0f)\n", FIGURES[f].name, FIGURES[f].goal_bytes,
                m <= FIGURES[f].goal_bytes ? "met" : "MISSED", m);
  }
  if (fw.bytes[FIG_RESIZE].n) {
    // A cleared and repainted 80 x 25 view is well over 1000 bytes; the cells
    // a one-column resize changes are the frame's right edge and the status
    // line's size.
    double m = fig(fw.bytes[FIG_RESIZE]).median;
    int clears = fw.clears[FIG_RESIZE];
    std::printf("   %-34s only changed cells, no clear: %-6s (%.0f bytes per key, first picture %.0f; %d of %d cleared)\n",
                "resize key", clears == 0 ? "met" : "MISSED", m,
                fw.first_picture_bytes.n ? fig(fw.first_picture_bytes).median : 0.0, clears, fw.bytes[FIG_RESIZE].n);
  }
  if (fw.startup_ms.n) {
    double s = fig(fw.startup_ms).median;
    std::printf("   %-34s under 3 ms: %-6s (%.2f ms)", "start-up", s < 3 ? "met" : "MISSED", s);
    for (int i = 1; i <= 2; ++i) {
      if (!results[i].installed || !results[i].startup_ms.n) {
        std::printf("; %s not installed", programs[i].label);
        continue;
      }
      double t = fig(results[i].startup_ms).median;
      std::printf("; vs %s %.2f ms: %s", programs[i].label, t, s <= t ? "met" : "MISSED");
    }
    std::printf("\n");
  }
  struct MemoryFigure {
    const char* name;
    const Samples Results::*samples;
  };
  const MemoryFigure MEMORY[] = {{"peak RSS (ru_maxrss)", &Results::maxrss_kib},
                                 {"peak RSS (VmHWM)", &Results::hwm_kib},
                                 {"RSS at the end (exact)", &Results::rss_kib}};
  for (const MemoryFigure& m : MEMORY) {
    const Samples& a_s = fw.*m.samples;
    const Samples& b_s = results[3].*m.samples;
    if (!results[3].installed || !a_s.n || !b_s.n) continue;
    double a = fig(a_s).median, b = fig(b_s).median;
    std::printf("   %-34s at most 5%% above minimal ncursesw: %-6s (%.0f vs %.0f KiB, %+.1f%%)\n", m.name,
                a <= b * 1.05 ? "met" : "MISSED", a, b, (a / b - 1) * 100);
  }
  double worst = -1;
  int worst_f = -1;
  for (int f = 0; f < FIG_COUNT; ++f) {
    if (f == FIG_RESIZE || f == FIG_HELP_OPEN || f == FIG_HELP_CLOSE || !fw.cpu_us[f].n) continue;
    double m = fig(fw.cpu_us[f]).median;
    if (m > worst) {
      worst = m;
      worst_f = f;
    }
  }
  if (worst_f >= 0)
    std::printf("   %-34s under 100 us: %-6s (slowest editing key: %s, %.1f us)\n", "program CPU per key",
                worst < 100 ? "met" : "MISSED", FIGURES[worst_f].name, worst);
  return 0;
}
