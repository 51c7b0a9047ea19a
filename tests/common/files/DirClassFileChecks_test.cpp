// The checks that an input file is complete (stable size, no writer holding it open), with a
// real second process holding the file, and the lock files.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "common/files/FileSystemCalls.h"
#include "support/FakeWaits.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::FakeWaits;
using testing::TempDir;

// Another process that holds a file open (for writing or for reading) until told to let go.
class HoldingProcess {
 public:
  HoldingProcess(const std::string& path, int flags) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      int fd = ::open(path.c_str(), flags);
      char byte = fd >= 0 ? 'y' : 'n';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      ::read(release[0], &byte, 1);  // returns when the test closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 'n';
    if (::read(ready[0], &byte, 1) != 1 || byte != 'y') throw std::runtime_error("child could not open");
    ::close(ready[0]);
  }
  ~HoldingProcess() { LetGo(); }

  void LetGo() {
    if (pid_ <= 0) return;
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

TEST(DirClassFileChecksTest, OpenCheckIsFalseWhileAnotherProcessWrites) {
  TempDir dir;
  std::string file = dir.Write("scan.xdw", "page");
  EXPECT_TRUE(DirClass::OpenCheck(file));
  {
    HoldingProcess writer(file, O_WRONLY | O_APPEND);
    EXPECT_FALSE(DirClass::OpenCheck(file));
    writer.LetGo();
    EXPECT_TRUE(DirClass::OpenCheck(file));
  }
  {
    HoldingProcess reader(file, O_RDONLY);
    EXPECT_TRUE(DirClass::OpenCheck(file));  // readers do not make a file incomplete
  }
}

TEST(DirClassFileChecksTest, OpenCheckNeverCreatesAMissingFile) {
  TempDir dir;
  EXPECT_FALSE(DirClass::OpenCheck(dir.File("missing.xdw")));
  EXPECT_FALSE(fs::exists(dir.File("missing.xdw")));
  EXPECT_FALSE(DirClass::OpenCheck(dir.Str()));  // a folder is no file
}

TEST(DirClassFileChecksTest, RetryOpenCheckWaitsForTheWriterUntilItsTimeIsUp) {
  TempDir dir;
  std::string file = dir.Write("scan.xdw", "page");
  {
    FakeWaits waits;
    EXPECT_FALSE(DirClass::RetryOpenCheck(file, 0));  // no attempt at all
    EXPECT_EQ(waits.sleeps, 0);
    EXPECT_TRUE(DirClass::RetryOpenCheck(file, 1));
    EXPECT_EQ(waits.sleeps, 0);
  }
  HoldingProcess writer(file, O_WRONLY);
  {
    FakeWaits waits;
    EXPECT_FALSE(DirClass::RetryOpenCheck(file, 10));
    EXPECT_EQ(waits.sleptMs, 10000);
    EXPECT_EQ(waits.pumps, waits.sleeps);
  }
  {
    FakeWaits waits;
    waits.onSleep = [&](int sleeps) {
      if (sleeps == 3) writer.LetGo();
    };
    EXPECT_TRUE(DirClass::RetryOpenCheck(file, 10));
    EXPECT_EQ(waits.sleeps, 3);
  }
}

TEST(DirClassFileChecksTest, FileSizeCheckSamplesEveryHalfSecond) {
  FakeWaits waits;
  TempDir dir;
  std::string file = dir.Write("scan.xdw", "page");
  EXPECT_TRUE(DirClass::FileSizeCheck(file, 3));
  EXPECT_EQ(waits.sleptMs, 1500);
  EXPECT_EQ(waits.pumps, 3);

  waits.sleptMs = 0;
  waits.onSleep = [&](int) { std::ofstream(file, std::ios::app) << "more"; };
  EXPECT_FALSE(DirClass::FileSizeCheck(file, 3));  // still growing
  EXPECT_EQ(waits.sleptMs, 1500);
  waits.onSleep = nullptr;

  waits.sleptMs = 0;
  EXPECT_TRUE(DirClass::FileSizeCheck(file, 0));
  EXPECT_EQ(waits.sleptMs, 0);
  EXPECT_FALSE(DirClass::FileSizeCheck(dir.File("missing.xdw"), 3));
}

TEST(DirClassLockFileTest, TakeReleaseAndTakeAgain) {
  FakeWaits waits;
  TempDir dir;
  std::string lock = dir.File("run.lock");
  DirClass one;
  DirClass two;
  EXPECT_TRUE(one.LockFile(lock));
  EXPECT_TRUE(fs::exists(lock));
  EXPECT_FALSE(one.LockFile(lock));
  EXPECT_FALSE(two.LockFile(lock));
  two.UnLockFile(lock);  // not held by this instance: nothing happens
  EXPECT_TRUE(fs::exists(lock));
  EXPECT_EQ(one.LockFileNo()->count(lock), 1u);
  one.UnLockFile(lock);
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_EQ(one.LockFileNo()->count(lock), 0u);
  EXPECT_TRUE(two.LockFile(lock));

  // After Clear the registry is gone and no lock can be taken; the held lock stays on disk.
  two.Clear();
  EXPECT_TRUE(fs::exists(lock));
  EXPECT_FALSE(two.LockFile(dir.File("other.lock")));
  EXPECT_FALSE(fs::exists(dir.File("other.lock")));
  EXPECT_FALSE(one.LockFile(lock));
  EXPECT_FALSE(one.LockFile(dir.File("nodir/x.lock")));
}

TEST(DirClassLockFileTest, OnlyOneOfManyRacingTakersWins) {
  TempDir dir;
  constexpr int kRounds = 50;
  constexpr int kTakers = 8;
  for (int round = 0; round < kRounds; ++round) {
    std::string lock = dir.File("race" + std::to_string(round) + ".lock");
    std::atomic<int> winners{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> takers;
    for (int i = 0; i < kTakers; ++i) {
      takers.emplace_back([&] {
        DirClass dir;
        while (!go) {
        }
        if (dir.LockFile(lock)) ++winners;
      });
    }
    go = true;
    for (auto& taker : takers) taker.join();
    ASSERT_EQ(winners, 1) << "round " << round;
  }
}

TEST(DirClassRemoveCtrlCharTest, DropsControlBytesButKeepsDoubleByteCharacters) {
  FakeWaits waits;
  TempDir dir;
  struct Case {
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {std::string("a\0b\tc\r\nd\x7f" "e\x1b", 11), "ab\tc\r\nde"},
      // A lead byte takes the next byte along, whatever it is.
      {std::string("\x82\xA0\x81\x1F\x81\x7F\xE0\x00\x9F\x0A", 10),
       std::string("\x82\xA0\x81\x1F\x81\x7F\xE0\x00\x9F\x0A", 10)},
      // 0xF0 and above and the single-byte kana are no lead bytes here.
      {std::string("\xF0\x01\xB1\x02\x80\x03", 6), "\xF0\xB1\x80"},
      {"", ""},
  };
  std::string target = dir.Write("out.txt", "old content");
  for (const auto& c : cases) {
    std::string source = dir.Write("in.txt", c.input);
    DirClass::RemoveCtrlChar(source, target);
    EXPECT_EQ(TempDir::Read(target), c.output);
  }
}

TEST(DirClassRemoveCtrlCharTest, AcrossBlocksTheTrailByteIsStillKept) {
  TempDir dir;
  std::string input(4095, 'x');
  input += "\x81";                      // the last byte of the first 4096-byte block
  input += std::string("\x01", 1);      // its trail byte, first of the second block
  input += std::string(5000, '\x02');   // dropped
  input += "end";
  std::string source = dir.Write("in.txt", input);
  DirClass::RemoveCtrlChar(source, dir.File("out.txt"));
  std::string expected(4095, 'x');
  expected.append("\x81\x01" "end");
  EXPECT_EQ(TempDir::Read(dir.File("out.txt")), expected);
}

TEST(DirClassRemoveCtrlCharTest, MissingSourceRaisesFileNotFound) {
  FakeWaits waits;
  TempDir dir;
  try {
    DirClass::RemoveCtrlChar(dir.File("none.txt"), dir.File("out.txt"));
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrFileNotFound);
  }
  EXPECT_FALSE(fs::exists(dir.File("out.txt")));
  EXPECT_EQ(waits.sleeps, 0);
}

TEST(DirClassRemoveCtrlCharTest, UnreadableSourceRaisesAfterItsAttempts) {
  FakeWaits waits;
  TempDir dir;
  std::string source = dir.Write("locked.txt", "x");
  fs::permissions(source, fs::perms::none);
  // Root reads every file: the refusal comes through the fault seam.
  ScopedFileFault unreadable(kFileCallOpen, 1, EACCES, true);
  try {
    DirClass::RemoveCtrlChar(source, dir.File("out.txt"));
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrFileOpen);
    EXPECT_EQ(error.Description(), "DirClass.RemoveCtrlChar:入力ファイルがオープンできません。(" + source + ")");
    EXPECT_EQ(waits.sleeps, 31);
  }
  EXPECT_FALSE(fs::exists(dir.File("out.txt")));
}

}  // namespace
}  // namespace veskolm::common
