// The real terminal behind the console: the picture drawn with the strings of
// the terminal's terminfo entry (read through libtinfo), keys read from
// standard input through the key decoder, resizes, signals and restoring the
// terminal however the program ends. The terminal wing is a star: the
// session (terminal/session.cpp) takes the terminal over and gives it back,
// and is the only caller of the input (terminal/input.h) and the output
// (terminal/output.h), which report back by their results.
#pragma once
#include <cstdint>

// How glyphs are drawn: automatic (UTF-8 where the locale has it, unless the
// terminal turns out to draw box glyphs two cells wide), unicode (always
// UTF-8, no probe), ascii (the line-drawing set and ASCII stand-ins).
enum class GlyphChoice : uint8_t { automatic, unicode, ascii };

// What the program does when a signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT) or
// the terminal's going away ends it: `save` runs first, while the terminal
// may still be stalled or show the picture, so it must print nothing (unsaved
// work goes to a file); `report` runs once the terminal has been given back,
// so its lines stay readable. Either may be null.
struct SignalWork {
  void (*save)() = nullptr;
  void (*report)() = nullptr;
};

struct TerminalOptions {
  GlyphChoice glyphs = GlyphChoice::automatic;
  bool mouse = true;  // mouse reporting on (false with --no-mouse)
  SignalWork on_signal;
};

// Takes over the terminal (alternate screen, raw keys) and installs the
// terminal backend. The locale must be set first (setlocale(LC_CTYPE, "")).
// Returns false, with one line on stderr, when the terminal cannot be used.
bool terminal_open(const TerminalOptions& options);

// Gives the terminal back as it was (normal screen, cooked keys, cursor shown,
// bracketed paste, keypad and mouse modes off). Safe to call twice.
void terminal_close();
// terminal_close at the farewell: on a terminal without an alternate screen
// the screen is also cleared, so that the banner printed next stands where
// the farewell screen draws it.
void terminal_close_for_farewell();

// The line for standard error at the end when the glyphs were switched to
// stand-ins because the terminal draws them wide, or nullptr.
const char* terminal_glyph_note();

// Whether glyphs go out as UTF-8 (the locale's codeset) rather than as the
// terminal's line-drawing set and ASCII stand-ins.
bool terminal_utf8();

// Saves (SignalWork::save), gives the terminal back within about a second
// even when it has stopped reading, reports (SignalWork::report) and exits
// with 128 + sig.
[[noreturn]] void terminal_exit_on_signal(int sig);
