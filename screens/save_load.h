// F7 and F8: save the screen under a typed name, load one.
#pragma once

bool save_dialog();   // true when written, false on Escape at the name
bool save_command();  // F7: true when the screen was written
// F8: true when a screen was loaded; `named`: a file given from outside
// (the browser page) in place of the first name typed.
bool load_command(const char* named = nullptr);
