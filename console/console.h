// The text console the editor talks to: an emulated 80 x 25 code page 437
// screen with one hardware cursor, a console window for positioned output,
// teletype output, the keyboard and the video BIOS. Coordinates are 1-based
// (column, row); con_window takes screen coordinates, the others are relative
// to the active window.
#pragma once
#include <cstdint>

// Window output.
void con_window(int left, int top, int right, int bottom);  // ignored when the corners are not a valid window
void con_clear();                                           // window blanked, cursor at its top-left
void con_goto(int col, int row);                            // a position outside the window leaves the cursor
int con_where_row();                                        // cursor row relative to the window
void con_print(const char* format, ...);                    // %d %s %c %%; each character as con_putch
void con_putch(int ch);  // BEL sounds, BS left, LF down, CR to the left column; wraps and scrolls the window
void con_putch_repeat(int ch, int n);     // as n calls of con_putch(ch)
void con_write(const char* text, int n);  // as con_putch for each of the n bytes

// Teletype output: ignores the window, wraps at column 80, scrolls the whole screen.
void tty_print(const char* format, ...);  // %d %s %c %%; "\n" starts the next line
void tty_putc(int ch);

// Keyboard: the next key, waiting for it: an ordinary key's character code,
// or an extended key's scan code times 256, whole.
uint16_t key_read();
// The picture as the console holds it now goes to the glass: what a mode
// loop or a command screen calls before it waits for a key.
void console_present();

// Video BIOS.
void set_cursor_shape(uint16_t shape);  // 0607h normal, 0B0Ch command screens, 2000h hidden; the CRT registers too
void display_set_mode(int mode);
int display_get_mode();  // 7 means monochrome

constexpr uint16_t CURSOR_NORMAL = 0x0607;
constexpr uint16_t CURSOR_DIALOG = 0x0B0C;
constexpr uint16_t CURSOR_HIDDEN = 0x2000;
