// The operating-system services the command screens and the command line
// need: uniquely named and claimed files,
// whether a name exists, the home directory, full paths, running the interpreter and waiting for
// it, and deleting a file.
// Results are small integers or true/false; nothing is printed.
#pragma once
#include <cstddef>

// Creates a new empty file from `templ`, a path whose last six characters
// before the final `suffix_len` characters are "XXXXXX"; they are replaced in
// place by the chosen name. Creation is atomic: a name that exists is never
// reused. The file is closed again. Returns true when a file was created.
bool os_create_unique(char* templ, int suffix_len);

// Creates the file `name` only if no file of that name exists, and closes it.
// Returns false when the name is taken (then *exists, if given, is true) or
// the file cannot be created.
bool os_claim_file(const char* name, bool* exists = nullptr);

// True when something, even a dangling link or a directory, has the name, so
// that nothing is written over without asking.
bool os_name_exists(const char* name);

// Copies `src` into `out` of `size` bytes when it fits whole; otherwise `out`
// is left empty and the answer is false, because a cut-off path would name a
// different file or program.
bool copy_fitting(const char* src, char* out, size_t size);

// The user's home directory: $HOME, or where HOME is unset or empty the
// home of the user's entry in /etc/passwd; nullptr when neither names one.
const char* os_home_dir();

// The absolute path of the existing file `name` into `out`, which holds
// `size` bytes. Returns false when the name cannot be resolved or the path
// does not fit.
bool os_full_path(const char* name, char* out, size_t size);

// The current directory's absolute path into `out`; false when it is unknown
// (for example deleted) or does not fit `size` bytes.
bool os_current_dir(char* out, size_t size);

// Runs `interpreter` (taken literally, no PATH search) with the arguments
// "-c" and `command`, in the program's environment with default signal
// handling, and waits for it. Interrupt and quit keys reach only the
// interpreter meanwhile. Returns its exit code (128 + the signal when a signal
// ended it), or -1 when it could not be started.
int os_run_interpreter(const char* interpreter, const char* command);

// Whether the system runs other programs (a POSIX system). In the browser
// page it does not: the external editor is the page's own text area.
bool os_runs_programs();

// The browser page's text area on the file `path`, which holds UTF-8 text:
// OK writes the text back into the file, Cancel leaves it as it was. Waits
// until the user has chosen; 0 then, -1 where there is no page.
int os_edit_in_page(const char* path);

// Deletes the file `name`; whether that worked is not reported.
void os_delete_file(const char* name);
