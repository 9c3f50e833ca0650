// The pseudo-terminal driver of the terminal benchmark.
#include "bench/pty_driver.h"

#include <fcntl.h>
#include <ftw.h>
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
#include <cstring>

namespace {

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

struct Child {
  pid_t pid = -1;
  int master = -1;
  bool exited = false;
  bool app_cursor = false;       // the program switched the arrow keys to ESC O A..D (DECCKM)
  char tail[8] = {};             // last bytes seen, for a mode switch split between reads
  int clears = 0;                // screen clears seen (ESC [ 2 J, or ESC [ J erasing to the end)
  bool answers_position = true;  // answers ESC [ 6 n as a terminal does
  rusage usage{};
  int status = 0;
};

// A child in a new pseudo-terminal of 80 x `rows`, raw when asked: as fork,
// 0 in the child, -1 when it failed; the parent's side in `c`.
pid_t fork_terminal(Child& c, int rows, bool raw) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = 80;
  c = Child{};
  const pid_t pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (pid == 0 && raw) {
    termios t;
    if (tcgetattr(STDIN_FILENO, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(STDIN_FILENO, TCSANOW, &t);
    }
  }
  if (pid > 0) c.pid = pid;
  return pid;
}

// Starts `path` in a new pseudo-terminal of 80 x `rows` with TERM=`term`, a
// UTF-8 locale and `dir` as its working and home directory; with `raw`, the
// terminal in raw mode (for `cat`, which sets no modes of its own).
bool start(Child& c, const char* path, const char* dir, int rows, const char* term, bool raw) {
  const pid_t pid = fork_terminal(c, rows, raw);
  if (pid < 0) return false;
  if (pid == 0) {
    setenv("TERM", term, 1);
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
  double first_byte_ms = -1;  // time of the first byte, or -1 when nothing came
  double last_byte_ms = -1;   // time of the last byte, or -1 when nothing came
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
    // A cursor position request (the glyph width probe's) gets the answer of
    // a terminal that drew its one glyph in one cell of row 2.
    if (c.answers_position && i + 4 <= n && i + 4 > keep && std::memcmp(window + i, "\033[6n", 4) == 0)
      (void)!write(c.master, "\033[2;2R", 6);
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
    if (out.first_byte_ms < 0) out.first_byte_ms = out.last_byte_ms;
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

// Removes what a program left in its scratch directory (files and folders,
// without following links), and the directory.
int remove_entry(const char* path, const struct stat*, int, FTW*) { return remove(path); }

void remove_dir(const char* dir) { nftw(dir, remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

// Whether any of the program's keys is judged on key to first byte.
bool has_latency_steps(const Program& p) {
  for (int i = 0; i < p.nsteps; ++i)
    if (p.steps[i].figure >= 0 && FIGURES[p.steps[i].figure].latency_goal) return true;
  return false;
}

// Sends `key` to the `cat` beside the program once its echo of the last key
// has gone quiet, as the program's was: the time to the first byte of the
// echo, or -1 when none came.
double floor_answer(Child& cat, const char* key, const Options& opt) {
  const double sent = now_ms();
  const size_t len = std::strlen(key);
  if (write(cat.master, key, len) != static_cast<ssize_t>(len)) return -1;
  const Output o = drain(cat, sent, opt.quiet_ms, opt.key_timeout_ms);
  return o.first_byte_ms >= 0 ? o.first_byte_ms - sent : -1;
}

// The stand-in beside the program that answers each key with as many bytes
// as the program sent for it and does nothing else: what those bytes alone
// cost to come through a pseudo-terminal, so that a key's time can be split
// into the bytes' share and the program's own. It runs in a child of the
// benchmark, in a raw pseudo-terminal of its own, and reads as `cat` does. A
// read that begins with SET_SIZE and a number sets the count for the next
// answers, and is answered with one byte.
constexpr char SET_SIZE = '\x01';
constexpr size_t SIZED_MAX = 65536;

[[noreturn]] void sized_echo_loop() {
  static char answer[SIZED_MAX];
  std::memset(answer, 'x', sizeof answer);
  size_t count = 1;
  char buf[256];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buf, sizeof buf - 1);
    if (got <= 0) _exit(0);
    if (buf[0] == SET_SIZE) {
      buf[got] = 0;
      const long n = std::atol(buf + 1);
      count = n < 1 ? 1 : n > static_cast<long>(SIZED_MAX) ? SIZED_MAX : static_cast<size_t>(n);
      (void)!write(STDOUT_FILENO, ".", 1);
      continue;
    }
    (void)!write(STDOUT_FILENO, answer, count);
  }
}

bool start_sized_echo(Child& c, int rows) {
  const pid_t pid = fork_terminal(c, rows, true);
  if (pid == 0) sized_echo_loop();
  return pid > 0;
}

// Sets the stand-in's answer to `bytes`, lets it go quiet, then sends it
// `key`: the time to the first byte of its answer, or -1 when none came.
double sized_answer(Child& echo, const char* key, long bytes, const Options& opt) {
  char set[32];
  const int len = std::snprintf(set, sizeof set, "%c%ld", SET_SIZE, bytes);
  if (write(echo.master, set, static_cast<size_t>(len)) != len) return -1;
  drain(echo, now_ms(), opt.quiet_ms, opt.key_timeout_ms);
  return floor_answer(echo, key, opt);
}

}  // namespace

// One run of a program: start it, take its start-up, send its steps, leave.
void run_program(const Program& p, const Options& opt, Results& r) {
  char dir[] = "/tmp/framewry-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    r.failed = true;
    return;
  }
  bool written = true;
  for (const Fixture& f : p.fixtures) {
    if (!f.name) continue;
    char path[sizeof dir + 64];
    std::snprintf(path, sizeof path, "%s/%s", dir, f.name);
    FILE* out = std::fopen(path, "wb");
    if (!out || std::fwrite(f.data, 1, f.len, out) != f.len) written = false;
    if (out) std::fclose(out);
  }
  // `cat` beside the program, started first, so that it has settled before
  // the program's start-up is timed.
  Child beside;
  const bool pairs = !p.floor && !p.minimal && !p.peer && opt.floor_path && has_latency_steps(p);
  if (written && pairs && start(beside, opt.floor_path, dir, opt.rows, TERMS[0], true))
    drain(beside, now_ms(), 30, 1000);
  Child sized;
  if (written && pairs && start_sized_echo(sized, opt.rows)) drain(sized, now_ms(), 30, 1000);
  Child c;
  double t0 = now_ms();
  if (!written || !start(c, p.path, dir, opt.rows, TERMS[0], p.floor)) {
    r.failed = true;
    if (beside.pid > 0) end_child(beside);
    if (sized.pid > 0) end_child(sized);
    remove_dir(dir);
    return;
  }
  c.answers_position = opt.answer_position;
  Output first = drain(c, t0, p.floor ? 30 : opt.startup_quiet_ms, 10000);  // `cat` draws nothing
  if (p.floor) {
    if (c.exited) r.failed = true;
  } else if (first.last_byte_ms < 0 || c.exited) {
    r.failed = true;
  } else {
    r.startup_ms.add(first.last_byte_ms - t0);
    r.startup_term_ms[0].add(first.last_byte_ms - t0);
    double cpu = cpu_us(c.pid);
    if (cpu >= 0) r.startup_cpu_ms.add(cpu / 1e3);
    r.first_picture_bytes.add(static_cast<double>(first.bytes));
  }

  long hwm = -1, rss = -1;
  double sample_bytes = 0, sample_latency = 0, sample_first = -1, sample_cpu = 0;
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
    if (beside.pid > 0 && !beside.exited && FIGURES[s.figure].latency_goal && o.first_byte_ms >= 0) {
      const double floor_ms = floor_answer(beside, s.bytes, opt);
      if (floor_ms >= 0) {
        r.beside_first_byte_ms[s.figure].add(floor_ms);
        r.beside_diff_ms[s.figure].add(o.first_byte_ms - sent - floor_ms);
        const double sized_ms = sized.pid > 0 && !sized.exited ? sized_answer(sized, s.bytes, o.bytes, opt) : -1;
        if (sized_ms >= 0) {
          r.sized_diff_ms[s.figure].add(o.first_byte_ms - sent - sized_ms);
          r.sized_over_floor_ms[s.figure].add(sized_ms - floor_ms);
        }
      }
    }
    if (c.clears != clears0) ++r.clears[s.figure];
    sample_bytes += static_cast<double>(o.bytes);
    // Of a sample of two keys, the first byte of the first answer, counted as the end is.
    if (o.first_byte_ms >= 0 && sample_first < 0) sample_first = sample_latency + (o.first_byte_ms - sent);
    if (o.last_byte_ms >= 0) sample_latency += o.last_byte_ms - sent;
    if (cpu0 >= 0 && cpu1 >= 0) sample_cpu += cpu1 - cpu0;
    if (s.more) continue;
    r.bytes[s.figure].add(sample_bytes);
    if (sample_bytes > 0) r.latency_ms[s.figure].add(sample_latency);
    if (sample_first >= 0) r.first_byte_ms[s.figure].add(sample_first);
    if (cpu0 >= 0) r.cpu_us[s.figure].add(sample_cpu);
    sample_bytes = sample_latency = sample_cpu = 0;
    sample_first = -1;
  }
  if (hwm < 0 && !c.exited) {
    hwm = hwm_kib(c.pid);
    rss = rss_exact_kib(c.pid);
  }

