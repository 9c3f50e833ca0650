#include "screens/save_load.h"

bool save_dialog() { return false; }
void save_command() {}
void load_command() {}
