// F1 and F9: the help page and the code chart.
#pragma once
#include <cstdint>

extern const uint8_t AsciiChart[2000];

void show_help();
void show_ascii_chart();
