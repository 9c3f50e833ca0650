// F7 and F8: save the screen under a typed name, load one.
#pragma once

bool save_dialog();   // true when written, false on Escape at the name
void save_command();  // F7
void load_command();  // F8
