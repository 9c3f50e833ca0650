// The key scripts of the terminal benchmark.
#include "bench/key_scripts.h"

// clang-format off
const FigureInfo FIGURES[FIG_COUNT] = {
  {"letter, default step",         2},
  {"box char, overwrite",          4},
  {"box char, insert in text",     0},
  {"cursor move",                  4},
  {"Alt-arrow stroke",            10},
  {"resize key (whole view)",      0},
  {"help open",                    0},
  {"help close",                   0},
};
// clang-format on

namespace {

// Key sequences as xterm sends them.
#define K_F1 "\033OP"
#define K_F3 "\033OR"
#define K_F4 "\033OS"
#define K_F10 "\033[21~"
#define K_UP "\033[A"
#define K_DOWN "\033[B"
#define K_RIGHT "\033[C"
#define K_LEFT "\033[D"
#define K_INS "\033[2~"
#define K_ALT_RIGHT "\033[1;3C"
#define K_BOX "\xE2\x95\x90"  // U+2550, the double horizontal line (code page 437: 205)

void add(Program& p, int figure, const char* bytes, int times = 1, bool more = false) {
  for (int i = 0; i < times && p.nsteps < MAX_STEPS; ++i) p.steps[p.nsteps++] = Step{figure, bytes, more};
}

// Ten letters in turn, each measured.
void add_letters(Program& p, int figure, int times) {
  static const char* LETTERS[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                  "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  for (int i = 0; i < times; ++i) add(p, figure, LETTERS[i % 26]);
}

// Arrow keys that go out and come back, each measured.
void add_moves(Program& p, int times) {
  static const char* MOVES[] = {K_RIGHT, K_DOWN, K_LEFT, K_UP};
  for (int i = 0; i < times; ++i) add(p, FIG_MOVE, MOVES[i % 4]);
}

constexpr int REPS = 10;

// Framewry starts in mode 2 on a blank 40 x 10 screen: resize keys there,
// then mode 3 for typing, moves and strokes, then a row of letters typed
// over in insert mode, then the help page, then F10, Y, N.
void script_framewry(Program& p) {
  static const char* RESIZES[] = {K_RIGHT, K_DOWN, K_LEFT, K_UP};
  for (int i = 0; i < REPS; ++i) add(p, FIG_RESIZE, RESIZES[i % 4]);
  add(p, SETUP, K_F3);
  add_letters(p, FIG_LETTER, REPS);
  add(p, FIG_BOX_OVER, K_BOX, REPS);
  add_moves(p, REPS);
  add(p, FIG_STROKE, K_ALT_RIGHT, REPS);
  add(p, SETUP, "\r");  // overwrite mode: start of the next row
  add_letters(p, SETUP, 20);
  add(p, SETUP, K_LEFT, 20);
  add(p, SETUP, K_INS);
  add(p, FIG_BOX_INS, K_BOX, REPS);
  for (int i = 0; i < 5; ++i) {
    add(p, FIG_HELP_OPEN, K_F1);
    add(p, FIG_HELP_CLOSE, "x");
  }
  add(p, LEAVE, K_F10);
  add(p, LEAVE, "y");
  add(p, LEAVE, "n");
}

// aewan: Enter past the welcome box, Ctrl-A for a layer to draw on; it
// has no resize of the view by key and no Alt-arrow strokes. Its key
// reference is F4 (Help menu) then Enter; any key leaves it. Ctrl-C quits.
void script_aewan(Program& p) {
  add(p, SETUP, "\r");
  add(p, SETUP, "\001");
  add_letters(p, FIG_LETTER, REPS);
  add(p, FIG_BOX_OVER, K_BOX, REPS);
  add_moves(p, REPS);
  add(p, SETUP, K_DOWN);
  add(p, SETUP, K_DOWN);
  add_letters(p, SETUP, 20);
  add(p, SETUP, K_LEFT, 20);
  add(p, SETUP, K_INS);
  add(p, FIG_BOX_INS, K_BOX, REPS);
  add(p, SETUP, K_INS);
  for (int i = 0; i < 5; ++i) {
    add(p, FIG_HELP_OPEN, K_F4, 1, true);
    add(p, FIG_HELP_OPEN, "\r");
    add(p, FIG_HELP_CLOSE, "q");
  }
  add(p, LEAVE, "\003");
  add(p, LEAVE, "n");
}

// textdraw: moves on its canvas, its help page on h (any key leaves it),
// then letters and a box character typed into its text-object prompt (t);
// it has no insert mode, no resize of the view and no line strokes by
// key. It creates a file named "new" in the working directory.
void script_textdraw(Program& p) {
  add_moves(p, REPS);
  for (int i = 0; i < 5; ++i) {
    add(p, FIG_HELP_OPEN, "h");
    add(p, FIG_HELP_CLOSE, "?");
  }
  add(p, SETUP, "t");
  add_letters(p, FIG_LETTER, REPS);
  add(p, FIG_BOX_OVER, K_BOX, REPS);
  add(p, LEAVE, "\r");
  add(p, LEAVE, "h");
  add(p, LEAVE, "q");
}

// The minimal ncursesw program waits for one key after its first picture.
void script_minimal(Program& p) { add(p, LEAVE, "x"); }

}  // namespace

void set_up_programs(Program (&programs)[PROGRAM_COUNT], const char* ours, const char* minimal) {
  programs[0].label = "framewry";
  programs[0].names[0] = ours;
  script_framewry(programs[0]);
  programs[1].label = "aewan";
  programs[1].names[0] = "aewan";
  programs[1].peer = true;
  script_aewan(programs[1]);
  programs[2].label = "textdraw";
  programs[2].names[0] = "textdraw";
  programs[2].names[1] = "td";
  programs[2].peer = true;
  script_textdraw(programs[2]);
  programs[3].label = "minimal ncursesw";
  programs[3].names[0] = minimal;
  programs[3].minimal = true;
  script_minimal(programs[3]);
}
