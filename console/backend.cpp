// Which backend shows the console. Until one is installed, nothing is shown
// and a wait for a key finds none.
#include "console/backend.h"

namespace {
void nothing() {}
void no_keys(bool) {}
void no_clipboard(const char*, size_t) {}
const Backend null_backend = {nothing, no_keys, nothing, nothing, nothing, no_clipboard};

// The backend installed: the null one until another is.
struct Installed {
  const Backend* backend;
};
Installed installed = {&null_backend};
}  // namespace

void backend_install(const Backend* backend) { installed = Installed{backend ? backend : &null_backend}; }
const Backend* backend_current() { return installed.backend; }
