// Starting real programs (/bin/sh and small scripts) and waiting for them through the seams.
#include "common/process/ProcessClass.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::TempDir;

// Records the waits the class asks for and sleeps only briefly for real.
class ProcessClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThisThread().sleeper = [this](std::chrono::milliseconds ms) {
      sleeps.push_back(ms.count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
  }
  void TearDown() override { ThisThread() = ThreadSeams{}; }

  std::vector<long> sleeps;
};

bool WaitUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool IsZombie(pid_t pid) {
  std::string stat = TempDir::Read("/proc/" + std::to_string(pid) + "/stat");
  auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

TEST_F(ProcessClassTest, ReturnsTheExitCode) {
  struct Case {
    std::string line;
    std::int32_t code;
  };
  const Case cases[] = {
      {"sh -c \"exit 0\"", 0},
      {"sh -c \"exit 3\"", 3},
      {"sh -c \"exit 255\"", 255},
      {"sh -c \"sleep 0.15; exit 7\"", 7},  // ends while the class waits
      {"sh -c \"kill -KILL $$\"", 128 + SIGKILL},
  };
  for (const auto& c : cases) {
    ProcessClass process;
    EXPECT_EQ(process.ExecWait("/bin/sh", c.line), c.code) << c.line;
    EXPECT_FALSE(process.ErrorFlag()) << c.line;
    EXPECT_FALSE(process.WaitFlag()) << c.line;
    EXPECT_FALSE(process.LeftRunning()) << c.line;
    EXPECT_EQ(process.message(), "") << c.line;
  }
  for (long ms : sleeps) EXPECT_EQ(ms, 100);
}

TEST_F(ProcessClassTest, MissingProgramSetsTheErrorAndItStays) {
  TempDir dir;
  ProcessClass process;
  EXPECT_EQ(process.ExecWait(dir.File("missing"), "missing a"), 0);
  EXPECT_TRUE(process.ErrorFlag());
  EXPECT_FALSE(process.WaitFlag());
  EXPECT_EQ(process.message(), "指定されたファイルが見つかりません。\r\n");

  // A file that is not a program fails the same way.
  std::string text = dir.Write("notes.txt", "not a program");
  chmod(text.c_str(), 0755);
  ProcessClass notProgram;
  EXPECT_EQ(notProgram.ExecWait(text, "notes.txt"), 0);
  EXPECT_TRUE(notProgram.ErrorFlag());
  EXPECT_NE(notProgram.message(), "");

  // The failure keeps being reported after a later successful start.
  EXPECT_EQ(process.ExecWait("/bin/sh", "sh -c \"exit 2\""), 2);
  EXPECT_TRUE(process.ErrorFlag());
  EXPECT_EQ(process.message(), "指定されたファイルが見つかりません。\r\n");
}

TEST_F(ProcessClassTest, RelativeProgramCountsFromTheCurrentFolderWithoutPathSearch) {
  TempDir dir;
  std::string tool = dir.Write("tool", "#!/bin/sh\nexit 5\n");
  chmod(tool.c_str(), 0755);
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());

  ProcessClass process;
  EXPECT_EQ(process.ExecWait("tool", "tool"), 5);
  EXPECT_FALSE(process.ErrorFlag());

  ProcessClass searched;  // "sh" is on PATH but not in the current folder
  EXPECT_EQ(searched.ExecWait("sh", "sh -c \"exit 1\""), 0);
  EXPECT_TRUE(searched.ErrorFlag());
  std::filesystem::current_path(previous);
}

TEST_F(ProcessClassTest, ProgramReceivesTheCommandLineAsItsArguments) {
  TempDir dir;
  // The shell's own argument list, as the kernel holds it, shows the program's argv[0] too.
  std::string dump = dir.Write("dump.sh", "cat /proc/$$/cmdline > \"$(dirname \"$0\")/out\"\n");
  ProcessClass process;
  // The first item is not the program file: the program file starts all the same.
  EXPECT_EQ(process.ExecWait("/bin/sh", "other-name " + dump + " \"a b\" c\"\"d \"\" 日本"), 0);
  EXPECT_FALSE(process.ErrorFlag());
  using namespace std::string_literals;
  EXPECT_EQ(TempDir::Read(dir.File("out")),
            "other-name\0"s + dump + "\0a b\0cd\0\0日本\0"s);
}

