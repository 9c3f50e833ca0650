// Atomic file writes on POSIX: mkstemp beside the target, write, fsync,
// fchmod and fchown to the old file's, then rename (or link, where the name
// must be free) and an fsync of the directory so the new name survives a
// power cut too.
#include "system/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t PATH_LEN = 4096 + 512;  // a path as long as the system takes, and a suffix
constexpr const char* TEMP_NAME = ".framewry-XXXXXX";

AtomicFaults faults;
long written_so_far = 0;  // bytes of the temporary file written, for the injected faults

// The temporary file of the write in progress, for atomic_file_remove_pending.
char pending[PATH_LEN];
volatile sig_atomic_t pending_set = 0;

// Writes all `len` bytes; false on a failed write (errno set).
bool write_all(int fd, const uint8_t* data, size_t len) {
  while (len > 0) {
    size_t chunk = len;
    if (faults.write_fails_after >= 0) {
      const long room = faults.write_fails_after - written_so_far;
      if (room <= 0) {
        errno = ENOSPC;
        return false;
      }
      if (static_cast<long>(chunk) > room) chunk = static_cast<size_t>(room);
    }
    const ssize_t n = write(fd, data, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    len -= static_cast<size_t>(n);
    written_so_far += n;
  }
  return true;
}

bool flush_to_disk(int fd) {
  if (faults.fsync_fails) {
    errno = EIO;
    return false;
  }
  return fsync(fd) == 0;
}

// Writes the bytes to a file that stays where it is (a device, or a file in
// a directory that takes no new file): opened without waiting, emptied,
// written.
int write_in_place(const char* target, const void* data, size_t len) {
  const int fd = open(target, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ATOMIC_OPEN_ERROR;
  struct stat info;
  const int fl = fcntl(fd, F_GETFL);
  if (fstat(fd, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISDIR(info.st_mode) || fl == -1 ||
      fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0 || (S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0)) {
    close(fd);
    return ATOMIC_OPEN_ERROR;
  }
  written_so_far = 0;
  bool ok = write_all(fd, static_cast<const uint8_t*>(data), len);
  if (close(fd) != 0) ok = false;
  return ok ? ATOMIC_OK : ATOMIC_WRITE_ERROR;
}

// Gives the new file what the old one had: its permissions and, where the
// process may, its owner and group; a new name gets the permissions of any
// new file under the umask.
void take_over_mode(int fd, const struct stat* old) {
  if (old != nullptr) {
    if (fchown(fd, old->st_uid, old->st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
      // Not ours to give: the new file stays the process's own.
    }
    fchmod(fd, old->st_mode & 07777);
    return;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// Makes the directory's new entry last through a power cut; a file system
// that cannot flush a directory is no failure of the write.
void flush_directory(const char* dir) {
  const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// Puts the finished temporary file under `target` in one step: rename over
// it, or, where the name must be free, link() that tests and claims it at
// once. ATOMIC_EXISTS when the name was taken.
int place(const char* temp, const char* target, bool must_be_free) {
  if (faults.rename_fails) {
    errno = EIO;
    return ATOMIC_WRITE_ERROR;
  }
  if (!must_be_free) return rename(temp, target) == 0 ? ATOMIC_OK : ATOMIC_WRITE_ERROR;
  if (link(temp, target) == 0) {
    unlink(temp);
    return ATOMIC_OK;
  }
  if (errno == EEXIST) return ATOMIC_EXISTS;
  // File systems without hard links: test, then rename.
  struct stat info;
  if (lstat(target, &info) == 0) return ATOMIC_EXISTS;
  return rename(temp, target) == 0 ? ATOMIC_OK : ATOMIC_WRITE_ERROR;
}

// Whether the process may write the existing regular file, as its own
// effective user and groups.
bool may_write(const char* name) {
  const int fd = open(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

FileId id_of(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// The directory part of `name` ("." when it has none, "/" for the root)
// into `dir`; false when it does not fit.
bool file_directory_of(const char* name, char* dir, size_t size) {
  const char* slash = std::strrchr(name, '/');
  int len;
  if (slash == nullptr) {
    len = std::snprintf(dir, size, ".");
  } else if (slash == name) {
    len = std::snprintf(dir, size, "/");
  } else {
    len = std::snprintf(dir, size, "%.*s", static_cast<int>(slash - name), name);
  }
  return len > 0 && static_cast<size_t>(len) < size;
}

// The file that `name` leads to through any symbolic links (even one that
// does not exist yet), into `out`; `name` itself when it is no link, nullptr
// when the links go round in circles or the path does not fit.
const char* file_link_target(const char* name, char* out, size_t size) {
  constexpr int MAX_LINKS = 40;
  static char link[PATH_LEN];
  static char dir[PATH_LEN];
  const size_t len = std::strlen(name);
  if (len >= size) return nullptr;
  std::memcpy(out, name, len + 1);
  for (int hops = 0; hops < MAX_LINKS; ++hops) {
    struct stat info;
    if (lstat(out, &info) != 0 || !S_ISLNK(info.st_mode)) return out;
    const ssize_t n = readlink(out, link, sizeof link - 1);
    if (n < 0) return nullptr;
    link[n] = '\0';
    if (link[0] == '/') {
      if (static_cast<size_t>(n) >= size) return nullptr;
      std::memcpy(out, link, static_cast<size_t>(n) + 1);
      continue;
    }
    // A relative link is taken from the directory that holds it.
    if (!file_directory_of(out, dir, sizeof dir)) return nullptr;
    const int m = std::snprintf(out, size, "%s/%s", dir, link);
    if (m < 0 || static_cast<size_t>(m) >= size) return nullptr;
  }
  return nullptr;
}

}  // namespace

bool file_id_of(const char* name, FileId* id) {
  struct stat info;
  if (lstat(name, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  *id = id_of(info);
  return true;
}

int atomic_write_file(const char* name, const void* data, size_t len, const AtomicOptions& options, FileId* placed) {
  static char followed[PATH_LEN];
  static char dir[PATH_LEN];
  if (name[0] == '\0') return ATOMIC_OPEN_ERROR;
  const char* target = options.follow_links ? file_link_target(name, followed, sizeof followed) : name;
  if (target == nullptr) return ATOMIC_OPEN_ERROR;

  struct stat old;
  const bool exists = lstat(target, &old) == 0;
  if (exists) {
    if (options.replace == Replace::none) return ATOMIC_EXISTS;
    if (options.replace == Replace::only_id && !(S_ISREG(old.st_mode) && id_of(old) == options.id))
      return ATOMIC_EXISTS;
    if (S_ISDIR(old.st_mode) || S_ISFIFO(old.st_mode) || S_ISSOCK(old.st_mode)) return ATOMIC_OPEN_ERROR;
    if (S_ISLNK(old.st_mode)) {
      // A link met with follow_links off is replaced as a name, never written through.
    } else if (!S_ISREG(old.st_mode)) {
      return write_in_place(target, data, len);  // a device
    } else if (!may_write(target)) {
      return ATOMIC_OPEN_ERROR;  // a file the user may not write stays as it is
    }
  }
  // A name that ends in "/" names a directory, which is no file to write.
  const size_t target_len = std::strlen(target);
  if (target[target_len - 1] == '/') return ATOMIC_OPEN_ERROR;

  static char temp[PATH_LEN];
  if (!file_directory_of(target, dir, sizeof dir)) return ATOMIC_OPEN_ERROR;
  const int n = std::snprintf(temp, sizeof temp, "%s/%s", dir, TEMP_NAME);
  if (n < 0 || static_cast<size_t>(n) >= sizeof temp) return ATOMIC_OPEN_ERROR;
  // The temporary file is named for a signal handler before it exists, so
  // that no moment passes in which it exists unnamed.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  const int fd = mkostemp(temp, O_CLOEXEC);
  if (fd >= 0) {
    std::memcpy(pending, temp, static_cast<size_t>(n) + 1);
    pending_set = 1;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (fd >= 0 && faults.signal_after_temp != 0) raise(faults.signal_after_temp);
  if (fd < 0) {
    // A directory that takes no new file: an existing file the user may
    // write is written in place, as before there were atomic saves.
    if (exists && S_ISREG(old.st_mode) && (errno == EACCES || errno == EPERM || errno == EROFS))
      return write_in_place(target, data, len);
    return ATOMIC_OPEN_ERROR;
  }

  take_over_mode(fd, exists && S_ISREG(old.st_mode) ? &old : nullptr);
  written_so_far = 0;
  bool ok = write_all(fd, static_cast<const uint8_t*>(data), len) && flush_to_disk(fd);
  struct stat made;
  if (ok && fstat(fd, &made) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  int result = ATOMIC_WRITE_ERROR;
  if (ok) result = place(temp, target, !exists && options.replace != Replace::any);
  sigprocmask(SIG_BLOCK, &all, &before);
  if (result != ATOMIC_OK) unlink(temp);
  pending_set = 0;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (result != ATOMIC_OK) return result;
  flush_directory(dir);
  if (placed != nullptr) *placed = id_of(made);
  return ATOMIC_OK;
}

void atomic_file_remove_pending() {
  if (pending_set) unlink(pending);
  pending_set = 0;
}

void atomic_file_inject(const AtomicFaults& f) { faults = f; }
