// Unsaved work is never lost when the terminal goes away or the program is
// told to end: the screen is written to a recovery file first.
#pragma once
#include <cstddef>

// When the screen has unsaved changes, writes it as a screen text file under
// a name that did not exist before: file_name + ".save" when a name is known,
// "framewry.save" in the current directory otherwise, with ".1", ".2" ...
// added while the name is taken. Returns 0 when written (its name in `out`),
// 1 when there was nothing to save, -1 when no file could be written.
int recovery_write(char* out, size_t out_size);

// recovery_write, then one line on stderr that says where the screen went.
// Call it after the terminal has been restored, so the line stays readable.
void recovery_save_and_report();
