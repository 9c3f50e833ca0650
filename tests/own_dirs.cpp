// Every unit test runs with a home, a temporary directory and a working
// directory of its own, made before the test starts and removed after it
// ends, so that nothing the user keeps in theirs (a framewry.save of an
// earlier run, files in /tmp) can change what a test sees, and no test sees
// what another left. The other tests get theirs from tests/own_dirs.sh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// An environment variable as it was, to be put back.
struct SavedVar {
  const char* name;
  std::optional<std::string> value;

  explicit SavedVar(const char* var) : name(var) {
    if (const char* v = std::getenv(var)) value = v;
  }
  void restore() const {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
};

class OwnDirectories : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    home_.emplace("HOME");
    tmpdir_.emplace("TMPDIR");
    std::error_code err;
    cwd_ = fs::current_path(err);
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/framewry-unit.XXXXXX";
    if (mkdtemp(templ.data()) == nullptr) {
      base_.clear();
      return;
    }
    base_ = templ;
    for (const char* dir : {"home", "tmp", "work"}) fs::create_directory(base_ / dir, err);
    setenv("HOME", (base_ / "home").c_str(), 1);
    setenv("TMPDIR", (base_ / "tmp").c_str(), 1);
    fs::current_path(base_ / "work", err);
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code err;
    if (!cwd_.empty()) fs::current_path(cwd_, err);
    if (home_) home_->restore();
    if (tmpdir_) tmpdir_->restore();
    if (base_.empty()) return;
    // A test may leave a directory it took its permissions from.
    for (auto it = fs::recursive_directory_iterator(base_, err); !err && it != fs::recursive_directory_iterator();
         it.increment(err))
      if (it->symlink_status(err).type() == fs::file_type::directory)
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, err);
    fs::remove_all(base_, err);
  }

 private:
  fs::path base_, cwd_;
  std::optional<SavedVar> home_, tmpdir_;
};

// Installed before main runs the tests.
[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnDirectories);
  return true;
}();

}  // namespace
