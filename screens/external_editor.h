// F5: hands the screen to an external editor through the command interpreter.
#pragma once

void external_editor_command();

// The interpreter used when COMSPEC is not set.
constexpr const char* DEFAULT_INTERPRETER = "/bin/sh";

// Copies COMSPEC into comspec_path and sets comspec_set; a value that does not
// fit the 128-byte buffer counts as not set. Start-up calls it once.
void comspec_from_environment();

// The interpreter to run: DEFAULT_INTERPRETER when COMSPEC was not set,
// otherwise comspec_path exactly as it stands (possibly empty).
const char* interpreter_path();
