// Start-up, the main loop over the editing modes, and the farewell. Each mode
// loop returns when a command key sets leave_mode; the loop then redraws and
// starts the loop of the mode now in effect, until a confirmed F10.
#include "app/main_loop.h"

#include <cstdlib>
#include <cstring>

#include "app/editor_state.h"
#include "console/console.h"
#include "console/console_state.h"
#include "edit/drawing_mode.h"
#include "edit/history.h"
#include "edit/resize_mode.h"
#include "screen/screen.h"
#include "screen/screen_file.h"
#include "terminal/os_services.h"
#include "screens/quit_farewell.h"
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
  if (display_get_mode() == MONOCHROME_MODE) {
    editor.video_seg = 0xB000;
    editor.crtc_port = 0x3B4;
  } else {
    editor.video_seg = 0xB800;
    editor.crtc_port = 0x3D4;
  }
  console.direct_video = true;

  screen_reset();

  if (argc > 1 && argv[1] != nullptr) {
    // A name too long to offer again at F7 and F8 is still loaded by its full
    // name; those screens then start from an empty name instead of a cut-off
    // one that would save somewhere else.
    copy_fitting(argv[1], editor.file_name, NAME_BUFFER);
    if (load_screen_file(argv[1]) == FILE_OK) editor.mode = MODE_SINGLE;
  }
  // The screen the user starts with is where undo stops, and the save point.
  history_reset();
}

// Runs the mode loops, each on a freshly drawn view, until the user has
// confirmed F10; then leaves the farewell banner on the console.
void editor_main_loop() {
  while (editor.quit == 0) {
    editor.leave_mode = 0;
    screen.cell_count = static_cast<int16_t>(screen.width * screen.height);
    draw_editor_view();
    if (editor.mode == MODE_SIZE)
      resize_mode_loop();
    else if (editor.mode == MODE_SINGLE || editor.mode == MODE_DOUBLE)
      drawing_mode_loop();
  }
  farewell_screen();
}

// The whole interactive run, from start-up to the farewell banner.
void editor_main(int argc, const char* const* argv) {
  editor_startup(argc, argv);
  editor_main_loop();
}
