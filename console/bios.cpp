// The video BIOS services on the emulated console. Setting the cursor shape
// sets the CRT controller's cursor registers (0Ah start, 0Bh end) with it,
// as the BIOS does.
#include "console/console.h"
#include "console/console_state.h"

void set_cursor_shape(uint16_t shape) {
  console.cursor_shape = shape;
  console.crtc_regs[0x0A] = static_cast<uint8_t>(shape >> 8);
  console.crtc_regs[0x0B] = static_cast<uint8_t>(shape & 0xFF);
}

// Setting a mode clears the screen, homes the cursor and gives the normal cursor.
void display_set_mode(int mode) {
  const int adapter = console.adapter_mode;
  console_reset();
  console.adapter_mode = adapter;
  console.video_mode = adapter == 7 ? 7 : mode;
}

int display_get_mode() { return console.video_mode; }
