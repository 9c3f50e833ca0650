// What the terminal benchmark measures, and the keys it sends each program to
// measure it: one script per program, each key tagged with the figure its
// output counts towards.
#pragma once
#include <cstddef>

enum FigureId {
  FIG_LETTER,
  FIG_BOX_OVER,
  FIG_BOX_INS,
  FIG_MOVE,
  FIG_STROKE,
  FIG_UNDO,
  FIG_REDO,
  FIG_BLOCK_PASTE,
  FIG_MOUSE_DRAG,
  FIG_FIND_BOX,
  FIG_FRAME,
  FIG_RESTYLE,
  FIG_ERASE,
  FIG_FOLLOW,
  FIG_FLOOD,
  FIG_RESIZE,
  FIG_HELP_OPEN,
  FIG_HELP_CLOSE,
  FIG_COUNT,
  SETUP = -1,  // a key that brings the program where the next figure is taken
  LEAVE = -2,  // a key of the way out
};

struct FigureInfo {
  const char* name;
  int goal_bytes;     // at most this many bytes per key; 0 when there is no such goal
  bool editing;       // an editing key: judged on the goal for CPU per key
  bool latency_goal;  // judged on key to first byte against the `cat` floor
};

extern const FigureInfo FIGURES[FIG_COUNT];

// One key sent to the program. `more` joins the next key into the same
// sample (a help page that takes two keys to reach).
struct Step {
  int figure;
  const char* bytes;
  bool more;
};

constexpr int MAX_STEPS = 512;

// A file the program finds in its scratch directory when it starts.
struct Fixture {
  const char* name;  // null: none
  const char* data;
  size_t len;
};

struct Program {
  const char* label;
  const char* names[3];  // executable names searched along PATH (or a path given on the command line)
  bool peer;             // a rival, compared with framewry
  bool minimal;          // the minimal ncursesw program: start-up and memory only
  bool floor;            // `cat` on a raw terminal: the floor of key to first byte, nothing else judged
  Step steps[MAX_STEPS];
  int nsteps;
  Fixture fixtures[4];
  char path[512];
};

// The programs in this order: framewry, the two peers (aewan, textdraw),
// the minimal ncursesw program, the `cat` floor.
enum ProgramId { PROG_FRAMEWRY, PROG_AEWAN, PROG_TEXTDRAW, PROG_MINIMAL, PROG_FLOOR, PROGRAM_COUNT };
constexpr int FIRST_PEER = PROG_AEWAN, LAST_PEER = PROG_TEXTDRAW;

// The terminal types start-up is taken under; the key runs use the first.
constexpr const char* TERMS[] = {"xterm-256color", "screen", "tmux-256color", "linux"};
constexpr int TERM_COUNT = 4;

// Names each program, where to look for it (`ours` and `minimal` are the
// paths given on the command line; `minimal` may be null) and its script.
void set_up_programs(Program (&programs)[PROGRAM_COUNT], const char* ours, const char* minimal);
