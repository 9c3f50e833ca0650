// Which backend shows the console. Until one is installed, nothing is shown
// and a wait for a key finds none.
#include "console/backend.h"

namespace {
void nothing() {}
void no_keys(bool) {}
void no_clipboard(const char*, size_t) {}
const Backend null_backend = {nothing, no_keys, nothing, nothing, nothing, no_clipboard};

}  // namespace

InstalledBackend installed_backend = {&null_backend};

void backend_install(const Backend* backend) { installed_backend = {backend ? backend : &null_backend}; }
