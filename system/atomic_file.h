// Files written whole or not at all. Every file the program writes (a saved
// design, the F5 hand-off file, a recovery file, an imported design) is
// written under a temporary name beside its target, flushed to the disk and
// renamed over the target in one step: a full disk, a failed write or a kill
// at any moment leaves the old file as it was. The new file keeps the old
// one's permissions (and owner, where the process may set it), and a name
// that is a symbolic link keeps being a link: the file it leads to is the
// one replaced.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int ATOMIC_OK = 0;
constexpr int ATOMIC_OPEN_ERROR = 1;   // nothing could be made under the name: nothing written
constexpr int ATOMIC_WRITE_ERROR = 2;  // a write, the flush or the rename failed: the old file untouched
constexpr int ATOMIC_EXISTS = 3;       // the name is held by a file that was not to be replaced

// A file as the file system knows it, whatever its name: device and inode.
struct FileId {
  uint64_t dev = 0;
  uint64_t ino = 0;
  bool operator==(const FileId&) const = default;
};

// Which file already under the name may be replaced.
enum class Replace : uint8_t {
  any,      // whatever regular file has the name
  none,     // none: the name must be free (claimed in one step with link())
  only_id,  // only the file `AtomicOptions::id`; a free name is claimed as with none
};

struct AtomicOptions {
  Replace replace = Replace::any;
  FileId id;                 // with Replace::only_id
  bool follow_links = true;  // a symbolic link's file is written, the link stays; false: a link is a
                             // name taken (Replace::none, only_id) or replaced itself (any)
};

// Writes `len` bytes of `data` as the file `name`, whole or not at all.
// ATOMIC_OPEN_ERROR when nothing can be made under the name: an empty name, a
// missing directory, a directory, a FIFO or a socket (never waited on), a
// file the process may not write, a directory that takes no new file. A
// character device (/dev/null, a terminal) is written where it is, as it
// cannot be replaced; so is an existing file whose directory takes no
// temporary file, which then is not written atomically. ATOMIC_WRITE_ERROR:
// the temporary file is removed and the old file untouched. ATOMIC_EXISTS
// under Replace::none or only_id. `placed`, when given, receives the
// identity of the file now under the name.
int atomic_write_file(const char* name, const void* data, size_t len, const AtomicOptions& options = {},
                      FileId* placed = nullptr);

// The identity of the file `name` itself (a link not followed); false when
// no regular file has the name.
bool file_id_of(const char* name, FileId* id);

// Removes the temporary file of a write in progress, if there is one. Only
// async-signal-safe calls: for a signal handler that ends the program in the
// middle of a write.
void atomic_file_remove_pending();

// Faults for the tests: the temporary file's writes fail with ENOSPC once
// `write_fails_after` bytes are written (-1: never), its flush to the disk
// fails, the rename fails, or the signal `signal_after_temp` comes as soon
// as the temporary file exists. Set to {} to write normally again.
struct AtomicFaults {
  long write_fails_after = -1;
  bool fsync_fails = false;
  bool rename_fails = false;
  int signal_after_temp = 0;
};
void atomic_file_inject(const AtomicFaults& faults);
