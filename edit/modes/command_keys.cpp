// The key reader of the two mode loops. It answers only a key pressed after
// it starts waiting, carries out the command keys that work the same in every
// mode, and hands every other key back for the mode loop to interpret.
#include "edit/modes/command_keys.h"

#include <optional>

#include "console/console.h"
#include "console/key_queue.h"
#include "console/open_request.h"
#include "edit/modes/key_step.h"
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

void size_mode() { switch_mode(MODE_SIZE); }
void single_mode() { switch_mode(MODE_SINGLE); }
void double_mode() { switch_mode(MODE_DOUBLE); }

void save() {
  if (save_command()) history_mark_saved();
}

// A load over unsaved work can be taken back; mode 3 follows a load screen
// whether a screen was loaded or not.
void load() {
  if (load_command()) history_mark_saved();
  switch_mode(MODE_SINGLE);
}

// A file the browser page asks to open, loaded as F8 loads a typed name.
void open_file() {
  if (load_command(open_request_name())) history_mark_saved();
  switch_mode(MODE_SINGLE);
}

void quit() {
  const int16_t end = static_cast<int16_t>(confirm_quit());
  editor.leave_mode = end;
  editor.quit = end;
}

void toggle_insert() {
  editor.insert_on ^= 1;
  draw_editor_view();  // shows or removes the insert mark
}

// A command key and what it does; the screen back from the external editor
// and a load are one undo step each, taken back as a whole.
struct CommandKey {
  KeyCode key;
  std::optional<Gesture> gesture;
  void (*act)();
};
// clang-format off
constexpr CommandKey COMMANDS[] = {
  {KC_F1,    NO_STEP,         show_help},
  {KC_F2,    NO_STEP,         size_mode},
  {KC_F3,    NO_STEP,         single_mode},
  {KC_F4,    NO_STEP,         double_mode},
  {KC_F5,    Gesture::whole,  external_editor_command},
  {KC_F6,    NO_STEP,         step_screen},
  {KC_F7,    NO_STEP,         save},
  {KC_F8,    Gesture::whole,  load},
  {KC_OPEN_FILE, Gesture::whole, open_file},
  {KC_F9,    NO_STEP,         show_ascii_chart},
  {KC_F10,   NO_STEP,         quit},
  {KC_ALT_H, NO_STEP,         show_extension_help},
  {KC_INS,   NO_STEP,         toggle_insert},
};
// clang-format on

}  // namespace

KeyCode read_command_key() {
  // Keys typed while the previous one was being handled are dropped, so a
  // held-down key never runs ahead of the picture. Mouse reports are kept:
  // they are a path, not a repeat.
  key_queue_drop_type_ahead();

  // A file the page asks to open comes in as a key while this waits.
  open_request_window(true);
  const KeyCode key = key_read();
  open_request_window(false);
  for (const CommandKey& command : COMMANDS) {
    if (command.key != key) continue;
    // A command without a step of its own leaves the step to the mode
    // loop, which ends the running one after every command key.
    if (command.gesture) key_step_open(command.gesture);
    command.act();
    if (command.gesture) key_step_close(command.gesture);
    return 0;
  }
  return key;
}
