// The recovery file: its name by the rules of app/recovery.h, claimed once
// per design and then replaced whole on every write.
#include "app/recovery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/editor_state.h"
#include "screen/screen_file.h"
#include "system/atomic_file.h"
#include "system/file_names.h"
#include "system/os_services.h"
#include "system/shown_name.h"
#include "view/border_marks.h"

namespace {
constexpr int MAX_SUFFIX = 999;
constexpr const char* RECOVERY_NAME = "framewry.save";
// A directory from the environment, the recovery name and a suffix; or the
// last file's path with ".save" and a suffix.
constexpr size_t RECOVERY_PATH = FILE_PATH_BUFFER + 32;

// This run's recovery file: its name, the file itself, and the design's file
// it was made for (last_path at the time).
struct RunFile {
  char name[RECOVERY_PATH] = {};
  FileId id;
  char made_for[FILE_PATH_BUFFER] = {};
};
RunFile run_file;

// The design as a screen file, for every write.
size_t design_bytes(char* bytes) { return screen_file_bytes(editor.file_encoding, bytes); }

// How a claim under one base name went.
enum class Claim { written, all_taken, refused };

// Tries base, base.1, base.2 ... and writes the screen under the first free
// one, claimed in the same step; a link under a name counts as taken.
Claim write_under(const char* base, char* out, size_t out_size) {
  static char bytes[SCREEN_FILE_BYTES_MAX];
  const size_t len = design_bytes(bytes);
  AtomicOptions free_name;
  free_name.replace = Replace::none;
  free_name.follow_links = false;
  for (int n = 0; n <= MAX_SUFFIX; ++n) {
    const int w = n == 0 ? std::snprintf(out, out_size, "%s", base) : std::snprintf(out, out_size, "%s.%d", base, n);
    if (w < 0 || static_cast<size_t>(w) >= out_size) return Claim::refused;
    switch (atomic_write_file(out, bytes, len, free_name, &run_file.id)) {
      case ATOMIC_OK: return Claim::written;
      case ATOMIC_EXISTS: break;
      default: return Claim::refused;
    }
  }
  return Claim::all_taken;
}

// framewry.save in the directory named by the environment variable `var`
// (or `fallback` when it is not set) into `base`; false when it is not set
// and there is no fallback, or the name does not fit.
bool base_in(const char* var, const char* fallback, char* base, size_t size) {
  const char* dir = var ? std::getenv(var) : nullptr;
  if (dir == nullptr || dir[0] == '\0') dir = fallback;
  if (dir == nullptr) return false;
  const size_t len = std::strlen(dir);
  const char* slash = len > 0 && dir[len - 1] == '/' ? "" : "/";
  const int n = std::snprintf(base, size, "%s%s%s", dir, slash, RECOVERY_NAME);
  return n > 0 && static_cast<size_t>(n) < size;
}

// Claims a recovery file for the design by the rules and writes it.
bool claim(char* out, size_t out_size) {
  static char base[RECOVERY_PATH];
  if (editor.last_path[0] != '\0') {
    std::snprintf(base, sizeof base, "%s.save", editor.last_path);
    if (write_under(base, out, out_size) == Claim::written) return true;
  }
  // No file known, or its directory refused the file: the current
  // directory, then the user's home, then the directory for temporary files.
  if (write_under(RECOVERY_NAME, out, out_size) == Claim::written) return true;
  if (base_in("HOME", nullptr, base, sizeof base) && write_under(base, out, out_size) == Claim::written) return true;
  if (base_in("TMPDIR", "/tmp", base, sizeof base) && write_under(base, out, out_size) == Claim::written) return true;
  return false;
}

// Writes the design over this run's recovery file; false when it is no
// longer ours or the write failed.
bool rewrite(char* out, size_t out_size) {
  static char bytes[SCREEN_FILE_BYTES_MAX];
  const size_t len = design_bytes(bytes);
  AtomicOptions ours;
  ours.replace = Replace::only_id;
  ours.id = run_file.id;
  ours.follow_links = false;
  if (atomic_write_file(run_file.name, bytes, len, ours, &run_file.id) != ATOMIC_OK) return false;
  return copy_fitting(run_file.name, out, out_size);
}
}  // namespace

int recovery_write(char* out, size_t out_size) {
  if (editor.modified == 0) {
    recovery_remove();
    return 1;
  }
  // A design of another file than the one the file was made for: the old
  // design was saved or given up, and its recovery file goes with it.
  if (run_file.name[0] != '\0' && std::strcmp(run_file.made_for, editor.last_path) != 0) recovery_remove();
  if (run_file.name[0] != '\0' && rewrite(out, out_size)) return 0;
  run_file.name[0] = '\0';  // gone, or taken by another file: a new name
  if (!claim(out, out_size)) return -1;
  copy_fitting(out, run_file.name, sizeof run_file.name);
  copy_fitting(editor.last_path, run_file.made_for, sizeof run_file.made_for);
  return 0;
}

