// Shared by the tests that drive the whole editing flow: the mode loops run
// as the main loop runs them, over a script of keys, until the script is done.
#pragma once
#include <initializer_list>
#include <string>

#include "app/main_loop.h"
#include "console/headless_backend.h"
#include "console/key_queue.h"
#include "edit/modes/drawing_mode.h"
#include "edit/modes/resize_mode.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/editor_view.h"

// A harmless key that ends a play: no mode gives 0FFh a meaning.
inline constexpr uint16_t END_KEY = 0xFF;

// Called once the script is done, while the program still waits in it: a test
// reads there what the last key left (a marked block's highlight, say).
// It is called once; a hook that sets itself again is called at the next wait
// too (a command screen's next page).
inline void (*play_done_hook)() = nullptr;

// The play ends in two waits: at the first the hook runs and END_KEY is
// sent, which ends a block marked as any other key does; at the second,
// once the loop has painted the picture END_KEY left, the loops are made to
// return with one more.
inline int play_ending = 0;

inline void end_when_script_is_done() {
  if (key_queue_has_deferred()) return;
  if (void (*hook)() = play_done_hook) {
    play_done_hook = nullptr;  // a hook that wants the next wait too sets itself again
    hook();
  }
  if (play_ending++ > 0) {
    editor.quit = 1;
    editor.leave_mode = 1;
  }
  key_queue_push_deferred(END_KEY);
}

// Runs the mode loops as the main loop does, over the keys queued so far,
// until the script is done; the console is left as the program painted it
// after the last key.
inline void play_queued() {
  play_ending = 0;
  headless_on_wait(end_when_script_is_done);
  editor.quit = 0;
  editor_mode_loops();
  headless_on_wait(nullptr);
  play_done_hook = nullptr;
  editor.quit = 0;
}

inline void play(std::initializer_list<uint16_t> keys) {
  headless_keys(keys);
  play_queued();
}

// Plays the keys and calls `hook` while the program waits after the last one.
inline void play_then(std::initializer_list<uint16_t> keys, void (*hook)()) {
  headless_keys(keys);
  play_done_hook = hook;
  play_queued();
}

inline void play_text(const std::string& text) {
  headless_text(text);
  play_queued();
}
