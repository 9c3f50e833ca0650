// The built-in xterm-256color entry, one row per capability of the table.
#include "terminal/xterm_entry.h"

#include <iterator>

#include "terminal/terminfo_text.h"

namespace {
struct EntryRow {
  Cap cap;
  const char* text;  // nullptr: the entry has none
};

// clang-format off
constexpr EntryRow XTERM_256COLOR[] = {
  // Moving the cursor.
  {Cap::cup,   "\033[%i%p1%d;%p2%dH"}, {Cap::cuf, "\033[%p1%dC"}, {Cap::cub, "\033[%p1%dD"},
  {Cap::cuu,   "\033[%p1%dA"},         {Cap::cud, "\033[%p1%dB"}, {Cap::hpa, "\033[%i%p1%dG"},
  {Cap::vpa,   "\033[%i%p1%dd"},       {Cap::cuf1, "\033[C"},     {Cap::cub1, "\b"},
  {Cap::cuu1,  "\033[A"},              {Cap::cud1, "\n"},         {Cap::home, "\033[H"},
  {Cap::cr,    "\r"},
  // Clearing and scrolling.
  {Cap::clear, "\033[H\033[2J"},       {Cap::el, "\033[K"},       {Cap::csr, "\033[%i%p1%d;%p2%dr"},
  {Cap::ind,   "\n"},                  {Cap::ri, "\033M"},
  // Attributes, the line-drawing set, the cursor, automatic margins.
  {Cap::sgr0,  "\033(B\033[m"},        {Cap::rev, "\033[7m"},     {Cap::smacs, "\033(0"},
  {Cap::rmacs, "\033(B"},              {Cap::enacs, nullptr},
  {Cap::acsc,  "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
  {Cap::civis, "\033[?25l"},           {Cap::cnorm, "\033[?12l\033[?25h"},
  {Cap::smam,  "\033[?7h"},            {Cap::rmam, "\033[?7l"},
  // The alternate screen, keypad and meta modes, the bell (the flash's delay taken out).
  {Cap::smcup, "\033[?1049h\033[22;0;0t"}, {Cap::rmcup, "\033[?1049l\033[23;0;0t"},
  {Cap::smkx,  "\033[?1h\033="},       {Cap::rmkx, "\033[?1l\033>"},
  {Cap::smm,   "\033[?1034h"},         {Cap::rmm, "\033[?1034l"},
  {Cap::bel,   "\a"},                  {Cap::flash, "\033[?5h\033[?5l"},
  // The keys.
  {Cap::kf1,   "\033OP"},   {Cap::kf2,  "\033OQ"},   {Cap::kf3,  "\033OR"},   {Cap::kf4,  "\033OS"},
  {Cap::kf5,   "\033[15~"}, {Cap::kf6,  "\033[17~"}, {Cap::kf7,  "\033[18~"}, {Cap::kf8,  "\033[19~"},
  {Cap::kf9,   "\033[20~"}, {Cap::kf10, "\033[21~"},
  {Cap::khome, "\033OH"},   {Cap::kend, "\033OF"},   {Cap::kpp,  "\033[5~"},  {Cap::knp,  "\033[6~"},
  {Cap::kich1, "\033[2~"},  {Cap::kdch1, "\033[3~"},
  {Cap::kcuu1, "\033OA"},   {Cap::kcud1, "\033OB"},  {Cap::kcub1, "\033OD"},  {Cap::kcuf1, "\033OC"},
  {Cap::kLFT5, "\033[1;5D"}, {Cap::kRIT5, "\033[1;5C"}, {Cap::kUP5, "\033[1;5A"}, {Cap::kDN5, "\033[1;5B"},
  {Cap::kUP3,  "\033[1;3A"}, {Cap::kDN3,  "\033[1;3B"}, {Cap::kLFT3, "\033[1;3D"}, {Cap::kRIT3, "\033[1;3C"},
};
// clang-format on

static_assert(std::size(XTERM_256COLOR) == CAP_COUNT, "one row for every capability");

constexpr bool rows_in_order() {
  for (size_t i = 0; i < CAP_COUNT; ++i)
    if (static_cast<size_t>(XTERM_256COLOR[i].cap) != i) return false;
  return true;
}
static_assert(rows_in_order(), "XTERM_256COLOR row i is Cap i");

// The entry's parametrised strings are all of the plain shape; the few it
// expands are expanded afresh each time, into one buffer, as tiparm does.
const char* expand(const char* cap, int a, int b) {
  static char out[PLAIN_PARAM_MAX + 1];
  const PlainParam p = plain_param(cap);
  if (!p.ok) return nullptr;
  out[plain_param_expand(p, a, b, out)] = '\0';
  return out;
}
}  // namespace

void xterm_entry_load(Capabilities* caps) {
  *caps = Capabilities{};
  for (const EntryRow& row : XTERM_256COLOR) (*caps)[row.cap] = row.text;
  caps->set(Flag::am, true);
  caps->set(Flag::xenl, true);
  caps->expand = expand;
}
