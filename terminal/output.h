// The terminal's output: which glyph each console cell goes out as (its code
// page 437 glyph in UTF-8, or the line-drawing set and ASCII stand-ins where
// the locale has no UTF-8), which console row a 24-row terminal leaves out
// (terminal/row_fold.h), and the message a terminal too small for the
// picture shows. What the terminal shows and the bytes that change it are
// the screen writer's (terminal/screen_writer.h). Its only caller is the
// session (terminal/session.cpp); it calls neither the session nor the input.
#pragma once
#include <cstdint>

#include "console/console_state.h"
#include "terminal/row_fold.h"
#include "terminal/screen_writer.h"

// What the size message shows: its own text, and the lines of the quit
// questions that F10 asks while it shows, in code page 437 bytes.
struct MessageText {
  uint8_t bytes[160 + CONSOLE_ROWS * (CONSOLE_COLS + 1)] = {};
  int len = 0;
  bool operator==(const MessageText& other) const;
};

// What the output keeps between pictures.
struct OutputState {
  bool utf8 = true;         // glyphs go out as UTF-8
  bool ascii_only = false;  // without UTF-8: ASCII stand-ins even for the lines
  char line_set[128] = {};  // the terminal's byte for each line-drawing character (its acsc), 0: none
  Glyph glyphs[256] = {};   // what each byte goes out as, from the three above
  bool blank[256] = {};     // whether it shows as the blank a clear leaves
  int rows = CONSOLE_ROWS;  // the terminal's size
  int cols = CONSOLE_COLS;
  int fold = ROW_FOLD_NONE;  // the console row the terminal leaves out
  bool fold_held = false;    // the fold stays where it is (a mouse button is held)
  bool showing_size_message = false;
  MessageText message_shown;           // what the size message shows now
  int cursor_row = 0, cursor_col = 0;  // where the last picture left the terminal's cursor
};

// Sets how glyphs go out: as UTF-8, or not; without UTF-8, with ASCII
// stand-ins for the lines too (`ascii_only`) instead of the terminal's
// line-drawing set, which its acsc capability lists (pairs of the VT100 name
// and the terminal's byte; nullptr for none).
void output_set_glyphs(OutputState& out, bool utf8, bool ascii_only, const char* acsc);
// The screen writer's rules for this output's glyphs; they read `out`, which
// must outlive them.
GlyphRules output_glyph_rules(const OutputState& out);

// Whether the terminal is too small for the picture (the size message shows).
bool output_too_small(const OutputState& out);
// Brings the terminal up to the console: changed cells and the cursor, into
// the writer's buffer (the caller flushes it). `quitting`: an F10 let through
// the size message is asking its questions, which the message then shows.
// Answers whether a picture went out (false: the size message shows).
bool output_present(OutputState& out, bool quitting);
// The bytes that put back what the width probe wrote over: the glyph the
// picture has in row 2, column 1, and the cursor where the picture has it.
// False when the terminal shows no picture (too small).
bool output_probe_repair(const OutputState& out, char* bytes, int size);
// Takes the terminal's new size (after SIGWINCH, a stop or a hand-off) and
// forgets what it shows.
void output_update_size(OutputState& out);
