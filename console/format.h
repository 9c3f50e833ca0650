// The little printf both output paths share: %d, %s, %c and %%, nothing
// allocated. Each produced character goes to `put`.
#pragma once
#include <cstdarg>

void format_to(void (*put)(int ch), const char* format, va_list args);
