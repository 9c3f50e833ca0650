// The import benchmark: `framewry --import` run as the user runs it, on
// texts the benchmark writes into a scratch directory: plain UTF-8 text of
// 1 MiB and 16 MiB (the import as it always was), an ANSI screen of 1 MiB,
// and 16 MiB of random bytes, read from the file and through a pipe. For
// each it prints the wall time from the start of the process to its end and
// its peak resident memory (ru_maxrss), as the median, minimum and maximum of
// several runs, and the time as a ratio to the plain text of the same size
// measured beside it. A second program given after the first (a build of an
// earlier version) is measured on the same texts in the same runs. It never
// fails on a figure.
//
// Usage: framewry_bench_import [--runs N] FRAMEWRY [EARLIER_FRAMEWRY]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/stats.h"

namespace {

constexpr int MAX_RUNS = 50;
constexpr size_t MIB = 1024 * 1024;

std::string scratch;

std::string path(const char* name) { return scratch + "/" + name; }

bool write_file(const std::string& name, const std::string& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Plain UTF-8 text: lines of words with box glyphs and a tab, `size` bytes.
std::string plain_text(size_t size) {
  std::string s;
  for (int line = 0; s.size() < size; ++line)
    s += "│ item " + std::to_string(line) + "\t─ a line of plain text, as a README or a log holds │\n";
  s.resize(size);
  return s;
}

// An ANSI screen in code page 437 as art tools write it, `size` bytes: rows
// of 80 columns made of colour changes, runs of shading and box glyphs, CUF
// runs and CR LF, with a CUP now and then and a clear at the start.
std::string ansi_screen(size_t size) {
  std::mt19937 rng(7);
  std::string s = "\x1b[0m\x1b[2J\x1b[1;1H";
  const char glyphs[] = "\xb0\xb1\xb2\xdb\xdc\xdf\xc4\xcd\xb3\xba\xc9\xbb\xc8\xbc";
  for (int row = 0; s.size() < size; ++row) {
    if (row % 25 == 24) s += "\x1b[" + std::to_string(1 + rng() % 25) + ";" + std::to_string(1 + rng() % 80) + "H";
    for (int col = 0; col < 80;) {
      const int run = 1 + static_cast<int>(rng() % 8);
      if (rng() % 4 == 0) {
        s += "\x1b[" + std::to_string(run) + "C";
      } else {
        s += "\x1b[" + std::to_string(rng() % 2) + ";3" + std::to_string(rng() % 8) + ";4" + std::to_string(rng() % 8) +
             "m";
        s.append(static_cast<size_t>(run), glyphs[rng() % (sizeof glyphs - 1)]);
      }
      col += run;
    }
    s += "\x1b[0m\r\n";
  }
  s.resize(size);
  return s;
}

// Random bytes from a fixed seed; without the byte 1Ah when `no_sub`, so that
// no SUB ends the text early and all of it is played.
std::string random_bytes(size_t size, bool no_sub) {
  std::mt19937 rng(1);
  std::string s(size, '\0');
  for (char& c : s) {
    c = static_cast<char>(rng());
    if (no_sub && c == '\x1a') c = 'z';
  }
  return s;
}

struct Input {
  const char* name;
  const char* file;
  bool pipe;          // given through a pipe on standard input, not as a file
  int plain_partner;  // the row of the plain text of the same size, for the ratio
};

const Input INPUTS[] = {
    {"plain text, 1 MiB", "plain-1m.txt", false, 0},
    {"ANSI screen, 1 MiB", "screen-1m.ans", false, 0},
    {"plain text, 16 MiB", "plain-16m.txt", false, 2},
    {"random bytes, 16 MiB", "random-16m.bin", false, 2},
    {"... without 1Ah (no SUB)", "random-16m-nosub.bin", false, 2},
    {"... through a pipe", "random-16m.bin", true, 2},
};
constexpr int INPUT_COUNT = static_cast<int>(sizeof INPUTS / sizeof INPUTS[0]);

struct Sample {
  double ms = 0;
  double rss_kib = 0;
  bool ok = false;
};

// Runs `program --import --force TEXT out.scr` (TEXT "-" and the file through
// a pipe for a piped input) and takes its wall time and peak memory.
Sample run_import(const char* program, const Input& in) {
  Sample sample;
  const std::string text = path(in.file), out = path("out.scr");
  int fds[2] = {-1, -1};
  if (in.pipe && pipe(fds) != 0) return sample;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return sample;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    if (in.pipe) {
      dup2(fds[0], 0);
      close(fds[0]);
      close(fds[1]);
    }
    execl(program, program, "--import", "--force", in.pipe ? "-" : text.c_str(), out.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  if (in.pipe) {
    close(fds[0]);
    std::FILE* f = std::fopen(text.c_str(), "rb");
    char buf[65536];
    size_t n;
    while (f != nullptr && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
      if (write(fds[1], buf, n) != static_cast<ssize_t>(n)) break;  // the program stopped reading
    if (f != nullptr) std::fclose(f);
    close(fds[1]);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) return sample;
  sample.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  sample.rss_kib = static_cast<double>(usage.ru_maxrss);
  sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return sample;
}

void print_row(const char* name, const Figure& ms, const Figure& rss, double ratio) {
  std::printf("%-28s | %8.1f %8.1f %8.1f | %6.2f | %8.0f %8.0f %8.0f\n", name, ms.median, ms.min, ms.max, ratio,
              rss.median, rss.min, rss.max);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  const char* programs[2] = {nullptr, nullptr};
  int program_count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (program_count < 2) {
      programs[program_count++] = argv[i];
    }
  }
  if (program_count == 0 || runs < 1 || runs > MAX_RUNS) {
    std::fprintf(stderr, "usage: framewry_bench_import [--runs N] FRAMEWRY [EARLIER_FRAMEWRY]\n");
    return 2;
  }
  // An import may stop reading a pipe before its end (it has all it keeps).
  std::signal(SIGPIPE, SIG_IGN);
  char dir[] = "/tmp/framewry-bench-import-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    std::perror("bench: mkdtemp");
    return 1;
  }
  scratch = dir;
  const bool written = write_file(path("plain-1m.txt"), plain_text(MIB)) &&
                       write_file(path("screen-1m.ans"), ansi_screen(MIB)) &&
                       write_file(path("plain-16m.txt"), plain_text(16 * MIB)) &&
                       write_file(path("random-16m.bin"), random_bytes(16 * MIB, false)) &&
                       write_file(path("random-16m-nosub.bin"), random_bytes(16 * MIB, true));
  if (!written) {
    std::fprintf(stderr, "bench: cannot write the texts in %s\n", dir);
    return 1;
  }

  std::printf("Framewry import benchmark: --import of texts made for it, %d runs each\n", runs);
  std::printf("(ms = wall time of the whole process; ratio = its median over the plain text's of the same size;\n");
  std::printf(" KiB = peak resident memory, ru_maxrss)\n");
  for (int p = 0; p < program_count; ++p) {
    std::printf("\n%s\n", programs[p]);
    std::printf("%-28s | %8s %8s %8s | %6s | %8s %8s %8s\n", "text", "ms", "min", "max", "ratio", "KiB", "min", "max");
    double ms[INPUT_COUNT][MAX_RUNS], rss[INPUT_COUNT][MAX_RUNS];
    bool failed[INPUT_COUNT] = {};
    // Round-robin, so that a slow moment of the machine falls on every text alike.
    for (int run = 0; run < runs; ++run)
      for (int i = 0; i < INPUT_COUNT; ++i) {
        const Sample s = run_import(programs[p], INPUTS[i]);
        ms[i][run] = s.ms;
        rss[i][run] = s.rss_kib;
        if (!s.ok) failed[i] = true;
      }
    Figure times[INPUT_COUNT];
    for (int i = 0; i < INPUT_COUNT; ++i) times[i] = summarise(ms[i], runs);
    for (int i = 0; i < INPUT_COUNT; ++i) {
      const double base = times[INPUTS[i].plain_partner].median;
      print_row(INPUTS[i].name, times[i], summarise(rss[i], runs), base > 0 ? times[i].median / base : 0);
      if (failed[i]) std::printf("%28s   (the import failed in at least one run)\n", "");
    }
  }
  for (const char* name :
       {"plain-1m.txt", "screen-1m.ans", "plain-16m.txt", "random-16m.bin", "random-16m-nosub.bin", "out.scr"})
    std::remove(path(name).c_str());
  rmdir(dir);
  return 0;
}
