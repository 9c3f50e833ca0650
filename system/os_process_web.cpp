// Running a program and the home directory in the browser page: no program
// runs there, and F5's editor is the page's own text area (web/page.js);
// the home directory is the folder the page keeps in the browser's storage,
// which the page names in $HOME.
#include <emscripten.h>

#include <cstdlib>

#include "system/os_services.h"

namespace {
// clang-format off
EM_ASYNC_JS(int, page_edit_file, (const char* path), {
  return await Module.page.editFile(UTF8ToString(path));
});
// clang-format on
}  // namespace

bool os_runs_programs() { return false; }

int os_edit_in_page(const char* path) { return page_edit_file(path); }

int os_run_interpreter(const char*, const char*) { return -1; }

const char* os_home_dir() {
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] != '\0' ? home : nullptr;
}
