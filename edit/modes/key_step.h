// The undo step of each key, kept by the mode loops alone: before a key's
// handler the step its row names is opened (a run of typing, strokes, resize
// keys or a paste goes on in the step already open), and after it a one-off
// step is closed; a key whose row names no step ends the running one. A mouse
// drag is one step from its press to its release. No tool opens or closes a
// step itself: whatever a handler writes to the row store is taken into the
// open step (edit/history/history.h).
#pragma once
#include <optional>

#include "edit/history/history.h"

// Before the key's handler: the step of `gesture` opened (a run's step going
// on), or with none the running step ended.
void key_step_open(std::optional<Gesture> gesture);
// After it: a step of `single` or `whole` closed, to be recorded when the
// program next waits; a run's step stays open for the next key of its run.
void key_step_close(std::optional<Gesture> gesture);

// What a mouse report is to the undo history.
enum class DragStep : uint8_t {
  none,    // nothing: a report that changed nothing and ends nothing (a click beside the design)
  breaks,  // it ends the running step (a click that marks a block, a double click)
  begins,  // the press of a drag that draws: its step starts here, a step of its own
  ends,    // the release of a drag that draws: its step closes with the line's end
};
// After the report's handler: the step as `step` says. The reports between a
// drag's press and its release draw into the drag's open step.
void key_step_mouse(DragStep step);
