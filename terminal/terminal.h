// The real terminal behind the console: the picture drawn with the strings of
// the terminal's terminfo entry (read through ncursesw), keys read from
// standard input through the key decoder, resizes, signals and restoring the
// terminal however the program ends. Only terminal/terminfo.cpp includes
// curses; this header does not.
#pragma once
#include <cstdint>

// Takes over the terminal (alternate screen, raw keys) and installs the
// terminal backend. The locale must be set first (setlocale(LC_CTYPE, "")).
// Returns false, with one line on stderr, when the terminal cannot be used.
bool terminal_open();

// Whether terminal_open switches mouse reporting on (the default); --no-mouse
// turns it off. Call before terminal_open.
void terminal_use_mouse(bool on);

// Gives the terminal back as it was (normal screen, cooked keys, cursor shown,
// bracketed paste, keypad and mouse modes off). Safe to call twice.
void terminal_close();
// terminal_close at the farewell: on a terminal without an alternate screen
// the screen is also cleared, so that the banner printed next stands where
// the farewell screen draws it.
void terminal_close_for_farewell();

// How glyphs are drawn: automatic (UTF-8 where the locale has it, unless the
// terminal turns out to draw box glyphs two cells wide), unicode (always
// UTF-8, no probe), ascii (the line-drawing set and ASCII stand-ins). Set
// before terminal_open.
enum class GlyphChoice : uint8_t { automatic, unicode, ascii };
void terminal_set_glyphs(GlyphChoice choice);
// The line for standard error at the end when the glyphs were switched to
// stand-ins because the terminal draws them wide, or nullptr.
const char* terminal_glyph_note();

// Whether glyphs go out as UTF-8 (the locale's codeset) rather than as the
// terminal's line-drawing set and ASCII stand-ins.
bool terminal_utf8();

// Called on SIGTERM, SIGHUP, SIGINT or SIGQUIT, or when the terminal goes away,
// after the terminal has been restored and just before the program exits with
// status 128 + sig: the place to save unsaved work. May be left null.
extern void (*terminal_on_signal)(int sig);

// Restores the terminal, calls terminal_on_signal and exits with 128 + sig.
[[noreturn]] void terminal_exit_on_signal(int sig);
