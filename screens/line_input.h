// One-line text entry at the end of an 80-byte buffer; true on Enter, false on Escape.
#pragma once

bool line_input(char* buffer);
