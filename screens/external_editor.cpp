// F5: the screen goes to a temporary screen text file, the command
// interpreter runs the editor command the user typed on it, and the edited
// file comes back as the screen. One temporary name in the current directory
// serves the whole run; the file itself exists only during a hand-off.
#include "screens/external_editor.h"

#include <cstdlib>
#include <cstring>

#include "console/backend.h"
#include "console/console.h"
#include "records/editor_state.h"
#include "screen/screen_file.h"
#include "screen/utf8_transcode.h"
#include "screens/dialog.h"
#include "screens/line_input.h"
#include "system/file_names.h"
#include "system/locale.h"
#include "system/os_services.h"
#include "view/editor_view.h"

namespace {
// The name part of the temporary file; the system replaces the X's.
constexpr const char* TEMP_PATTERN = "FWXXXXXX";

// The editor command (its 79 characters at most 3 bytes each in UTF-8), a
// blank and the quoted path, each ' of the path written as '\'' :
// 237 + 1 + 2 + 4 x 127 + 1 bytes at most.
constexpr size_t COMMAND_BUFFER = NAME_PATH_BUFFER + 2 + 4 * PATH_BUFFER;

// Prints a failure text and the "press any key" line and waits for a key.
void report(const char* message) {
  tty_print("%s", message);
  tty_print("\nPress any key to continue ... ");
  wait_any_key();
}

// Cuts temp_dir back to its directory part, ending in '/'.
void keep_directory_only() {
  char* slash = std::strrchr(editor.temp_dir, '/');
  if (slash)
    slash[1] = '\0';
  else
    editor.temp_dir[0] = '\0';
}

// Creates the run's temporary file in the directory of temp_dir and puts its
// full path into temp_name. An editor may add its own extension to a name
// that has none, so a path without any dot gets a final dot; the dot is part
// of the name from the moment the file is created, so no second file
// appears. On failure nothing is left on disk and temp_dir is as before.
bool obtain_temp_name() {
  static char cwd[PATH_BUFFER];
  keep_directory_only();
  // A directory whose path does not fit temp_name could not be named to the
  // editor, so it counts as one where no file can be made.
  if (!os_current_dir(cwd, sizeof cwd)) return false;
  const bool add_dot = std::strchr(cwd, '.') == nullptr;
  const size_t dir_len = std::strlen(editor.temp_dir);
  if (dir_len + std::strlen(TEMP_PATTERN) + 2 > sizeof editor.temp_dir) return false;
  std::strcat(editor.temp_dir, TEMP_PATTERN);
  if (add_dot) std::strcat(editor.temp_dir, ".");
  if (!os_create_unique(editor.temp_dir, add_dot ? 1 : 0)) {
    keep_directory_only();
    return false;
  }
  if (!os_full_path(editor.temp_dir, editor.temp_name, sizeof editor.temp_name)) {
    os_delete_file(editor.temp_dir);
    keep_directory_only();
    return false;
  }
  editor.temp_pending = 0;
  return true;
}

// Whether the editor command is empty or blanks only.
bool command_is_blank(const char* command) {
  for (; *command; ++command)
    if (*command != ' ' && *command != '\t') return false;
  return true;
}

// The interpreter's one command line: the editor command as typed, a blank
// and the temporary file's path quoted so the shell passes it on as one
// argument, whatever blanks, quotes or shell characters it holds. A blank
// command stays blank: the shell would otherwise try to run the file itself.
// In a UTF-8 locale the command goes to the shell as UTF-8, like the file.
const char* build_command() {
  static char command[COMMAND_BUFFER];
  name_to_system(editor.editor_cmd, command);
  size_t n = std::strlen(command);
  if (!command_is_blank(editor.editor_cmd)) {
    command[n++] = ' ';
    command[n++] = '\'';
    for (const char* p = editor.temp_name; *p; ++p) {
      if (*p == '\'') {
        std::memcpy(command + n, "'\\''", 4);
        n += 4;
      } else {
        command[n++] = *p;
      }
    }
    command[n++] = '\'';
  }
  command[n] = '\0';
  return command;
}

// Everything after the editor command was entered: write, run, read back.
void hand_off() {
  // The name was ours at the last hand-off; if another file has taken it
  // since, that file is not ours to overwrite and delete, so a new name is made.
  if (!editor.temp_pending && !os_claim_file(editor.temp_name)) editor.temp_pending = 1;
  if (editor.temp_pending && !obtain_temp_name()) {
    report("\nTemporary file creating error !\n");
    return;
  }

  // An editor in a UTF-8 terminal gets the glyphs, not code page 437 bytes.
  const bool utf8 = locale_is_utf8();
  int written = write_screen_file(editor.temp_name);
  if (written == FILE_OK && utf8 && cp437_file_to_utf8(editor.temp_name) != FILE_OK) written = FILE_IO_ERROR;
  if (written == FILE_OPEN_ERROR) {
    report("\nTemporary file writing error !\n");
    return;
  }
  if (written != FILE_OK) {
    tty_print("\nTemporary file writing error !\n");
    os_delete_file(editor.temp_name);
    report("");
    return;
  }

  // Where no program can run (the browser page), the page's own text area
  // edits the file.
  const char* command = os_runs_programs() ? build_command() : nullptr;
  backend_current()->suspend();
  const int ran = command ? os_run_interpreter(interpreter_path(), command) : os_edit_in_page(editor.temp_name);
  backend_current()->resume();
  if (ran == -1) {
    con_clear();
    os_delete_file(editor.temp_name);
    report("Error running COMMAND.COM !\n");
    return;
  }

  // A file the editor removed or left unreadable does not open: the screen
  // stays as it was, as when the loader cannot open it.
  int loaded = FILE_OK;
  if (utf8) loaded = utf8_file_to_cp437(editor.temp_name) == FILE_OK ? FILE_OK : FILE_OPEN_ERROR;
  // Converted back already, the file is read byte for byte; in any other
  // locale the reader tells a UTF-8 file from a code page 437 one itself.
  if (loaded == FILE_OK) loaded = load_screen_file(editor.temp_name, nullptr, utf8 ? ReadAs::cp437 : ReadAs::detect);
  os_delete_file(editor.temp_name);
  if (loaded != FILE_OK) {
    con_clear();
    report("Error loading temporary file !\n");
    return;
  }
  editor.modified = 1;
}
}  // namespace

void comspec_from_environment() {
  const char* value = std::getenv("COMSPEC");
  editor.comspec_set = 0;
  editor.comspec_path[0] = '\0';
  if (value && copy_fitting(value, editor.comspec_path, sizeof editor.comspec_path)) editor.comspec_set = 1;
}

const char* interpreter_path() { return editor.comspec_set ? editor.comspec_path : DEFAULT_INTERPRETER; }

void external_editor_command() {
  dialog_setup();
  tty_print("Calling an external editor. Press Esc to cancel.\n\n");
  // The page's text area is the one editor there: no name to ask for.
  if (!os_runs_programs()) {
    hand_off();
  } else {
    tty_print("Enter the editor name :\n");
    if (line_input(editor.editor_cmd)) hand_off();
  }
  draw_editor_view();
}
