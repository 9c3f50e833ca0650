// Start-up, the main loop over the modes and the farewell, on whatever
// backend is installed.
#pragma once

// Start-up: COMSPEC, video settings, the blank screen, and the file named by
// argv[1] if there is one (argc counts argv[0] as usual).
void editor_startup(int argc, const char* const* argv);

// Runs the mode loops, each on a freshly drawn view, until `quit` is set.
void editor_mode_loops();
// Runs the modes until the user confirms F10, then shows the farewell banner.
void editor_main_loop();

// Both of the above.
void editor_main(int argc, const char* const* argv);
