// The key loop of the two drawing modes.
#pragma once

void drawing_mode_loop();
