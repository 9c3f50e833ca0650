// Mode 2: the arrow keys change the screen's size.
#pragma once

void resize_mode_loop();
