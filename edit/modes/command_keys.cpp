// The key reader of the two mode loops. It answers only a key pressed after
// it starts waiting, carries out the command keys that work the same in every
// mode, and hands every other key back for the mode loop to interpret.
#include "edit/modes/command_keys.h"

#include "console/console.h"
#include "console/key_queue.h"
#include "edit/history/history.h"
#include "records/editor_state.h"
#include "screens/extension_help.h"
#include "screens/external_editor.h"
#include "screens/help_chart.h"
#include "screens/quit_farewell.h"
#include "screens/save_load.h"
#include "screens/step_screen.h"
#include "view/editor_view.h"

namespace {
// Makes the running mode loop return so the main loop starts `mode` afresh.
void switch_mode(int16_t mode) {
  editor.leave_mode = 1;
  editor.mode = mode;
}
}  // namespace

KeyCode read_command_key() {
  // Keys typed while the previous one was being handled are dropped, so a
  // held-down key never runs ahead of the picture. A waiting extended key is
  // dropped whole. Mouse reports are kept: they are a path, not a repeat.
  key_queue_drop_type_ahead();

  const KeyCode key = key_read();

  switch (key) {
    case KC_F1: show_help(); break;
    case KC_F2: switch_mode(MODE_SIZE); break;
    case KC_F3: switch_mode(MODE_SINGLE); break;
    case KC_F4: switch_mode(MODE_DOUBLE); break;
    case KC_F5:
      // The screen back from the editor is one step, undone as a whole.
      history_begin(Gesture::whole);
      external_editor_command();
      history_end();
      break;
    case KC_F6: step_screen(); break;
    case KC_F7:
      if (save_command()) history_mark_saved();
      break;
    case KC_F8: {
      // A load is one step, so a load over unsaved work can be taken back.
      history_begin(Gesture::whole);
      const bool loaded = load_command();
      history_end();
      if (loaded) history_mark_saved();
      // Mode 3 follows a load screen whether a screen was loaded or not.
      switch_mode(MODE_SINGLE);
      break;
    }
    case KC_F9: show_ascii_chart(); break;
    case KC_F10: {
      const int16_t end = static_cast<int16_t>(confirm_quit());
      editor.leave_mode = end;
      editor.quit = end;
      break;
    }
    case KC_ALT_H: show_extension_help(); break;
    case KC_INS:
      editor.insert_on ^= 1;
      draw_editor_view();  // shows or removes the insert mark
      break;
    default: return key;
  }
  return 0;
}
