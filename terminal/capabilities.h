// The capabilities of the terminal's terminfo entry that the program uses:
// one enum, their names in one table in the same order, filled in one loop
// when the entry is read (terminal/terminfo.cpp). A capability is asked for
// by its enum, so a misspelt name cannot compile. No curses here.
#pragma once
#include <cstddef>
#include <cstdint>

// The string capabilities, grouped by what they are for.
enum class Cap : uint8_t {
  // Moving the cursor.
  cup,
  cuf,
  cub,
  cuu,
  cud,
  hpa,
  vpa,
  cuf1,
  cub1,
  cuu1,
  cud1,
  home,
  cr,
  // Clearing and scrolling.
  clear,
  el,
  csr,
  ind,
  ri,
  // Attributes, the line-drawing set, the cursor, automatic margins.
  sgr0,
  rev,
  smacs,
  rmacs,
  enacs,
  acsc,
  civis,
  cnorm,
  smam,
  rmam,
  // The alternate screen, keypad and meta modes, the bell.
  smcup,
  rmcup,
  smkx,
  rmkx,
  smm,
  rmm,
  bel,
  flash,
  // The keys the terminal sends (terminal/key_decode.cpp learns them).
  kf1,
  kf2,
  kf3,
  kf4,
  kf5,
  kf6,
  kf7,
  kf8,
  kf9,
  kf10,
  khome,
  kend,
  kpp,
  knp,
  kich1,
  kdch1,
  kcuu1,
  kcud1,
  kcub1,
  kcuf1,
  kLFT5,
  kRIT5,
  kUP5,
  kDN5,
  kUP3,
  kDN3,
  kLFT3,
  kRIT3,
  count
};

// The boolean capabilities.
enum class Flag : uint8_t {
  am,    // writing the last column wraps
  xenl,  // ... only at the next character, so the bottom-right cell does not scroll
  count
};

constexpr size_t CAP_COUNT = static_cast<size_t>(Cap::count);
constexpr size_t FLAG_COUNT = static_cast<size_t>(Flag::count);

// The entry's name of each capability ("cup", "kf1", "am").
const char* cap_name(Cap cap);
const char* flag_name(Flag flag);

// What the entry says: each string (nullptr where it has none, delays taken
// out), each flag, and the entry's interpreter for parametrised strings
// (tiparm), which answers nullptr when it cannot expand.
struct Capabilities {
  const char* strings[CAP_COUNT] = {};
  bool flags[FLAG_COUNT] = {};
  const char* (*expand)(const char* cap, int a, int b) = nullptr;

  const char* operator[](Cap c) const { return strings[static_cast<size_t>(c)]; }
  const char*& operator[](Cap c) { return strings[static_cast<size_t>(c)]; }
  bool has(Flag f) const { return flags[static_cast<size_t>(f)]; }
  void set(Flag f, bool on) { flags[static_cast<size_t>(f)] = on; }
};
