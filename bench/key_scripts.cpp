// The key scripts of the terminal benchmark.
#include "bench/key_scripts.h"

#include <cstring>

#include "bench/box_screens.h"

// clang-format off
const FigureInfo FIGURES[FIG_COUNT] = {
  // name                        bytes  editing  latency
  {"letter, default step",         2,   true,    true},
  {"box char, overwrite",          4,   true,    false},
  {"box char, insert in text",     0,   true,    false},
  {"cursor move",                  4,   true,    true},
  {"Alt-arrow stroke",            10,   true,    true},
  {"undo (Alt-Z)",                 0,   true,    true},
  {"redo (Alt-Y)",                 0,   true,    true},
  {"block paste (Alt-P)",          0,   true,    true},
  {"mouse drag (SGR report)",      0,   true,    true},
  {"find box (Alt-K), worst",      0,   true,    true},
  {"frame (Alt-W), 78x22",         0,   true,    true},
  {"restyle (Alt-D), 78x22",       0,   true,    true},
  {"erase stroke (Alt-E mode)",    0,   true,    true},
  {"Alt-S carry, 10 lines",        0,   true,    true},
  {"flood fill, 78x22 (Alt-F)",    0,   true,    true},
  {"resize key (whole view)",      0,   false,   false},
  {"help open",                    0,   false,   false},
  {"help close",                   0,   false,   false},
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
#define K_ALT_Z "\033z"
#define K_ALT_Y "\033y"
#define K_ALT_P "\033p"
#define K_ALT_B "\033b"
#define K_ALT_C "\033c"
#define K_ALT_D "\033d"
#define K_ALT_E "\033e"
#define K_ALT_F "\033f"
#define K_ALT_K "\033k"
#define K_ALT_S "\033s"
#define K_ALT_W "\033w"
#define K_F8 "\033[19~"
#define K_HOME "\033[H"
#define K_PGUP "\033[5~"
#define K_ESC "\033"
// A drag with the left button, as SGR mouse reports (ESC [ < b ; x ; y M,
// m on release; x and y count from 1; b 32 is a motion with the button held).
#define K_MOUSE_PRESS "\033[<0;10;6M"
#define K_MOUSE_RELEASE "\033[<0;30;6m"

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

// The extension keys, each sent REPS times in mode 3 after the strokes: a
// key's `before` keys (one at a time) and `after` key bring the program where
// it is measured and back, unmeasured, and its `between` key follows each
// measured key unmeasured. Undo and redo alternate, so the screen stays as it
// was. The block pasted is a 3 x 2 one, copied first; each paste is undone
// again, so that every paste changes the screen. The block holds the end of
// the line the strokes drew.
// A new extension key is one more line here (and a figure in FIGURES).
struct ExtensionKey {
  int figure;
  const char* keys[REPS];  // the measured keys, in turn; null repeats the first
  const char* before[6];
  const char* after;
  const char* between = nullptr;
};
const ExtensionKey EXTENSION_KEYS[] = {
    {FIG_UNDO, {K_ALT_Z}, {}, nullptr},
    {FIG_REDO, {K_ALT_Y}, {}, nullptr},
    {FIG_BLOCK_PASTE, {K_ALT_P}, {K_ALT_B, K_LEFT, K_LEFT, K_DOWN, K_ALT_C}, nullptr, K_ALT_Z},
    {FIG_MOUSE_DRAG,
     {"\033[<32;11;6M", "\033[<32;12;6M", "\033[<32;13;6M", "\033[<32;14;6M", "\033[<32;15;6M", "\033[<32;16;6M",
      "\033[<32;17;6M", "\033[<32;18;6M", "\033[<32;19;6M", "\033[<32;20;6M"},
     {K_MOUSE_PRESS},
     K_MOUSE_RELEASE},
};

// The box keys, each sent REPS times on a 78 x 22 screen full of boxes that
// F8 loads (bench/box_screens.h), in the same way: unmeasured keys before,
// between and after. Alt-K on the worst case of its search, from a cell
// under the comb's bar (a click puts the cursor there), the marking ended
// between; Alt-W and Alt-D in mode 4 on the whole screen, marked from the
// top-left corner, each undone and marked again between; the erasing
// Alt-arrows along the top edge of the grid, undone after. Alt-S: the box
// with ten lines attached marked with a right drag and lifted, then carried
// one cell left (measured: the ten lines drawn anew and shown) and back
// between, put back after. The flood fill: Alt-F, then the glyph (measured)
// that fills the whole blank 78 x 22 screen, undone and asked again between.
struct BoxKey {
  int figure;
  const char* file;  // loaded first, or null for the screen as the key before left it
  const char* before[8];
  const char* key;
  const char* between[6];
  const char* after[3];
};
#define CLICK_UNDER_THE_BAR "\033[<0;41;4M", "\033[<0;41;4m"
#define WHOLE_SCREEN K_HOME, K_PGUP, K_ALT_B, K_LEFT, K_UP
// A right drag over the box of box_follow_screen: console cells (31, 9) to (46, 14).
#define MARK_THE_FOLLOW_BOX "\033[<2;32;10M", "\033[<34;47;15M", "\033[<2;47;15m"
const BoxKey BOX_KEYS[] = {
    {FIG_FIND_BOX, "comb.scr", {CLICK_UNDER_THE_BAR}, K_ALT_K, {K_ESC}, {}},
    {FIG_FRAME, "grid.scr", {K_F4, WHOLE_SCREEN}, K_ALT_W, {K_ALT_Z, WHOLE_SCREEN}, {K_ESC}},
    {FIG_RESTYLE, nullptr, {WHOLE_SCREEN}, K_ALT_D, {K_ALT_Z, WHOLE_SCREEN}, {K_ESC}},
    {FIG_ERASE, nullptr, {K_F3, K_HOME, K_PGUP, K_ALT_E}, K_ALT_RIGHT, {}, {K_ALT_E, K_ALT_Z}},
    {FIG_FOLLOW, "follow.scr", {MARK_THE_FOLLOW_BOX, K_ALT_S}, K_LEFT, {K_RIGHT}, {K_ESC}},
    {FIG_FLOOD, "blank.scr", {K_ALT_F}, "x", {K_ALT_Z, K_ALT_F}, {K_ALT_Z}},
};

// The screens the box keys load, as screen files.
char grid_file[BOX_SCREEN_FILE_BYTES], comb_file[BOX_SCREEN_FILE_BYTES];
char follow_file[BOX_SCREEN_FILE_BYTES], blank_file[BOX_SCREEN_FILE_BYTES];

// A key that types `ch`, as a string that lasts as long as the program.
const char* typed(char ch) {
  static char keys[128][2];
  const int i = ch & 0x7F;
  keys[i][0] = static_cast<char>(i);
  return keys[i];
}

// F8, the name typed, Enter, and a key for the message that the screen was
// loaded. The prompt offers the name given last, which Backspace takes away.
void add_load(Program& p, const char* name, const char* last_name) {
  add(p, SETUP, K_F8);
  for (const char* c = last_name; c && *c; ++c) add(p, SETUP, "\177");
  for (const char* c = name; *c; ++c) add(p, SETUP, typed(*c));
  add(p, SETUP, "\r");
  add(p, SETUP, " ");
}

void add_box_keys(Program& p) {
  const char* last_name = nullptr;
  for (const BoxKey& b : BOX_KEYS) {
    if (b.file) add_load(p, b.file, last_name);
    if (b.file) last_name = b.file;
    for (const char* key : b.before)
      if (key) add(p, SETUP, key);
    for (int i = 0; i < REPS; ++i) {
      add(p, b.figure, b.key);
      if (i + 1 < REPS)
        for (const char* key : b.between)
          if (key) add(p, SETUP, key);
    }
    for (const char* key : b.after)
      if (key) add(p, SETUP, key);
  }
}

// Undo and redo are measured in pairs (undo, redo, undo, ...), the others in a row.
void add_extension_keys(Program& p) {
  const ExtensionKey& undo = EXTENSION_KEYS[0];
  const ExtensionKey& redo = EXTENSION_KEYS[1];
  for (int i = 0; i < REPS; ++i) {
    add(p, undo.figure, undo.keys[0]);
    add(p, redo.figure, redo.keys[0]);
  }
  for (const ExtensionKey& e : EXTENSION_KEYS) {
    if (e.figure == FIG_UNDO || e.figure == FIG_REDO) continue;
    for (const char* key : e.before)
      if (key) add(p, SETUP, key);
    for (int i = 0; i < REPS; ++i) {
      add(p, e.figure, e.keys[i] ? e.keys[i] : e.keys[0]);
      if (e.between) add(p, SETUP, e.between);
    }
    if (e.after) add(p, SETUP, e.after);
  }
}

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
  add_extension_keys(p);
  add(p, SETUP, "\r");  // overwrite mode: start of the next row
  add_letters(p, SETUP, 20);
  add(p, SETUP, K_LEFT, 20);
  add(p, SETUP, K_INS);
  add(p, FIG_BOX_INS, K_BOX, REPS);
  for (int i = 0; i < 5; ++i) {
    add(p, FIG_HELP_OPEN, K_F1);
    add(p, FIG_HELP_CLOSE, "x");
  }
  add(p, SETUP, K_INS);
  add_box_keys(p);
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

// `cat` on a raw terminal echoes each key as it came: one read and one
// write, the least any program can answer a key with. It gets every key
// that is judged on key to first byte.
void script_floor(Program& p) {
  add_letters(p, FIG_LETTER, REPS);
  add_moves(p, REPS);
  add(p, FIG_STROKE, K_ALT_RIGHT, REPS);
  for (const ExtensionKey& e : EXTENSION_KEYS)
    for (int i = 0; i < REPS; ++i) add(p, e.figure, e.keys[i] ? e.keys[i] : e.keys[0]);
  for (const BoxKey& b : BOX_KEYS) add(p, b.figure, b.key, REPS);
}

}  // namespace

void set_up_programs(Program (&programs)[PROGRAM_COUNT], const char* ours, const char* minimal) {
  programs[0].label = "framewry";
  programs[0].names[0] = ours;
  script_framewry(programs[0]);
  static BoxScreen cells;
  box_grid_screen(cells);
  programs[0].fixtures[0] = {"grid.scr", grid_file, box_screen_file(cells, grid_file)};
  box_comb_screen(cells);
  programs[0].fixtures[1] = {"comb.scr", comb_file, box_screen_file(cells, comb_file)};
  box_follow_screen(cells);
  programs[0].fixtures[2] = {"follow.scr", follow_file, box_screen_file(cells, follow_file)};
  std::memset(cells, ' ', sizeof cells);
  programs[0].fixtures[3] = {"blank.scr", blank_file, box_screen_file(cells, blank_file)};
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
  programs[4].label = "cat (floor)";
  programs[4].names[0] = "cat";
  programs[4].floor = true;
  script_floor(programs[4]);
}
