// What the terminal benchmark measures, and the keys it sends each program to
// measure it: one script per program, each key tagged with the figure its
// output counts towards.
#pragma once

enum FigureId {
  FIG_LETTER,
  FIG_BOX_OVER,
  FIG_BOX_INS,
  FIG_MOVE,
  FIG_STROKE,
  FIG_RESIZE,
  FIG_HELP_OPEN,
  FIG_HELP_CLOSE,
  FIG_COUNT,
  SETUP = -1,  // a key that brings the program where the next figure is taken
  LEAVE = -2,  // a key of the way out
};

struct FigureInfo {
  const char* name;
  int goal_bytes;  // at most this many bytes per key; 0 when there is no such goal
};

extern const FigureInfo FIGURES[FIG_COUNT];

// One key sent to the program. `more` joins the next key into the same
// sample (a help page that takes two keys to reach).
struct Step {
  int figure;
  const char* bytes;
  bool more;
};

constexpr int MAX_STEPS = 256;

struct Program {
  const char* label;
  const char* names[3];  // executable names searched along PATH (or a path given on the command line)
  bool peer;             // a rival, compared with framewry
  bool minimal;          // the minimal ncursesw program: start-up and memory only
  Step steps[MAX_STEPS];
  int nsteps;
  char path[512];
};

// The programs in this order: framewry, the two peers (aewan, textdraw),
// the minimal ncursesw program.
constexpr int PROGRAM_COUNT = 4;

// Names each program, where to look for it (`ours` and `minimal` are the
// paths given on the command line; `minimal` may be null) and its script.
void set_up_programs(Program (&programs)[PROGRAM_COUNT], const char* ours, const char* minimal);
