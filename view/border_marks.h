// The extension marks in the frame's top border, beside the insert mark: from
// console column 3 the arrows-draw mark, the erase mark, then a short note,
// each right after the one before; and a readout whose last cell is the one
// before the right corner. So " Draw " and " Erase " each stand at column 3
// alone, and with both on " Draw  Erase " says that the arrows erase. The
// edit layer fills the record; the view draws it with the frame, and again
// when it changed, rewriting only the border cells the marks took or take. A
// mark never covers " Ins ", and one that does not fit whole is left out: the
// draw mark first, then the erase mark, the note, the readout, each only
// where the ones before it leave room.
#pragma once

#include "screen/grid.h"

// A note may take the whole room of the widest top border (a 78-column
// screen's, from column 3 to the cell before the right corner).
constexpr int BORDER_NOTE_MAX = 77;
constexpr int BORDER_READOUT_MAX = 24;

struct BorderMarks {
  bool draw = false;                          // " Draw ": the plain arrows draw (Alt-I)
  bool erase = false;                         // " Erase ": erase mode is on
  bool readout_on = false;                    // Alt-N: the position readout shows (off at start)
  char note[BORDER_NOTE_MAX + 1] = {};        // a short answer to the last key, " Copied 3x2 "
  char readout[BORDER_READOUT_MAX + 1] = {};  // the readout's text, border_readout_update
};

inline BorderMarks border_marks;

// Sets the note, cut to BORDER_NOTE_MAX characters; "" takes it away. The
// screen shows it at the next border_marks_refresh or redraw of the view.
void border_note(const char* text);
// The note `lead` followed by a size and a blank: " Copied " 3, 2 gives " Copied 3x2 ".
void border_note_size(const char* lead, int width, int height);
// The note `lead`, a number, then `tail`: " ", 2, " not followed " gives " 2 not followed ".
void border_note_count(const char* lead, int n, const char* tail);

// Puts " col,row " of the cursor on cell (col, row), counted from 1, in the
// readout, and the size " WxH " of `block` before it (null: no block
// marked or carried) where both fit beside the other marks; clears it while
// the readout is off. The border shows it at its next refresh.
void border_readout_update(int col, int row, const BlockRect* block);

// Whether `note` would show whole as the note beside the record's other
// marks at the screen's width and insert mode now.
bool border_note_fits(const char* note);

// Shows the record's marks if they differ from what the border shows, through
// the full-screen window (view_paint calls it after each key).
void border_marks_refresh();

// For the view: draws the marks on a top border just drawn plain, with the
// full-screen window active, and remembers them as shown.
void border_marks_draw();

// Takes every mark away from the record and forgets what was shown, for a
// fresh start (the tests' fixtures).
void border_marks_reset();
