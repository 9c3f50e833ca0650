// The little printf both output paths share: %d, %s, %c and %%, nothing
// allocated. The produced characters go to `put` in runs: a stretch of the
// format, an argument's text, the digits of a number.
#pragma once
#include <cstdarg>

void format_to(void (*put)(const char* text, int n), const char* format, va_list args);
