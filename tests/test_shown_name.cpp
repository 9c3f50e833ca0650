// Names shown on a terminal or in a message: control characters escaped, so
// that a name holding escape sequences cannot retitle the terminal or change
// its colours; every other character as it is.
#include <gtest/gtest.h>

#include <string>

#include "system/shown_name.h"

namespace {

TEST(ShownName, ControlCharactersAreEscaped) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"plain.scr", "plain.scr"},
      {"evil\x1b]2;PWNED\a\x1b[31mred.scr", "evil\\e]2;PWNED\\a\\e[31mred.scr"},
      {"tab\there\nnew\rline\b\f\v", "tab\\there\\nnew\\rline\\b\\f\\v"},
      {"del\x7f and \x01 and \x1f", "del\\x7f and \\x01 and \\x1f"},
      {"back\\slash", "back\\\\slash"},
      {"caf\xC3\xA9 \xE2\x95\x94.scr", "caf\xC3\xA9 \xE2\x95\x94.scr"},  // UTF-8 stays
      {"c1 \xC2\x9B"
       "31m",
       "c1 \\xc2\\x9b31m"},                                               // a C1 control character, CSI
      {"stray \xFF and cut \xE2\x95", "stray \\xff and cut \\xe2\\x95"},  // no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(ShownName(c.name.c_str()).text, c.shown) << c.shown;
}

TEST(ShownName, ALongNameIsCutToFit) {
  char out[16];
  const std::string cut = shown_name("\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b", out, sizeof out);
  EXPECT_LT(cut.size(), sizeof out);
  EXPECT_EQ(cut.rfind("\\e\\e\\e", 0), 0u);  // whole escapes only, then the dots
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(cut.find("\x1b"), std::string::npos);
  EXPECT_EQ(std::string(shown_name("abc", out, sizeof out)), "abc");
}

}  // namespace
