/*
 * Reports 0, the already-handled command key code, without reading any input.
 */
#include "app/key_reader.h"

KeyCode read_command_key() { return 0; }
