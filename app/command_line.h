// The command line around the interactive program: options that print and
// exit, and the non-interactive commands that need no terminal.
#pragma once
#include <cstdio>

#include "terminal/terminal.h"

// Returns -1 when the program is to start interactively, with *file set to the
// screen file to load (or nullptr); otherwise the exit status of a command that
// has already run (help, keys, version, export, import, svg, or a usage error).
int command_line_run(int argc, char** argv, const char** file);

// command_line_run with its streams passed in: `in` is read for the text
// named "-" by --import, `out` takes what a command prints, `err` the
// messages. command_line_run passes stdin, stdout and stderr.
int command_line_run_io(int argc, char** argv, const char** file, std::FILE* in, std::FILE* out, std::FILE* err);

// The glyphs --glyphs asked for, once command_line_run has answered -1.
GlyphChoice command_line_glyphs();
// After a command line that starts the editor: whether it is to use the mouse
// (true unless --no-mouse was given).
bool command_line_mouse();