  // Let it end by itself; if it does not, ask it to, then make it. `cat`
  // never ends by itself.
  double deadline = now_ms() + (p.floor ? 0 : 3000);
  while (!c.exited && now_ms() < deadline) {
    drain(c, now_ms(), 20, 100);
    reap(c, false);
  }
  end_child(c);
  if (beside.pid > 0) end_child(beside);
  if (sized.pid > 0) end_child(sized);
  if (!r.failed) {
    r.maxrss_kib.add(static_cast<double>(c.usage.ru_maxrss));
    if (hwm > 0) r.hwm_kib.add(static_cast<double>(hwm));
    if (rss > 0) r.rss_kib.add(static_cast<double>(rss));
  }
  remove_dir(dir);
}

// A run that only takes the start-up: start the program, wait for its first
// picture, end it with SIGTERM (every program here leaves cleanly on it).
void run_startup_only(const Program& p, const Options& opt, int term, Results& r) {
  char dir[] = "/tmp/framewry-bench-XXXXXX";
  if (!mkdtemp(dir)) return;
  Child c;
  double t0 = now_ms();
  if (start(c, p.path, dir, opt.rows, TERMS[term], false)) {
    c.answers_position = opt.answer_position;
    Output first = drain(c, t0, opt.startup_quiet_ms, 10000);
    if (first.last_byte_ms >= 0 && !c.exited) {
      r.startup_term_ms[term].add(first.last_byte_ms - t0);
      if (term != 0) {
        end_child(c);
        remove_dir(dir);
        return;
      }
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
