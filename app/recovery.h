// Unsaved work is never lost when the terminal goes away, the program is told
// to end, or it is killed outright: the design goes to this run's recovery
// file, written whole (system/atomic_file.h) by the signal path and, while
// the program waits for keys, by the autosave (app/autosave.h).
#pragma once
#include <cstddef>

// Where a recovery file goes: beside the design's file, editor.last_path
// (its name + ".save"), else "framewry.save" in the first
// directory that takes it: the current one, $HOME, then $TMPDIR (or /tmp
// when that is not set); ".1", ".2" ... are added while a name is taken.
// A run keeps one recovery file per design: the first write claims a name
// no file had, later writes replace that file and no other (it is known by
// its device and inode), and a design of another file gets a name of its own.

// When the screen has unsaved changes, writes it to this run's recovery file
// in the encoding its file came in. Returns 0 when written (its name in
// `out`), 1 when there was nothing to save (then this run's recovery file, if
// any, is removed), -1 when no file could be written.
int recovery_write(char* out, size_t out_size);

// This run's recovery file, or nullptr while there is none.
const char* recovery_file();

// Removes this run's recovery file, if it is still the one this run wrote
// (never a file another program put under the name), and forgets it.
void recovery_remove();

// Forgets this run's recovery file without removing it, as a new run would.
void recovery_forget();

// recovery_write, keeping its outcome for recovery_report; prints nothing, so
// it may run while the terminal still shows the picture.
void recovery_save();
// One line on stderr that says where recovery_save put the screen (nothing
// when there was nothing to save). Call it after the terminal has been
// given back, so the line stays readable.
void recovery_report();

// An earlier run's recovery file of the design `file` (nullptr: the design
// of no file): the newest of FILE.save, FILE.save.1 ... that is newer than
// the file itself (any, when the file does not exist), or for no file the
// first framewry.save of the user's in the current directory and $HOME (the
// directory for temporary files is shared, and its files no one's own
// business). Its name into `out`; false when there is none.
bool recovery_find(const char* file, char* out, size_t out_size);

// One line on stderr naming recovery_find's file, when there is one, and
// how to open it. At start-up, before the terminal is taken and again after
// it is given back.
void recovery_notice(const char* file);

// The same inside the program, where a terminal's alternate screen hides
// that line: the top border's note names recovery_find's file, as F8 takes
// the name (" new.scr.save is newer ", " framewry.save holds unsaved
// changes "), the first key taking it away. A name too long for the border
// at the screen's width is shown without its directory, or left out.
void recovery_note(const char* file);
