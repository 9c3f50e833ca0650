// How the three files of the terminal backend reach each other: the output
// (terminal_output.cpp: the picture), the input (terminal_input.cpp: keys,
// signals) and the session (terminal_backend.cpp: taking the terminal over
// and giving it back). Only these files include it.
#pragma once

// Output.
void output_set_utf8(bool utf8);
bool output_utf8();
// Brings the terminal up to the console: changed cells, cursor, one refresh.
void output_present();
// Forgets what the terminal shows; the next present sends everything.
void output_invalidate();
// Takes the terminal's new size (after SIGWINCH, a stop or a hand-off) and
// invalidates the picture.
void output_update_size();

// Input.
// Moves typed bytes into the key queue; with wait, sleeps until a key is queued.
void input_fill_keys(bool wait);
// Forgets bytes read and not yet decoded, and any paste in progress.
void input_reset();
// Teaches the key decoder the sequences of the terminal's terminfo entry.
void input_learn_terminal_keys();

// Session.
// Writes control bytes curses does not know about, after curses has flushed.
void session_send(const char* s);
// After a stop and continue from outside: the terminal's modes back as the
// program set them. False when the terminal is not the program's just now.
bool session_restore_after_stop();
// The string capability `name` of the terminal's terminfo entry, or nullptr.
const char* terminal_capability(const char* name);
// Stopped from outside: the terminal given back as it was, the stop, then the
// terminal taken over again and repainted.
void session_stop();
