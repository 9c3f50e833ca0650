// F5: hands the screen to an external editor through the command interpreter.
#pragma once

void external_editor_command();
