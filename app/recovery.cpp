// The recovery file written on hang-up or termination.
#include "app/recovery.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/editor_state.h"
#include "screen/screen_file.h"
#include "system/os_services.h"

namespace {
constexpr int MAX_SUFFIX = 999;
constexpr const char* RECOVERY_NAME = "framewry.save";
// A directory from the environment, the recovery name and a suffix; or the
// last file's path with ".save" and a suffix.
constexpr size_t RECOVERY_PATH = FILE_PATH_BUFFER + 32;

// Tries base, base.1, base.2 ... and writes the screen under the first free one.
bool write_under(const char* base, char* out, size_t out_size) {
  for (int n = 0; n <= MAX_SUFFIX; ++n) {
    int len = n == 0 ? std::snprintf(out, out_size, "%s", base) : std::snprintf(out, out_size, "%s.%d", base, n);
    if (len < 0 || static_cast<size_t>(len) >= out_size) return false;
    bool exists = false;
    if (os_claim_file(out, &exists)) {
      if (write_screen_file(out, editor.file_encoding) == FILE_OK) return true;
      unlink(out);
      return false;
    }
    if (!exists) return false;
  }
  return false;
}
// framewry.save in the directory named by the environment variable `var`
// (or `fallback` when it is not set); false when it is not set and there is
// no fallback, or the directory takes no file.
bool write_in(const char* var, const char* fallback, char* out, size_t out_size) {
  const char* dir = var ? std::getenv(var) : nullptr;
  if (dir == nullptr || dir[0] == '\0') dir = fallback;
  if (dir == nullptr) return false;
  static char base[RECOVERY_PATH];
  const size_t len = std::strlen(dir);
  const char* slash = len > 0 && dir[len - 1] == '/' ? "" : "/";
  const int n = std::snprintf(base, sizeof base, "%s%s%s", dir, slash, RECOVERY_NAME);
  return n > 0 && static_cast<size_t>(n) < sizeof base && write_under(base, out, out_size);
}
}  // namespace

int recovery_write(char* out, size_t out_size) {
  if (editor.modified == 0) return 1;
  if (editor.last_path[0] != '\0') {
    static char base[sizeof editor.last_path + 8];
    std::snprintf(base, sizeof base, "%s.save", editor.last_path);
    if (write_under(base, out, out_size)) return 0;
  }
  // No file known, or its directory refused the file: the current
  // directory, then the user's home, then the directory for temporary files.
  if (write_under(RECOVERY_NAME, out, out_size)) return 0;
  if (write_in("HOME", nullptr, out, out_size)) return 0;
  if (write_in("TMPDIR", "/tmp", out, out_size)) return 0;
  return -1;
}

namespace {
// What the last recovery_save did, for recovery_report.
struct SavedRecovery {
  char name[RECOVERY_PATH + 8] = {};
  int result = 1;
};
SavedRecovery saved;
}  // namespace

void recovery_save() { saved.result = recovery_write(saved.name, sizeof saved.name); }

void recovery_report() {
  switch (saved.result) {
    case 0: std::fprintf(stderr, "framewry: unsaved changes written to %s\n", saved.name); break;
    case -1: std::fprintf(stderr, "framewry: unsaved changes could not be written to a recovery file\n"); break;
    default: break;
  }
}