const char* recovery_file() { return run_file.name[0] != '\0' ? run_file.name : nullptr; }

void recovery_remove() {
  FileId now;
  if (run_file.name[0] != '\0' && file_id_of(run_file.name, &now) && now == run_file.id) unlink(run_file.name);
  recovery_forget();
}

void recovery_forget() { run_file = RunFile{}; }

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
    case 0: print_shown(stderr, "framewry: unsaved changes written to %s\n", saved.name); break;
    case -1: std::fprintf(stderr, "framewry: unsaved changes could not be written to a recovery file\n"); break;
    default: break;
  }
}

namespace {
// The modification time of `name` in nanoseconds, or -1 when nothing has the name.
long long modified_at(const char* name) {
  struct stat info;
  if (stat(name, &info) != 0) return -1;
  return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

// Whether `name` is a regular file of the user's own.
bool users_file(const char* name) {
  struct stat info;
  return lstat(name, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}
}  // namespace

bool recovery_find(const char* file, char* out, size_t out_size) {
  static char name[RECOVERY_PATH];
  if (file == nullptr) {
    static char base[RECOVERY_PATH];
    return (users_file(RECOVERY_NAME) && copy_fitting(RECOVERY_NAME, out, out_size)) ||
           (base_in("HOME", nullptr, base, sizeof base) && users_file(base) && copy_fitting(base, out, out_size));
  }
  const long long file_time = modified_at(file);
  long long newest = file_time;
  bool found = false;
  for (int n = 0; n <= MAX_SUFFIX; ++n) {
    const int w = n == 0 ? std::snprintf(name, sizeof name, "%s.save", file)
                         : std::snprintf(name, sizeof name, "%s.save.%d", file, n);
    if (w < 0 || static_cast<size_t>(w) >= sizeof name) break;
    const long long t = modified_at(name);
    if (t < 0) break;  // the names are taken in turn: the first gap ends them
    if (users_file(name) && t > newest) {
      newest = t;
      found = copy_fitting(name, out, out_size);
    }
  }
  return found;
}

namespace {
// The notice itself, in a frame of its own: its two shown names are 32 KiB of
// stack that a start with no recovery file to tell of never touches.
[[gnu::noinline]] void print_notice(const char* file, const char* name) {
  const ShownName shown(name);
  const char* dashes = name[0] == '-' ? "-- " : "";
  if (file != nullptr) {
    const ShownName design(file);
    std::fprintf(stderr, "framewry: %s holds changes newer than %s; to open it: framewry %s%s\n", shown.text,
                 design.text, dashes, shown.text);
  } else {
    std::fprintf(stderr, "framewry: %s holds unsaved changes of an earlier run; to open it: framewry %s%s\n",
                 shown.text, dashes, shown.text);
  }
}
}  // namespace

void recovery_notice(const char* file) {
  static char name[RECOVERY_PATH];
  if (recovery_find(file, name, sizeof name)) print_notice(file, name);
}

namespace {
// The note " NAME TAIL" with NAME the code page 437 form of the file-system
// name `name`; false when that has none or the note does not fit the border.
bool note_fits(const char* name, const char* tail, char (&note)[BORDER_NOTE_MAX + 1]) {
  char shown[NAME_BUFFER];
  if (!name_from_system(name, shown)) return false;
  const int n = std::snprintf(note, sizeof note, " %s%s", shown, tail);
  return n > 0 && static_cast<size_t>(n) < sizeof note && border_note_fits(note);
}
}  // namespace

void recovery_note(const char* file) {
  static char name[RECOVERY_PATH];
  if (!recovery_find(file, name, sizeof name)) return;
  // The home's framewry.save as F8 takes it: "~/framewry.save".
  static char home[RECOVERY_PATH];
  if (file == nullptr && base_in("HOME", nullptr, home, sizeof home) && std::strcmp(name, home) == 0)
    std::snprintf(name, sizeof name, "~/%s", RECOVERY_NAME);
  const char* tail = file != nullptr ? " is newer " : " holds unsaved changes ";
  const char* slash = std::strrchr(name, '/');
  char note[BORDER_NOTE_MAX + 1];
  if (note_fits(name, tail, note) || (slash != nullptr && note_fits(slash + 1, tail, note))) border_note(note);
}
