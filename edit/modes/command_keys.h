// The one way the mode loops get keys: discards type-ahead, waits for one key,
// carries out F1 to F10, Ins and Alt-H (the extension page) itself (answering
// 0) and returns every other key as its KeyCode.
#pragma once
#include "console/key_codes.h"

KeyCode read_command_key();
