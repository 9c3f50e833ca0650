// Undo and redo: a history of the changes made to the designed screen, kept
// in fixed buffers (no allocation while editing).
//
// How it records. The history keeps a copy of the row store as it was last
// recorded (the baseline). At every history call it compares the row store
// with it and records every cell that differs, with its old byte, in the
// open step; so an edit needs no bookkeeping of its own: whatever writes the
// row store is recorded at the next call. A change made while no step is
// open is recorded as a step of its own, never lost.
//
// Its one caller is the mode loops' key step (edit/modes/key_step.h), for
// each key as the key's row in a key table says:
//     history_begin(Gesture::typing);  // before the change
//     ... the key's handler writes the row store ...
//     history_end();                   // after a one-off step, recorded
//                                      // when the program next waits
// and history_break() for a key that is no part of a gesture (a cursor move),
// so that the next begin starts a new step. The keys of a run (typing, a
// stroke, resize keys, a paste, a carried block's keys) need nothing after
// their change: every history call records what is pending first, so the
// run's step takes in its changes once, when it ends. A mouse drag begins its
// step at the press and ends it at the release, a carried block at its lift
// and its drop.
//
// Limits: at most HISTORY_STEPS steps and HISTORY_CELLS changed cells (the
// cell records fill 256 KiB); the oldest steps are dropped to make room. One
// step holds at most half the cell records: a longer run is split in two.
#pragma once
#include <cstdint>

constexpr int HISTORY_STEPS = 1024;
constexpr int HISTORY_CELL_BYTES = 256 * 1024;
constexpr int HISTORY_CELLS = HISTORY_CELL_BYTES / 3;  // a record is row, column and one byte

// What a change belongs to. A run of begins with the same merging gesture is
// one step; each begin of `single` or `whole` starts a step of its own.
enum class Gesture : uint8_t {
  typing,  // typed characters and the Alt-digit blocks, one run
  stroke,  // Alt-arrow strokes, one line with its corners
  resize,  // the arrow keys of mode 2, one run
  paste,   // the keys of one bracketed paste (break at its paste_start key)
  drag,    // one mouse drag, press to release
  carry,   // a block carried (Alt-M, Alt-S), from its lift to its drop or its return
  single,  // any other change: Del, Backspace, the line split, an eraser, a block operation
  whole,   // the screen replaced: a load, the screen back from the external editor
};

// Before a change: continues the open step when it is of the same merging
// gesture, else closes it and opens a new one whose cursor is the cursor now.
void history_begin(Gesture gesture);
// Records the cells changed since the last record into the open step (a
// step of its own when none is open) and closes it; the next begin starts a
// new one. A step that changes no cell nor the size never enters the
// history, and leaves the redo steps alone; the cursor step is restored with
// a step that changed it (a load), but setting it (F6) is no step.
void history_break();
// Ends the open step, as history_break does, but leaves the recording of it
// to history_settle or the next history call: a key's answer goes to the
// terminal first and the comparison of the row store waits (the cursor and
// size recorded are those of now). Whatever changes the row store between
// must make a history call first, as every key does.
void history_end();
// Records a step whose end is due; the program calls it when it waits for
// a key.
void history_settle();

// Takes back the last step, or does again the last step taken back: the row
// store, size and cursor step as they were, the cursor where the change was
// made, and `modified` set from the save point; the view shows it after the
// key. False, and nothing done, when there is no such step.
bool history_undo();
bool history_redo();

// The screen as it is now is the one last saved or loaded.
void history_mark_saved();
// Whether the screen is the one last saved or loaded, by the history's reckoning.
bool history_at_saved();
// Forgets every step and takes the screen as it is now as the starting point,
// which is also the save point.
void history_reset();

// For the tests: the number of the next step to be done (it grows by one
// with each step recorded or redone and shrinks by one with each undo), and
// that of the oldest step still held.
uint64_t history_position();
uint64_t history_oldest();
