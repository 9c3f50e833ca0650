// The video BIOS services and port output, on the emulated console.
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

// The CRT controller: an index port and a data port one above it, at 3D4h
// (colour) or 3B4h (monochrome). Writing the cursor registers changes the
// cursor shape the same way the BIOS call does.
void port_out(uint16_t port, uint8_t value) {
  if (port == 0x3D4 || port == 0x3B4) {
    console.crtc_index = value & 0x1F;
  } else if (port == 0x3D5 || port == 0x3B5) {
    console.crtc_regs[console.crtc_index] = value;
    if (console.crtc_index == 0x0A)
      console.cursor_shape = static_cast<uint16_t>((console.cursor_shape & 0x00FF) | (value << 8));
    else if (console.crtc_index == 0x0B)
      console.cursor_shape = static_cast<uint16_t>((console.cursor_shape & 0xFF00) | value);
  }
}
