// What every dialog shares: its set-up, its one way to wait for a key, and
// its "press any key" wait.
#pragma once
#include <cstdint>

// Whole-screen window, cleared, cursor shape 0B0Ch.
void dialog_setup();
// Shows the screen as drawn so far and waits for the next key: how every
// command screen reads its keys.
uint16_t screen_key();
// Reads one key, an extended key whole. A paste
// is dropped whole and the wait goes on.
void wait_any_key();
// Reads keys until Y or N (either case) and returns 'Y' or 'N'; nothing is
// echoed. A paste is dropped whole, never an answer.
int read_yes_no();
