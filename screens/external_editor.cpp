#include "screens/external_editor.h"

void external_editor_command() {}
