// Terminfo strings as the program writes them: the plain parametrised shape
// expanded as terminfo(5) defines it ("%i" counts both parameters from one,
// "%pN%d" prints parameter N in decimal, "%%" is a percent sign), and the
// delays old terminals' entries ask for ("$<5>") taken out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "terminal/terminfo_text.h"

namespace {
std::string expand(const char* cap, int a, int b) {
  const PlainParam p = plain_param(cap);
  EXPECT_TRUE(p.ok) << cap;
  char out[PLAIN_PARAM_MAX];
  return std::string(out, plain_param_expand(p, a, b, out));
}

std::string strip(const char* s) {
  char out[64];
  terminfo_strip_padding(s, out, sizeof out);
  return out;
}
}  // namespace

TEST(PlainParam, ExpandsTheMovesOfCommonTerminals) {
  const struct {
    const char* cap;
    int a, b;
    const char* want;
  } cases[] = {
      {"\033[%i%p1%d;%p2%dH", 0, 0, "\033[1;1H"},      // cup, top left
      {"\033[%i%p1%d;%p2%dH", 24, 79, "\033[25;80H"},  // cup, bottom right
      {"\033[%p1%dC", 12, 0, "\033[12C"},              // cuf
      {"\033[%p1%dC", 100, 0, "\033[100C"},            // cuf, three digits
      {"\033[%p1%dD", 1, 0, "\033[1D"},                // cub
      {"\033[%i%p1%dG", 0, 0, "\033[1G"},              // hpa
      {"\033[%i%p1%dd", 9, 0, "\033[10d"},             // vpa
      {"\033[%i%p1%d;%p2%dr", 0, 24, "\033[1;25r"},    // csr
      {"\033&a%p2%dc%p1%dY", 5, 7, "\033&a7c5Y"},      // parameters in the other order
      {"100%%%p1%d", 5, 0, "100%5"},                   // a percent sign
      {"\033[H", 3, 4, "\033[H"},                      // no parameter at all
      {"\033[%p1%dC", -3, 0, "\033[-3C"},              // printed as %d prints it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expand(c.cap, c.a, c.b), c.want) << c.cap;
    // The length is known without the expansion.
    EXPECT_EQ(plain_param_length(plain_param(c.cap), c.a, c.b), std::strlen(c.want)) << c.cap;
  }
}

TEST(PlainParam, LeavesEveryOtherShapeToTheInterpreter) {
  for (const char* cap : {
           "\033Y%p1%' '%+%c%p2%' '%+%c",  // vt52: characters, arithmetic
           "\033[%p1%02dC",                // a width
           "\033[%p1%d;%i%p2%dH",          // %i after a parameter was printed
           "\033[%p1%d;%p1%dH",            // a parameter twice
           "\033[%p3%dC",                  // a third parameter
           "\033[%?%p1%t7%;m",             // a condition
       })
    EXPECT_FALSE(plain_param(cap).ok) << cap;
  EXPECT_FALSE(plain_param(nullptr).ok);
  // Text too long for the plain form is left to the interpreter too.
  EXPECT_FALSE(plain_param("\033[0123456789012345%p1%dC").ok);
}

TEST(TerminfoPadding, TakesOutTheDelaysAndNothingElse) {
  const struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"\033[H\033[J$<50>", "\033[H\033[J"},  // vt100's clear
      {"\033[%i%p1%d;%p2%dH$<5>", "\033[%i%p1%d;%p2%dH"},
      {"\033[K$<3/>", "\033[K"},    // mandatory
      {"\033[L$<2.5*>", "\033[L"},  // a tenth, per line
      {"a$<1>b$<2>c", "abc"},
      {"$<x>", "$<x>"},  // no number: no delay
      {"$<>", "$<>"},
      {"$<5", "$<5"},  // unclosed
      {"5$>", "5$>"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strip(c.in), c.want) << c.in;
    EXPECT_EQ(terminfo_has_padding(c.in), std::string(c.in) != c.want) << c.in;
  }
}
