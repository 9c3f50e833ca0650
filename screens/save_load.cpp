// F7 and F8: the screen written to or read from a screen text file under a
// name the user types. A failure reports itself and asks for the name again;
// Escape at the name is the one way out.
#include "screens/save_load.h"

#include "console/console.h"
#include "records/editor_state.h"
#include "screen/screen_file.h"
#include "screens/dialog.h"
#include "screens/line_input.h"
#include "system/file_names.h"
#include "system/os_services.h"
#include "view/editor_view.h"

// Asks for the file name and writes the screen under it, with the overwrite
// question and a retry after every failure; false when the user gave up with
// Escape. Prints onto the page as it finds it and leaves `modified` alone.
// The design goes out in the encoding its file came in.
bool save_dialog() {
  static char path[FILE_PATH_BUFFER];
  tty_print("\n\nSAVING screen to a file. Press Esc to cancel.\n\n");
  for (;;) {
    tty_print("Enter the file name :\n");
    if (!line_input(editor.file_name)) return false;
    if (typed_name_to_path(editor.file_name, path, sizeof path) && os_name_exists(path)) {
      tty_print("\nThis file exists. Overwrite (Y/N) ? ");
      const int answer = read_yes_no();
      tty_print("%c\n\n", answer);
      if (answer == 'N') continue;
    }
    switch (write_screen_file(path, editor.file_encoding)) {
      case FILE_OK: copy_fitting(path, editor.last_path, sizeof editor.last_path); return true;
      case FILE_OPEN_ERROR: tty_print("\nFile opening error - try again.\n"); break;
      default: tty_print("\nFile writing error ! Try again.\n"); break;
    }
  }
}

// F7: saves the screen and, when it was written, says so and counts the
// screen as unchanged; the editing view comes back in every case.
bool save_command() {
  dialog_setup();
  const bool saved = save_dialog();
  if (saved) {
    tty_print("\nScreen saved.");
    tty_print("\n\nPress any key to continue ... ");
    editor.modified = 0;
    wait_any_key();
  }
  draw_editor_view();
  return saved;
}

// F8: replaces the screen with a file's contents under a name the user types;
// the key reader switches to mode 3 afterwards whatever happened here. A
// file `named` (in the system's encoding) from outside takes the place of
// the first name typed, as if typed and confirmed.
bool load_command(const char* named) {
  static char path[FILE_PATH_BUFFER];
  dialog_setup();
  tty_print("LOADING screen from a text file. Press Esc to cancel.\n\n");
  for (;;) {
    tty_print("Enter the file name :\n");
    if (named != nullptr) {
      name_from_system(named, editor.file_name);
      tty_print("%s\n", editor.file_name);
      named = nullptr;
    } else if (!line_input(editor.file_name)) {
      draw_editor_view();
      return false;
    }
    typed_name_to_path(editor.file_name, path, sizeof path);
    int16_t came_as = editor.file_encoding;
    const int result = load_screen_file(path, &came_as);
    editor.file_encoding = came_as;
    if (result == FILE_OK) {
      copy_fitting(path, editor.last_path, sizeof editor.last_path);
      break;
    }
    if (result == FILE_OPEN_ERROR)
      tty_print("\nFile opening error - try again.\n");
    else
      tty_print("\nFile reading error ! Try again.\n");  // the screen is the blank default now
  }
  editor.modified = 0;
  tty_print("\nScreen loaded.");
  tty_print("\n\nPress any key to continue ... ");
  wait_any_key();
  draw_editor_view();
  return true;
}
