// Start-up, the main loop over the editing modes, and the farewell. Each mode
// loop returns when a command key sets leave_mode; the loop then redraws and
// starts the loop of the mode now in effect, until a confirmed F10.
#include "app/main_loop.h"

#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "edit/history/history.h"
#include "edit/modes/drawing_mode.h"
#include "edit/modes/resize_mode.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "screen/screen_file.h"
#include "screens/external_editor.h"
#include "screens/quit_farewell.h"
#include "system/file_names.h"
#include "system/os_services.h"
#include "view/editor_view.h"

namespace {
constexpr int MONOCHROME_MODE = 7;

}  // namespace

// Prepares the editor: the command interpreter's path, the text mode and the
// video settings that suit the adapter, the blank screen, and the screen file
// named first on the command line, which starts the editor in mode 3.
void editor_startup(int argc, const char* const* argv) {
  comspec_from_environment();

  display_set_mode(3);
  // The console's cells are the one video memory whatever the adapter; the
  // CRT controller's port is noted as the adapter gives it.
  editor.crtc_port = display_get_mode() == MONOCHROME_MODE ? 0x3B4 : 0x3D4;

  screen_reset();

  if (argc > 1 && argv[1] != nullptr) {
    // The file is loaded by its own bytes. F7 and F8 offer its name as code
    // page 437 text; a name too long for that buffer, or (in a UTF-8 locale)
    // one with a character code page 437 lacks, is offered as an empty name
    // instead of one that would save somewhere else.
    name_from_system(argv[1], editor.file_name);
    if (load_screen_file(argv[1], &editor.file_encoding) == FILE_OK) {
      editor.mode = MODE_SINGLE;
      copy_fitting(argv[1], editor.last_path, sizeof editor.last_path);
    } else if (!os_name_exists(argv[1])) {
      // A design started under a name no file has yet is that file's
      // design: its recovery file goes beside the name, where the next
      // start with the same name finds it.
      copy_fitting(argv[1], editor.last_path, sizeof editor.last_path);
    }
  }
  // The screen the user starts with is where undo stops, and the save point.
  history_reset();
}

void editor_mode_loops() {
  while (editor.quit == 0) {
    editor.leave_mode = 0;
    screen.cell_count = static_cast<int16_t>(screen.width * screen.height);
    draw_editor_view();
    if (editor.mode == MODE_SIZE)
      resize_mode_loop();
    else if (editor.mode == MODE_SINGLE || editor.mode == MODE_DOUBLE)
      drawing_mode_loop();
  }
}

// Runs the mode loops until the user has confirmed F10; then leaves the
// farewell banner on the console.
void editor_main_loop() {
  editor_mode_loops();
  farewell_screen();
}

// The whole interactive run, from start-up to the farewell banner.
void editor_main(int argc, const char* const* argv) {
  editor_startup(argc, argv);
  editor_main_loop();
}
