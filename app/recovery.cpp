// The recovery file written on hang-up or termination.
#include "app/recovery.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/editor_state.h"
#include "screen/screen_file.h"
#include "terminal/os_services.h"

namespace {
constexpr int MAX_SUFFIX = 999;

// Tries base, base.1, base.2 ... and writes the screen under the first free one.
bool write_under(const char* base, char* out, size_t out_size) {
  for (int n = 0; n <= MAX_SUFFIX; ++n) {
    int len = n == 0 ? std::snprintf(out, out_size, "%s", base) : std::snprintf(out, out_size, "%s.%d", base, n);
    if (len < 0 || static_cast<size_t>(len) >= out_size) return false;
    bool exists = false;
    if (os_claim_file(out, &exists)) {
      if (write_screen_file(out) == FILE_OK) return true;
      unlink(out);
      return false;
    }
    if (!exists) return false;
  }
  return false;
}
}  // namespace

int recovery_write(char* out, size_t out_size) {
  if (editor.modified == 0) return 1;
  if (editor.file_name[0] != '\0') {
    char base[NAME_BUFFER + 8];
    std::snprintf(base, sizeof base, "%s.save", editor.file_name);
    if (write_under(base, out, out_size)) return 0;
  }
  // No name known, or its directory refused the file: the current directory.
  if (write_under("framewry.save", out, out_size)) return 0;
  return -1;
}

void recovery_save_and_report() {
  char name[PATH_BUFFER + 16];
  switch (recovery_write(name, sizeof name)) {
    case 0:
      std::fprintf(stderr, "framewry: unsaved changes written to %s\n", name);
      break;
    case -1:
      std::fprintf(stderr, "framewry: unsaved changes could not be written to a recovery file\n");
      break;
    default:
      break;
  }
}
