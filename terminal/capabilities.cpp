// The names of the capabilities, as terminfo(5) spells them, one row per
// enum value in the enum's order.
#include "terminal/capabilities.h"

#include <iterator>
#include <string_view>

namespace {
// The enum value is stored only for the compile-time order check; cap_name finds a row by its
// position alone.
struct CapName {
  Cap cap;
  const char* name;
};

// clang-format off
constexpr CapName CAP_ROWS[] = {
  {Cap::cup, "cup"},     {Cap::cuf, "cuf"},     {Cap::cub, "cub"},     {Cap::cuu, "cuu"},     {Cap::cud, "cud"},
  {Cap::hpa, "hpa"},     {Cap::vpa, "vpa"},     {Cap::cuf1, "cuf1"},   {Cap::cub1, "cub1"},   {Cap::cuu1, "cuu1"},
  {Cap::cud1, "cud1"},   {Cap::home, "home"},   {Cap::cr, "cr"},
  {Cap::clear, "clear"}, {Cap::el, "el"},       {Cap::csr, "csr"},     {Cap::ind, "ind"},     {Cap::ri, "ri"},
  {Cap::sgr0, "sgr0"},   {Cap::rev, "rev"},     {Cap::smacs, "smacs"}, {Cap::rmacs, "rmacs"}, {Cap::enacs, "enacs"},
  {Cap::acsc, "acsc"},   {Cap::civis, "civis"}, {Cap::cnorm, "cnorm"}, {Cap::smam, "smam"},   {Cap::rmam, "rmam"},
  {Cap::smcup, "smcup"}, {Cap::rmcup, "rmcup"}, {Cap::smkx, "smkx"},   {Cap::rmkx, "rmkx"},   {Cap::smm, "smm"},
  {Cap::rmm, "rmm"},     {Cap::bel, "bel"},     {Cap::flash, "flash"},
  {Cap::kf1, "kf1"},     {Cap::kf2, "kf2"},     {Cap::kf3, "kf3"},     {Cap::kf4, "kf4"},     {Cap::kf5, "kf5"},
  {Cap::kf6, "kf6"},     {Cap::kf7, "kf7"},     {Cap::kf8, "kf8"},     {Cap::kf9, "kf9"},     {Cap::kf10, "kf10"},
  {Cap::khome, "khome"}, {Cap::kend, "kend"},   {Cap::kpp, "kpp"},     {Cap::knp, "knp"},     {Cap::kich1, "kich1"},
  {Cap::kdch1, "kdch1"}, {Cap::kcuu1, "kcuu1"}, {Cap::kcud1, "kcud1"}, {Cap::kcub1, "kcub1"}, {Cap::kcuf1, "kcuf1"},
  {Cap::kLFT5, "kLFT5"}, {Cap::kRIT5, "kRIT5"}, {Cap::kUP5, "kUP5"},   {Cap::kDN5, "kDN5"},
  {Cap::kUP3, "kUP3"},   {Cap::kDN3, "kDN3"},   {Cap::kLFT3, "kLFT3"}, {Cap::kRIT3, "kRIT3"},
};
// clang-format on

constexpr const char* FLAG_ROWS[] = {"am", "xenl"};

// The array takes its length from its rows, so a capability added to the enum without a row stops
// the build here.
static_assert(std::size(CAP_ROWS) == CAP_COUNT, "one name for every capability");
// Only the number of flag rows is checked, as they carry no enum value: their order, am at 0 and
// xenl at 1, must be kept by hand.
static_assert(std::size(FLAG_ROWS) == FLAG_COUNT, "one name for every flag");

// Row i names capability i, and no name is given twice.
constexpr bool rows_in_order() {
  for (size_t i = 0; i < CAP_COUNT; ++i) {
    // Cap::cuf has the value 1, so row 1 must hold it; with the cuf and cub rows swapped the check
    // fails at i = 1.
    if (static_cast<size_t>(CAP_ROWS[i].cap) != i) return false;
    // Looking only at earlier rows compares each pair once. The string_view makes == compare
    // characters, not pointers.
    for (size_t j = 0; j < i; ++j)
      if (std::string_view(CAP_ROWS[i].name) == CAP_ROWS[j].name) return false;
  }
  return true;
}
static_assert(rows_in_order(), "CAP_ROWS row i names Cap i");

}  // namespace

// The index is not checked: Cap::count is no capability and would read past the last row. The
// result is a string literal, never to be freed.
const char* cap_name(Cap cap) { return CAP_ROWS[static_cast<size_t>(cap)].name; }
const char* flag_name(Flag flag) { return FLAG_ROWS[static_cast<size_t>(flag)]; }
