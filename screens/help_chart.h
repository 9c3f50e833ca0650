// F1 and F9: the help page and the code chart.
#pragma once
#include <array>
#include <cstdint>

// The code chart as it goes into video memory: 25 rows of 80 character codes.
extern const std::array<uint8_t, 2000> AsciiChart;

void show_help();
void show_ascii_chart();
