// Unsaved work is never lost when the terminal goes away or the program is
// told to end: the screen is written to a recovery file first.
#pragma once
#include <cstddef>

// When the screen has unsaved changes, writes it as a screen text file, in
// the encoding its file came in, under a name that did not exist before:
// beside the last file loaded or saved successfully (its name + ".save"),
// else "framewry.save" in the first directory that takes it: the current
// one, $HOME, then $TMPDIR (or /tmp when that is not set); ".1", ".2" ... are
// added while a name is taken. Returns 0 when written (its name in `out`),
// 1 when there was nothing to save, -1 when no file could be written.
int recovery_write(char* out, size_t out_size);

// recovery_write, keeping its outcome for recovery_report; prints nothing, so
// it may run while the terminal still shows the picture.
void recovery_save();
// One line on stderr that says where recovery_save put the screen (nothing
// when there was nothing to save). Call it after the terminal has been
// given back, so the line stays readable.
void recovery_report();