TEST_F(ProcessClassTest, ProgramGetsNoOpenDescriptorsAndNoBlockedSignals) {
  TempDir dir;
  int fd = open(dir.Write("held", "x").c_str(), O_RDONLY);  // inheritable on purpose
  ASSERT_GE(fd, 3);
  ProcessClass process;
  std::string probe = "test -e /proc/self/fd/" + std::to_string(fd);
  EXPECT_EQ(process.ExecWait("/bin/sh", "sh -c \"" + probe + "\""), 1);
  close(fd);

  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
  EXPECT_EQ(process.ExecWait("/bin/sh", "sh -c \"kill -TERM $$; exit 0\""), 128 + SIGTERM);
  pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
}

TEST_F(ProcessClassTest, StopFlagEndsTheWaitAndTheProgramIsReapedLater) {
  TempDir dir;
  std::string pidFile = dir.File("pid");
  std::string go = dir.File("go");
  std::string line = "sh -c \"echo $$ > " + pidFile + ".tmp; mv " + pidFile + ".tmp " + pidFile +
                     "; while [ ! -e " + go + " ]; do sleep 0.01; done; exit 9\"";
  ProcessClass process;
  process.SetStopFlag(true);  // cleared by ExecWait itself
  int pumps = 0;
  std::size_t sleepsWhenStopped = 0;
  bool waitingSeen = false;
  ThisThread().messagePump = [&] {
    ++pumps;
    waitingSeen = process.WaitFlag();
    // The front end's cancel command runs inside the pump.
    if (std::filesystem::exists(pidFile) && !process.StopFlag()) {
      process.SetStopFlag(true);
      sleepsWhenStopped = sleeps.size();
    }
  };
  EXPECT_EQ(process.ExecWait("/bin/sh", line), 0);
  EXPECT_TRUE(waitingSeen);
  EXPECT_FALSE(process.WaitFlag());
  EXPECT_FALSE(process.ErrorFlag());
  EXPECT_EQ(sleeps.size(), sleepsWhenStopped + 1);  // the next look ends the wait
  EXPECT_TRUE(process.LeftRunning());

  pid_t pid = std::stoi(TempDir::Read(pidFile));
  EXPECT_EQ(kill(pid, 0), 0);  // still running on its own
  EXPECT_FALSE(IsZombie(pid));
  dir.Write("go", "");
  EXPECT_TRUE(WaitUntil([&] { return kill(pid, 0) != 0 && errno == ESRCH; }))
      << "the abandoned program was not reaped";
}

TEST_F(ProcessClassTest, AStopAfterTheProgramEndedStillGivesItsExitCode) {
  TempDir dir;
  std::string pidFile = dir.File("pid");
  std::string line = "sh -c \"echo $$ > " + pidFile + ".tmp; mv " + pidFile + ".tmp " + pidFile +
                     "; sleep 0.2; exit 5\"";
  ProcessClass process;
  ThisThread().messagePump = [&] {
    // Stop only once the program has ended and waits to be collected.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(pidFile); }));
    pid_t pid = std::stoi(TempDir::Read(pidFile));
    ASSERT_TRUE(WaitUntil([&] { return IsZombie(pid); }));
    process.SetStopFlag(true);
  };
  EXPECT_EQ(process.ExecWait("/bin/sh", line), 5);
  EXPECT_FALSE(process.LeftRunning());
}

TEST_F(ProcessClassTest, AnErrorInThePumpLeavesNoWaitAndNoZombie) {
  TempDir dir;
  std::string pidFile = dir.File("pid");
  ThisThread().messagePump = [&] { throw std::runtime_error("front end failed"); };
  ProcessClass process;
  EXPECT_THROW(process.ExecWait("/bin/sh", "sh -c \"echo $$ > " + pidFile + "; sleep 0.2\""),
               std::runtime_error);
  EXPECT_FALSE(process.WaitFlag());
  ASSERT_TRUE(WaitUntil([&] { return !TempDir::Read(pidFile).empty(); }));
  pid_t pid = std::stoi(TempDir::Read(pidFile));
  EXPECT_TRUE(WaitUntil([&] { return kill(pid, 0) != 0 && errno == ESRCH; }));
}

}  // namespace
}  // namespace veskolm::common
