// The undo step of each key, kept by the mode loops alone: before a key's
// handler the step its row names is opened (a run of typing, strokes, resize
// keys, a paste or a carried block's keys goes on in the step already open),
// and after it a one-off step is closed, or a run's step by the key that ends
// the run; a key whose row names no step ends the running one. A mouse drag
// is one step from its press to its release, a carried block one from the
// Alt-M or Alt-S that lifts it to the Enter that puts it down, so that undone
// the cursor goes back where the lift was. No tool opens or closes a
// step itself: whatever a handler writes to the row store is taken into the
// open step (edit/history/history.h).
#pragma once
#include <optional>

#include "edit/history/history.h"

// The gesture of a key that changes no cell: it ends the running step.
inline constexpr std::optional<Gesture> NO_STEP = std::nullopt;

// Before the key's handler: the step of `gesture` opened (a run's step going
// on), or with none the running step ended.
inline void key_step_open(std::optional<Gesture> gesture) {
  if (gesture)
    history_begin(*gesture);
  else
    history_break();
}

// After it: a step of `single` or `whole` closed, and a run's step when the
// key ends the run (`ends_run`: the drop of a carried block), to be recorded
// when the program next waits; any other run's step stays open for the next
// key of its run, which takes in the changes once, when the run ends (every
// history call records what is pending first), so that a key is not made to
// compare the whole row store to find the one cell it changed.
inline void key_step_close(std::optional<Gesture> gesture, bool ends_run = false) {
  if (gesture == Gesture::single || gesture == Gesture::whole || (gesture && ends_run)) history_end();
}

// What a mouse report is to the undo history.
enum class DragStep : uint8_t {
  none,    // nothing: a report that changed nothing and ends nothing (a click beside the design)
  breaks,  // it ends the running step (a click that marks a block, a double click)
  begins,  // the press of a drag that draws: its step starts here, a step of its own
  ends,    // the release of a drag that draws: its step closes with the line's end
};
// After the report's handler: the step as `step` says. The reports between a
// drag's press and its release draw into the drag's open step.
inline void key_step_mouse(DragStep step) {
  switch (step) {
    case DragStep::none: break;
    case DragStep::breaks: history_break(); break;
    case DragStep::begins:
      // A drag after a drag whose release never came starts a step of its own.
      history_break();
      history_begin(Gesture::drag);
      break;
    case DragStep::ends: history_end(); break;
  }
}
