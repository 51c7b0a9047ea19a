// MOVE_FILE_USING_QUEUE through the evaluator: the file it takes and in which order, the lock
// folder it creates, waits for and leaves to others, its errors that end the evaluation, and
// programs started together on one shared folder, each moving to a disk of its own.
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "AppMacroTestSupport.h"
#include "ChildProcesses.h"
#include "SharedMemoryDir.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/files/DirClass.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

namespace fs = std::filesystem;
using testing::AppMacroTest;
using Texts = std::vector<std::string>;

const char kNoFile[] = "ファイルが見つかりません。";
const char kTimedOut[] = "タイムアウトが発生しました。";

class AppQueuedMoveKeywordsTest : public AppMacroTest {
 protected:
  void SetUp() override {
    fs::create_directories(Src());
    fs::create_directories(Dst());
    fs::create_directories(LockBase());
    common::ThisThread().sleeper = [this](std::chrono::milliseconds pause) {
      sleeps_.push_back(pause.count());
    };
  }
  void TearDown() override {
    common::ThisThread().sleeper = nullptr;
    AppMacroTest::TearDown();
  }

  std::string Src() const { return dir_.File("受信"); }
  std::string Dst() const { return dir_.File("処理中"); }
  std::string LockBase() const { return dir_.File("lock"); }
  std::string LockFolder() const { return LockBase() + "/.lock"; }
  // A file in the source folder, last written `age` minutes ago.
  void Put(const std::string& name, int age = 0) {
    const std::string path = dir_.Write("受信/" + name, name);
    const auto when =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) - age * 60;
    const utimbuf times{when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
  }
  std::string Call(const std::string& more = "") const {
    return "{%MOVE_FILE_USING_QUEUE(" + Src() + ",*.txt," + Dst() + "," + LockBase() + more + ")}";
  }
  static Texts Names(const std::string& folder) {
    Texts names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The error that ended the evaluation.
  common::RaisedError EndingError(const std::string& text) {
    try {
      Evaluate(text);
    } catch (const common::RaisedError& error) {
      return error;
    }
    ADD_FAILURE() << "the evaluation was not ended";
    return common::RaisedError(0, "", "");
  }

  veskolm::testing::TempDir dir_;
  std::vector<long> sleeps_;
};

TEST_F(AppQueuedMoveKeywordsTest, MovesOneFileUnderTheLockAndReleasesIt) {
  Put("a.txt");
  Put("b.pdf");
  const std::string first = Evaluate(Call());
  EXPECT_EQ(first, Dst() + "/a.txt");
  EXPECT_EQ(Names(Dst()), Texts{"a.txt"});
  EXPECT_EQ(Names(Src()), Texts{"b.pdf"});
  EXPECT_FALSE(fs::exists(LockFolder()));
  // A lock base written with its trailing "/" names the same lock.
  EXPECT_EQ(Evaluate("{%MOVE_FILE_USING_QUEUE(" + Src() + ",*.txt," + Dst() + "/," + LockBase() +
                     "/)}"),
            kNoFile);
  EXPECT_FALSE(fs::exists(LockFolder()));
  EXPECT_TRUE(sleeps_.empty());
  EXPECT_TRUE(messages_.All().empty());
  EXPECT_EQ(Status(), 0);
}

TEST_F(AppQueuedMoveKeywordsTest, TakesTheFirstCandidateOfTheOrderAsked) {
  common::DirClass search;
  struct Case {
    std::string more;
    std::string moved;  // empty: the first the search returns
  };
  const Case cases[] = {
      {"", ""},
      {",DATE,DESC", "c.txt"},
      {",DATE", "b.txt"},
      {",DATE,ASC", "b.txt"},
      {",FILE", "a.txt"},
      {",FILE,DESC", "c.txt"},
      {",FILE,desc", "a.txt"},
      {",date,DESC", ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(Src());
    fs::remove_all(Dst());
    fs::create_directories(Dst());
    Put("b.txt", 30);
    Put("a.txt", 20);
    Put("c.txt", 10);
    std::string moved = c.moved;
    if (moved.empty()) {
      search.SerchFileName("*.txt", Src());
      moved = search.FileList()->front();
    }
    EXPECT_EQ(Evaluate(Call(c.more)), Dst() + "/" + moved) << c.more;
    EXPECT_EQ(Names(Dst()), Texts{moved}) << c.more;
  }
}

TEST_F(AppQueuedMoveKeywordsTest, ACandidateWhoseNameIsTakenIsSkipped) {
  Put("a.txt");
  Put("b.txt");
  dir_.Write("処理中/a.txt", "earlier");
  EXPECT_EQ(Evaluate(Call(",FILE")), Dst() + "/b.txt");
  EXPECT_EQ(veskolm::testing::TempDir::Read(Dst() + "/a.txt"), "earlier");
  EXPECT_EQ(Names(Src()), Texts{"a.txt"});
  // When no candidate can be moved there is no file for this call.
  EXPECT_EQ(Evaluate(Call(",FILE")), kNoFile);
  EXPECT_EQ(Names(Src()), Texts{"a.txt"});
  EXPECT_FALSE(fs::exists(LockFolder()));
}

TEST_F(AppQueuedMoveKeywordsTest, ALockHeldElsewhereTimesOutAfterFifteenAttemptsAndStays) {
  Put("a.txt");
  fs::create_directory(LockFolder());
  EXPECT_EQ(Evaluate(Call()), kTimedOut);
  EXPECT_EQ(sleeps_, std::vector<long>(15, 200));
  EXPECT_TRUE(fs::is_directory(LockFolder()));
  EXPECT_EQ(Names(Src()), Texts{"a.txt"});
  // A lock base that does not exist is not made: the lock cannot be taken in it.
  sleeps_.clear();
  EXPECT_EQ(Evaluate("{%MOVE_FILE_USING_QUEUE(" + Src() + ",*.txt," + Dst() + "," +
                     dir_.File("none") + ")}"),
            kTimedOut);
  EXPECT_EQ(sleeps_.size(), 15u);
  EXPECT_FALSE(fs::exists(dir_.File("none")));
  EXPECT_EQ(Status(), 0);
  // Each timeout names the lock it waited on, so that a person can remove one that a program
  // that died left behind.
  const std::vector<std::string> warnings = {
      std::string(kTimedOut) + " キューのロックフォルダ = " + LockFolder(),
      std::string(kTimedOut) + " キューのロックフォルダ = " + dir_.File("none") + "/.lock"};
  EXPECT_EQ(messages_.Texts("Msg1", "WAR"), warnings);
  EXPECT_EQ(messages_.Texts("Msg2", "WAR"), warnings);
  EXPECT_EQ(messages_.All().size(), 4u);
}

TEST_F(AppQueuedMoveKeywordsTest, AnErrorUnderTheLockEndsTheEvaluationAndReleasesTheLock) {
  const std::string missing = dir_.File("missing");
  const common::RaisedError error = EndingError(
      "before {%MOVE_FILE_USING_QUEUE(" + missing + ",*.txt," + Dst() + "," + LockBase() + ")}");
  EXPECT_EQ(error.Number(), common::kErrTreeKey);
  EXPECT_EQ(error.Description().rfind("ErrNo=6800 Step6 ", 0), 0u) << error.Description();
  EXPECT_TRUE(error.Description().ends_with("(MoveFileUsingQueue)")) << error.Description();
  EXPECT_FALSE(fs::exists(LockFolder()));
  // Nothing was reported: the step that evaluates reports the error.
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppQueuedMoveKeywordsTest, AnErrorBeforeTheLockIsTakenLeavesTheOtherProgramsLock) {
  Put("a.txt");
  fs::create_directory(LockFolder());
  common::ThisThread().sleeper = [](std::chrono::milliseconds) {
    common::Raise(common::kErrFileOperation, "test", "interrupted");
  };
  const common::RaisedError error = EndingError(Call());
  EXPECT_EQ(error.Description(), "ErrNo=6800 Step2 interrupted(MoveFileUsingQueue)");
  EXPECT_TRUE(fs::is_directory(LockFolder()));
  EXPECT_EQ(Names(Src()), Texts{"a.txt"});
}

dev_t DeviceOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_dev : 0;
}

TEST_F(AppQueuedMoveKeywordsTest, ProgramsStartedTogetherMoveEveryFileExactlyOnce) {
  // Each program moves from the shared folder to a disk of its own, another file system.
  testing::SharedMemoryDir local;
  if (local.Path().empty() || DeviceOf(local.Path()) == DeviceOf(Src())) {
    GTEST_SKIP() << "no second file system in /dev/shm";
  }
  constexpr int kPrograms = 3;
  constexpr int kFiles = 45;
  const std::string content(256 * 1024, 'x');
  for (int i = 0; i < kFiles; ++i) dir_.Write("受信/f" + std::to_string(i) + ".txt", content);

  const auto moved = testing::RunInChildren(kPrograms, [&](int program) {
    // Waiting a little between lock attempts.
    common::ThisThread().sleeper = [](std::chrono::milliseconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const std::string to = local.Path() + "/" + std::to_string(program);
    fs::create_directories(to);
    Texts taken;
    for (int round = 0; round < 100000; ++round) {
      const std::string result = Evaluate("{%MOVE_FILE_USING_QUEUE(" + Src() + ",*.txt," + to +
                                          "," + LockBase() + ")}");
      if (result == kNoFile) break;
      if (result != kTimedOut) taken.push_back(fs::path(result).filename().string());
    }
    return taken;
  });

  std::map<std::string, int> times;
  std::size_t landed = 0;
  for (int program = 0; program < kPrograms; ++program) {
    for (const std::string& name : moved[program]) ++times[name];
    landed += Names(local.Path() + "/" + std::to_string(program)).size();
  }
  EXPECT_EQ(times.size(), static_cast<std::size_t>(kFiles));
  for (const auto& [name, count] : times) EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(landed, static_cast<std::size_t>(kFiles));
  EXPECT_TRUE(Names(Src()).empty());
  EXPECT_FALSE(fs::exists(LockFolder()));
}

}  // namespace
}  // namespace veskolm::appmacro
