// The xterm-256color entry built into the browser page, where there is no
// terminfo database, against the system's own entry read through libtinfo,
// as the terminal build reads it: every string, delays taken out, every
// flag, and the cursor moves as each interpreter expands them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "terminal/capabilities.h"
#include "terminal/terminfo.h"
#include "terminal/xterm_entry.h"

namespace {
std::string text(const char* s) { return s ? s : "(none)"; }
}  // namespace

TEST(XtermEntry, IsTheSystemsXterm256colorEntry) {
  const char* old = std::getenv("TERM");
  const std::string saved = old ? old : "";
  setenv("TERM", "xterm-256color", 1);
  Capabilities system;
  const bool loaded = terminfo_load(STDOUT_FILENO, &system);
  if (old)
    setenv("TERM", saved.c_str(), 1);
  else
    unsetenv("TERM");
  if (!loaded) GTEST_SKIP() << "the system has no xterm-256color entry (Debian: ncurses-base)";

  Capabilities built_in;
  xterm_entry_load(&built_in);
  for (size_t i = 0; i < CAP_COUNT; ++i) {
    const Cap cap = static_cast<Cap>(i);
    EXPECT_EQ(text(built_in[cap]), text(system[cap])) << cap_name(cap);
  }
  for (size_t i = 0; i < FLAG_COUNT; ++i) {
    const Flag flag = static_cast<Flag>(i);
    EXPECT_EQ(built_in.has(flag), system.has(flag)) << flag_name(flag);
  }
  const struct {
    Cap cap;
    int a, b;
  } moves[] = {{Cap::cup, 0, 0}, {Cap::cup, 24, 79}, {Cap::cuf, 12, 0}, {Cap::hpa, 9, 0},
               {Cap::vpa, 3, 0}, {Cap::csr, 0, 23},  {Cap::cud, 2, 0}};
  for (const auto& m : moves) {
    const std::string want = text(system.expand(system[m.cap], m.a, m.b));
    EXPECT_EQ(text(built_in.expand(built_in[m.cap], m.a, m.b)), want) << cap_name(m.cap) << " " << m.a << "," << m.b;
  }
}
