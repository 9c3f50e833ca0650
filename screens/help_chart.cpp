#include "screens/help_chart.h"

const uint8_t AsciiChart[2000] = {};
void show_help() {}
void show_ascii_chart() {}
