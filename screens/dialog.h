// What every dialog shares: its set-up and its "press any key" wait.
#pragma once

// Whole-screen window, cleared, cursor shape 0B0Ch.
void dialog_setup();
// Reads one key; an extended key's second byte is read and dropped. A paste
// is dropped whole and the wait goes on.
void wait_any_key();
// Reads keys until Y or N (either case) and returns 'Y' or 'N'; nothing is
// echoed. A paste is dropped whole, never an answer.
int read_yes_no();
