// Terminfo strings as the program writes them, without curses: the padding
// an old terminal needed taken out, and the plain shape that nearly every
// terminal's cursor moves have ("\E[%i%p1%d;%p2%dH", "\E[%p1%dC") expanded
// with a few copies instead of terminfo's interpreter, which costs more than
// all the rest of a move.
#pragma once
#include <cstddef>
#include <cstdint>

// Whether s asks for a delay: "$<" a number of milliseconds (digits, at
// most one decimal), then "*" or "/" or both, then ">". tputs would wait
// there; a terminal emulator needs none, and written out the request shows.
bool terminfo_has_padding(const char* s);
// s without its delays, into out (size bytes with the closing NUL;
// a longer result is cut). Other text, a "$<" that asks for no delay too, stays.
void terminfo_strip_padding(const char* s, char* out, size_t size);

// A parametrised string of the plain shape: text, and up to two parameters
// printed as decimal numbers ("%p1%d", "%p2%d", in either order, each at most
// once), all counted from one when "%i" comes before them; "%%" is a percent
// sign. Any other shape is not plain and goes to the interpreter.
struct PlainParam {
  static constexpr size_t TEXT_MAX = 15;
  char text[3][TEXT_MAX] = {};  // before the first place, between, after the last
  uint8_t text_len[3] = {};
  uint8_t parameter[2] = {};  // per place: 0 for a, 1 for b
  uint8_t places = 0;
  bool one_based = false;
  bool ok = false;
};
// The longest expansion: its text and two parameters of eleven characters.
constexpr size_t PLAIN_PARAM_MAX = 3 * PlainParam::TEXT_MAX + 2 * 11;

// cap in its plain form; .ok is false when cap is null or has another shape.
PlainParam plain_param(const char* cap);
// The expansion of a plain p with parameters a and b into out, which holds
// PLAIN_PARAM_MAX bytes; returns its length.
size_t plain_param_expand(const PlainParam& p, int a, int b, char* out);
// The length of that expansion, without making it: what a move costs is
// compared before any move is written.
size_t plain_param_length(const PlainParam& p, int a, int b);
