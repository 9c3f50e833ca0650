// The mode loops' one door to the undo history's steps.
#include "edit/modes/key_step.h"

void key_step_open(std::optional<Gesture> gesture) {
  if (gesture)
    history_begin(*gesture);
  else
    history_break();
}

void key_step_close(std::optional<Gesture> gesture) {
  // A run's keys leave their change to be taken into the run's step when the
  // run ends: every history call commits what is pending first, so nothing
  // is lost, and a key is not made to compare the whole row store to find
  // the one cell it changed.
  if (gesture == Gesture::single || gesture == Gesture::whole) history_end();
}

void key_step_mouse(DragStep step) {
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
