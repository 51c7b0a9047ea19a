// The previous-instance test: the lock between two holders in one process, where its file
// lies, and the real program, of which a second copy ends at once while the first runs on.
#include "gui/main/PreviousInstance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "common/base/ProgramFolder.h"
#include "common/process/SpawnedProcess.h"
#include "support/TempDir.h"

namespace veskolm::gui::main {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(PreviousInstanceTest, TheFirstHolderKeepsTheOthersOutUntilItEnds) {
  testing::TempDir dir;
  const testing::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Str());
  const std::string fallback = dir.File("product");
  EXPECT_EQ(PreviousInstance::LockFilePath("Veskolm", fallback), dir.File("Veskolm.lock"));
  {
    const PreviousInstance first("Veskolm", fallback);
    EXPECT_FALSE(first.PrevInstance());
    EXPECT_TRUE(PreviousInstance("Veskolm", fallback).PrevInstance());
    EXPECT_FALSE(PreviousInstance("VeskolmOther", fallback).PrevInstance());
  }
  EXPECT_FALSE(PreviousInstance("Veskolm", fallback).PrevInstance());
}

TEST(PreviousInstanceTest, WithoutARuntimeFolderTheLockLiesInTheProductFolder) {
  testing::TempDir dir;
  const std::string fallback = dir.File("user/Dravelin/Veskolm");
  for (const std::string& runtime : {std::string(), dir.File("missing"), std::string("relative")}) {
    const testing::ScopedEnv variable("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(PreviousInstance::LockFilePath("Veskolm", fallback), fallback + "/Veskolm.lock");
    const PreviousInstance first("Veskolm", fallback);
    EXPECT_FALSE(first.PrevInstance());
    EXPECT_TRUE(fs::is_regular_file(fallback + "/Veskolm.lock"));
    EXPECT_TRUE(PreviousInstance("Veskolm", fallback).PrevInstance());
  }
}

// What lies in place of the lock file, put there by another user of a shared folder or left by
// accident: nobody can tell whether another copy runs, so this one does not start, and says why.
TEST(PreviousInstanceTest, ALockFileThatCannotBeOpenedRefusesTheStart) {
  testing::TempDir dir;
  const testing::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Str());
  const std::string lock = dir.File("Veskolm.lock");
  // The link leads into a folder that exists: followed, it would make a file there.
  const std::string target = dir.File("elsewhere/file");
  fs::create_directories(dir.File("elsewhere"));
  const struct {
    const char* what;
    std::function<void()> put;
  } cases[] = {
      {"a link", [&] { fs::create_symlink(target, lock); }},
      {"a folder", [&] { fs::create_directories(lock); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(lock);
    c.put();
    const PreviousInstance instance("Veskolm", dir.File("product"));
    EXPECT_FALSE(instance.PrevInstance());
    EXPECT_EQ(instance.LockError().rfind(
                  "二重起動を確かめるロックファイルを開けないため、起動できません。\r\n", 0),
              0u)
        << instance.LockError();
    EXPECT_TRUE(instance.LockError().ends_with("FileName = " + lock)) << instance.LockError();
    EXPECT_FALSE(fs::exists(target));
  }
  fs::remove_all(lock);
  EXPECT_EQ(PreviousInstance("Veskolm", dir.File("product")).LockError(), "");
}

// Whether the process holds a flock on the file, as the kernel lists it.
bool HoldsLock(pid_t pid, const std::string& file) {
  struct stat status;
  if (::stat(file.c_str(), &status) != 0) return false;
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(status.st_ino) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find("FLOCK") != std::string::npos &&
        line.find(" " + std::to_string(pid) + " ") != std::string::npos &&
        line.find(inode) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The exit code of the program once it ended, waiting at most `limit`.
std::optional<int> EndWithin(common::SpawnedProcess& program, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    int error = 0;
    if (const auto code = program.TryWait(error)) return code;
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

TEST(PreviousInstanceTest, ASecondCopyOfTheProgramEndsAtOnce) {
  testing::TempDir dir;
  fs::create_directories(dir.File("run"));
  fs::create_directories(dir.File("user"));
  fs::create_directories(dir.File("common"));
  const testing::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.File("run"));
  const testing::ScopedEnv user("XDG_CONFIG_HOME", dir.File("user"));
  const testing::ScopedEnv common("XDG_CONFIG_DIRS", dir.File("common"));
  const testing::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  const std::string program = common::ProgramFolder() + "/Veskolm";
  const std::string lockFile = dir.File("run/Veskolm.lock");

  int error = 0;
  auto first = common::SpawnedProcess::Start(program, {program}, error);
  ASSERT_TRUE(first) << error;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!HoldsLock(first->Pid(), lockFile) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(20ms);
  }
  const pid_t firstPid = first->Pid();
  ASSERT_TRUE(HoldsLock(firstPid, lockFile));

  auto second = common::SpawnedProcess::Start(program, {program}, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(EndWithin(*second, 10s), 0);

  // The first copy runs on, with its settings folder, until it is ended.
  EXPECT_FALSE(EndWithin(*first, 200ms));
  EXPECT_TRUE(fs::is_directory(dir.File("user/Dravelin/Veskolm")));
  first->Kill();
  EXPECT_TRUE(EndWithin(*first, 10s));
  EXPECT_FALSE(HoldsLock(firstPid, lockFile));
}

}  // namespace
}  // namespace veskolm::gui::main
