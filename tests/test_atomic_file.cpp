// Files written whole or not at all: the old file survives every failure,
// keeps its permissions and its links, and a name that must be free or
// hold one particular file is never written over otherwise.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "system/atomic_file.h"
#include "test_support.h"

namespace {

void put(const std::string& p, const std::string& bytes) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class AtomicFileTest : public TempDirTest {
 protected:
  AtomicFileTest() : TempDirTest("/tmp/framewry-atomic-XXXXXX") {}
  void TearDown() override {
    atomic_file_inject({});
    TempDirTest::TearDown();
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  int write(const std::string& name, const std::string& bytes, const AtomicOptions& options = {},
            FileId* placed = nullptr) {
    return atomic_write_file(name.c_str(), bytes.data(), bytes.size(), options, placed);
  }
};

// Each step that can fail, failing: the old file stays as it was and the
// temporary file goes.
TEST_F(AtomicFileTest, AFailureAtAnyStepLeavesTheOldFileWhole) {
  struct Case {
    const char* what;
    AtomicFaults faults;
  };
  AtomicFaults first_byte, midway, fsync, rename;
  first_byte.write_fails_after = 0;
  midway.write_fails_after = 4096;
  fsync.fsync_fails = true;
  rename.rename_fails = true;
  const Case cases[] = {{"the first write", first_byte},
                        {"a write after 4096 bytes", midway},
                        {"the flush to the disk", fsync},
                        {"the rename", rename}};
  const std::string target = path("design.scr");
  const std::string old = "the old design\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(target, old);
    atomic_file_inject(c.faults);
    EXPECT_EQ(write(target, std::string(10000, 'n')), ATOMIC_WRITE_ERROR);
    EXPECT_EQ(file_contents(target), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"design.scr"});
  }
  atomic_file_inject({});
  EXPECT_EQ(write(target, "new\r\n"), ATOMIC_OK);
  EXPECT_EQ(file_contents(target), "new\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"design.scr"});
}

// The replaced file's permissions stay; a link stays a link and its file is
// the one replaced, a dangling link gets its file made.
TEST_F(AtomicFileTest, PermissionsAndLinksAreKept) {
  const std::string target = path("design.scr");
  put(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(symlink("design.scr", path("link.scr").c_str()), 0);
  ASSERT_EQ(symlink("nowhere.scr", path("dangling.scr").c_str()), 0);
  EXPECT_EQ(write(path("link.scr"), "through the link"), ATOMIC_OK);
  EXPECT_EQ(write(path("dangling.scr"), "made"), ATOMIC_OK);
  struct stat info;
  ASSERT_EQ(lstat(path("link.scr").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(file_contents(target), "through the link");
  EXPECT_EQ(file_contents(path("nowhere.scr")), "made");
  EXPECT_EQ(entries(), (std::vector<std::string>{"dangling.scr", "design.scr", "link.scr", "nowhere.scr"}));
}

// A name that must be free, or hold one particular file, is never written
// over otherwise: not another file, not a link that leads elsewhere.
TEST_F(AtomicFileTest, ANameThatMustBeFreeOrOursIsNeverWrittenOver) {
  AtomicOptions free_name;
  free_name.replace = Replace::none;
  free_name.follow_links = false;
  FileId ours;
  ASSERT_EQ(write(path("ours.save"), "first", free_name, &ours), ATOMIC_OK);
  EXPECT_EQ(write(path("ours.save"), "again", free_name), ATOMIC_EXISTS);
  EXPECT_EQ(file_contents(path("ours.save")), "first");

  AtomicOptions only_ours = free_name;
  only_ours.replace = Replace::only_id;
  only_ours.id = ours;
  FileId now;
  ASSERT_EQ(write(path("ours.save"), "second", only_ours, &now), ATOMIC_OK);
  EXPECT_EQ(file_contents(path("ours.save")), "second");
  EXPECT_NE(now, ours);  // a new file took the name: it is the one to know from now on
  EXPECT_EQ(write(path("ours.save"), "stale", only_ours), ATOMIC_EXISTS);

  // Another file under the name, or a link: left alone.
  put(path("theirs.save"), "theirs");
  only_ours.id = now;
  ASSERT_EQ(std::rename(path("theirs.save").c_str(), path("ours.save").c_str()), 0);
  EXPECT_EQ(write(path("ours.save"), "mine", only_ours), ATOMIC_EXISTS);
  EXPECT_EQ(file_contents(path("ours.save")), "theirs");
  put(path("elsewhere"), "elsewhere");
  ASSERT_EQ(symlink("elsewhere", path("link.save").c_str()), 0);
  EXPECT_EQ(write(path("link.save"), "mine", free_name), ATOMIC_EXISTS);
  EXPECT_EQ(file_contents(path("elsewhere")), "elsewhere");
}

TEST_F(AtomicFileTest, NamesThatTakeNoFile) {
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  for (const std::string& name : {std::string(), path("sub"), path("sub/"), path("missing/x.scr"), dir + "/"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(write(name, "x"), ATOMIC_OPEN_ERROR);
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(std::filesystem::is_empty(path("sub")));
}

}  // namespace
