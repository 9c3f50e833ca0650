// Names between the program and the file system. Inside, a name is code page
// 437 text in an 80-byte buffer, as the user types it at F7, F8 and F5; the
// file system and the shell of a UTF-8 locale speak UTF-8. These two
// conversions are the one place where a name crosses that border, so the
// name a user sees, types and finds in the shell is one and the same.
#pragma once
#include <cstddef>

#include "records/editor_state.h"

// The file-system (or shell) form of the code page 437 text `name` into
// `out`, which holds NAME_PATH_BUFFER bytes: in a UTF-8 locale printable
// ASCII stays as it is and every other byte becomes the UTF-8 form of its
// glyph; in any other locale the bytes are copied as they are. A name longer
// than a name buffer holds is cut at 79 characters.
void name_to_system(const char* name, char* out);

// The file a name typed at F7 or F8 stands for, into `out` of `size` bytes
// (at least NAME_PATH_BUFFER): its file-system form, with a "~" that stands
// alone or before the first "/" made the home directory, as a shell does
// (os_home_dir; it stays "~" when no home directory is known). Any other "~"
// is a character of the name. False, with `out` empty, when the path does
// not fit.
bool typed_name_to_path(const char* name, char* out, size_t size);

// The code page 437 text for the file-system name `path` into `out`, which
// holds NAME_BUFFER bytes, the reverse of name_to_system. False, with `out`
// empty, when there is no such text: more than 79 characters, or in a UTF-8
// locale a byte that is no UTF-8, a control character, or a character that
// code page 437 lacks. The file is still reached by its own bytes then; only
// the dialogs cannot offer its name.
bool name_from_system(const char* path, char* out);
