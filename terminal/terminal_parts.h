// How the three files of the terminal backend reach each other: the output
// (terminal_output.cpp: the picture), the input (terminal_input.cpp: keys,
// signals) and the session (terminal_backend.cpp: taking the terminal over
// and giving it back). Only these files include it.
#pragma once
#include <cstddef>

// Output.
void output_set_utf8(bool utf8);
bool output_utf8();
// Without UTF-8 output: ASCII stand-ins for the lines too, instead of the
// terminal's line-drawing set.
void output_set_ascii_only(bool on);
// The terminal's line-drawing set as its acsc capability lists it (pairs of
// the VT100 name and the terminal's byte), or nullptr for none.
void output_set_line_set(const char* acsc);
// The terminal's height, as the last output_update_size found it.
int output_rows();
// Brings the terminal up to the console: changed cells, cursor, one write.
void output_present();
// Forgets what the terminal shows; the next present sends everything.
void output_invalidate();
// Whether the terminal is too small for the picture (the size message shows).
bool output_too_small();
// The console row the terminal leaves out at the last present, or ROW_FOLD_NONE.
int output_fold();
// The bytes that put back what the width probe wrote over: the glyph the
// picture has in row 2, column 1, and the cursor where the picture has it.
// False when the terminal shows no picture (too small).
bool output_probe_repair(char* out, size_t size);
// Takes the terminal's new size (after SIGWINCH, a stop or a hand-off) and
// invalidates the picture.
void output_update_size();

// Input.
// Moves typed bytes into the key queue; with wait, sleeps until a key is queued.
void input_fill_keys(bool wait);
// Forgets bytes read and not yet decoded, and any paste in progress.
void input_reset();
// The program waits with the picture presented: `small` the size message
// shows, `dialog` the console is on a command screen.
void input_picture_shown(bool small, bool dialog);
// Whether an F10 let through the size message is running its questions.
bool input_quitting();
// The width probe went out: its answer comes among the keys, is taken
// wherever it stands between them and goes no further.
void input_expect_width_report();
// Teaches the key decoder the sequences of the terminal's terminfo entry.
void input_learn_terminal_keys();

// Session.
// Box glyphs are two cells wide here: the picture goes over to the
// line-drawing set and ASCII stand-ins.
void session_glyphs_wide();
// Called as each picture is about to leave: the first one takes the box
// glyph width probe with it, when it is wanted.
void session_picture_shown();
// Writes control bytes of the program's own (modes, a bell) at once, after
// any picture still waiting to be sent.
void session_send(const char* s);
// After a stop and continue from outside: the terminal's modes back as the
// program set them. False when the terminal is not the program's just now.
bool session_restore_after_stop();
// Whether the mouse is the program's (not --no-mouse): reports are acted on
// only then, whatever bytes come.
bool session_mouse_on();
// The string capability `name` of the terminal's terminfo entry, or nullptr.
const char* terminal_capability(const char* name);
// Stopped from outside: the terminal given back as it was, the stop, then the
// terminal taken over again and repainted.
void session_stop();
