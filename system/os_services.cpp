// The operating-system services of the external editor hand-off and the
// command screens: mkstemps for the unique file, realpath and getcwd for
// full paths. Running programs and the home directory, which the browser
// page has in a form of its own, are in os_process.cpp.
#include "system/os_services.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool copy_fitting(const char* src, char* out, size_t size) {
  const size_t len = std::strlen(src);
  if (len >= size) {
    if (size > 0) out[0] = '\0';
    return false;
  }
  std::memcpy(out, src, len + 1);
  return true;
}

bool os_name_exists(const char* name) {
  struct stat info;
  return lstat(name, &info) == 0;
}

bool os_create_unique(char* templ, int suffix_len) {
  // mkstemps opens with O_CREAT | O_EXCL, so a name that another process takes
  // at the same moment is never shared.
  const int fd = mkstemps(templ, suffix_len);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool os_claim_file(const char* name, bool* exists) {
  const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (exists) *exists = fd < 0 && errno == EEXIST;
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool os_full_path(const char* name, char* out, size_t size) {
  static char resolved[PATH_MAX];
  if (!realpath(name, resolved)) {
    if (size > 0) out[0] = '\0';
    return false;
  }
  return copy_fitting(resolved, out, size);
}

bool os_current_dir(char* out, size_t size) {
  static char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) {
    if (size > 0) out[0] = '\0';
    return false;
  }
  return copy_fitting(cwd, out, size);
}

void os_delete_file(const char* name) { unlink(name); }
