// The retrying file operations: the retry rule through the seams, the error 6800 texts with the
// system's codes and messages, and moves that never replace a target.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/files/DirClass.h"
#include "common/files/NoReplaceMove.h"
#include "support/FakeWaits.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::FakeWaits;
using testing::TempDir;

// Runs the DirClass file and folder operations and the no-replace move functions on real files in
// a TempDir, then checks both the answer and what is left on disk. Failing DirClass calls go
// through ErrorOf, which turns the raised error into a value so that its number and text can be
// compared. If nothing is raised, it records a failure and returns an error numbered 0, so the
// caller's comparisons still run. FakeWaits has to exist before the call under test, because its
// counters tell how often the operation waited and pumped. The move functions return a system
// error code instead of raising, with 0 for success.
RaisedError ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RaisedError& error) {
    return error;
  }
  ADD_FAILURE() << "no error raised";
  return RaisedError(0, "", "");
}

TEST(DirClassFileOperationsTest, RetryRuleCountsAttemptsBySecondsAndPumpsOnlyWithEvents) {
  struct Case {
    double seconds;
    bool events;
    int sleeps;
    int pumps;
  };
  // The waits are 100 ms each, and a part of a step counts as a whole one: 0.25 s is two and a
  // half steps and gives 3 waits, while 5 s gives 50. Zero and negative times still make one
  // attempt.
  const Case cases[] = {
      {0, false, 1, 0},  // one attempt, and the wait after it
      {-1, true, 1, 1},
      {0.25, true, 3, 3},
      {5, false, 50, 0},
      {5, true, 50, 50},
  };
  TempDir dir;
  for (const auto& c : cases) {
    // Made anew for each case, because the counts below are those of a single call.
    FakeWaits waits;
    auto error = ErrorOf([&] { DirClass::DeleteFile(dir.File("missing.xdw"), c.seconds, c.events); });
    EXPECT_EQ(error.Number(), kErrFileOperation);
    EXPECT_EQ(waits.sleeps, c.sleeps) << c.seconds;
    // The total follows the number of waits, not the seconds asked for: 0.25 s ends up as 300 ms.
    EXPECT_EQ(waits.sleptMs, c.sleeps * 100L) << c.seconds;
    EXPECT_EQ(waits.pumps, c.pumps) << c.seconds;
  }
}

TEST(DirClassFileOperationsTest, SuccessReturnsAtOnceAndALateSuccessEndsTheRetries) {
  FakeWaits waits;
  TempDir dir;
  std::string file = dir.Write("a.xdw", "x");
  DirClass::DeleteFile(file, 5, true);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(waits.sleeps, 0);

  // The source shows up while the move is being retried (a scanner finishing its file).
  std::string from = dir.File("late.xdw");
  // The delete above left the count at 0, so the third wait here follows the third failed attempt
  // of the move. The file then exists, the fourth attempt succeeds and the count stays at 3.
  waits.onSleep = [&](int sleeps) {
    if (sleeps == 3) dir.Write("late.xdw", "scan");
  };
  DirClass::MoveFile(from, dir.File("moved.xdw"), 5, false);
  EXPECT_EQ(waits.sleeps, 3);
  EXPECT_EQ(TempDir::Read(dir.File("moved.xdw")), "scan");
}

TEST(DirClassFileOperationsTest, DescriptionsCarryTheSystemCodeMessageAndArguments) {
  FakeWaits waits;
  TempDir dir;
  dir.Write("taken.xdw", "old");
  dir.Write("src.xdw", "new");
  // A file inside makes the folder non-empty, which the RemoveDirectory case needs to get 145
  // instead of removing it.
  dir.Write("full/f.txt", "");
  const std::string kNotFound = "指定されたファイルが見つかりません。\r\n";
  const std::string kNoPath = "指定されたパスが見つかりません。\r\n";
  struct Case {
    std::function<void()> action;
    std::string description;
  };
  // Zero seconds keeps each case to one attempt. The cases share src.xdw, taken.xdw and full, so
  // each one relies on the earlier ones having changed nothing. Code 2 means that the last name is
  // missing, code 3 that a folder on the way to it is; for a move, a missing target folder also
  // gives 3. ChangeFolder reports under the name SetCurrentDirectory and gives 2 for a missing
  // folder.
  const Case cases[] = {
      {[&] { DirClass::DeleteFile(dir.File("none.xdw"), 0, false); },
       "DeleteFile(2)" + kNotFound + "FileName = \"" + dir.File("none.xdw") + "\""},
      {[&] { DirClass::DeleteFile(dir.File("nodir/none.xdw"), 0, false); },
       "DeleteFile(3)" + kNoPath + "FileName = \"" + dir.File("nodir/none.xdw") + "\""},
      {[&] { DirClass::DeleteFile(dir.File("full"), 0, false); },
       "DeleteFile(5)アクセスが拒否されました。\r\nFileName = \"" + dir.File("full") + "\""},
      {[&] { DirClass::MoveFile(dir.File("src.xdw"), dir.File("taken.xdw"), 0, false); },
       "MoveFile(183)既に存在するファイルを作成することはできません。\r\nFromFileName = \"" +
           dir.File("src.xdw") + "\" ToFileName = \"" + dir.File("taken.xdw") + "\""},
      {[&] { DirClass::MoveFile(dir.File("none.xdw"), dir.File("x.xdw"), 0, false); },
       "MoveFile(2)" + kNotFound + "FromFileName = \"" + dir.File("none.xdw") +
           "\" ToFileName = \"" + dir.File("x.xdw") + "\""},
      {[&] { DirClass::MoveFile(dir.File("src.xdw"), dir.File("nodir/x.xdw"), 0, false); },
       "MoveFile(3)" + kNoPath + "FromFileName = \"" + dir.File("src.xdw") +
           "\" ToFileName = \"" + dir.File("nodir/x.xdw") + "\""},
      {[&] { DirClass::CreateDirectory(dir.File("full"), 0, false); },
       "CreateDirectory(183)既に存在するファイルを作成することはできません。\r\nPath = \"" +
           dir.File("full") + "\""},
      {[&] { DirClass::RemoveDirectory(dir.File("full"), 0, false); },
       "RemoveDirectory(145)ディレクトリが空ではありません。\r\nPath = \"" + dir.File("full") + "\""},
      {[&] { DirClass::RemoveDirectory(dir.File("taken.xdw"), 0, false); },
       "RemoveDirectory(267)ディレクトリ名が無効です。\r\nPath = \"" + dir.File("taken.xdw") + "\""},
      {[&] { DirClass::ChangeFolder(dir.File("nodir"), 0, false); },
       "SetCurrentDirectory(2)" + kNotFound + "FolderName = \"" + dir.File("nodir") + "\""},
  };
  for (const auto& c : cases) {
    auto error = ErrorOf(c.action);
    EXPECT_EQ(error.Number(), kErrFileOperation);
    EXPECT_EQ(error.Description(), c.description);
  }
  // Different contents show that the refused move neither replaced the target nor used up the
  // source.
  EXPECT_EQ(TempDir::Read(dir.File("taken.xdw")), "old");
  EXPECT_EQ(TempDir::Read(dir.File("src.xdw")), "new");
}

TEST(DirClassFileOperationsTest, FolderOperationsAndChangeFolder) {
  FakeWaits waits;
  TempDir dir;
  DirClass::CreateDirectory(dir.File("new"), 0, false);
  EXPECT_TRUE(fs::is_directory(dir.File("new")));
  // MoveFile takes folders as well as files, so it serves as the rename here.
  DirClass::MoveFile(dir.File("new"), dir.File("renamed"), 0, false);
  EXPECT_TRUE(fs::is_directory(dir.File("renamed")));
  // The current folder belongs to the whole process. It is put back before the renamed folder is
  // removed, so that neither the removal nor later tests run from inside it.
  auto before = fs::current_path();
  DirClass::ChangeFolder(dir.File("renamed"), 0, false);
  EXPECT_EQ(fs::current_path(), fs::path(dir.File("renamed")));
  fs::current_path(before);
  DirClass::RemoveDirectory(dir.File("renamed"), 0, false);
  EXPECT_FALSE(fs::exists(dir.File("renamed")));
}

TEST(DirClassFileOperationsTest, LastDllErrorTextGivesTheSystemMessages) {
  // The messages bring their own CR LF, which is why the descriptions in the test above put the
  // argument directly after them.
  EXPECT_EQ(DirClass::LastDllErrorText(2), "指定されたファイルが見つかりません。\r\n");
  EXPECT_EQ(DirClass::LastDllErrorText(32),
            "プロセスはファイルにアクセスできません。別のプロセスが使用中です。\r\n");
  EXPECT_EQ(DirClass::LastDllErrorText(80), "ファイルがあります。\r\n");
  // A code without a message gives an empty text, not an error.
  EXPECT_EQ(DirClass::LastDllErrorText(0x12345), "");
  EXPECT_EQ(DirClass::LastDllErrorText(-1), "");
  // A Linux error without a Windows counterpart keeps the platform's own words.
  EXPECT_FALSE(SystemErrorMessage(SystemErrorCode(EPROTO)).empty());
}

// Calls the cross-device path directly, so copying and removing are tested even though both names
// lie in one folder.
TEST(NoReplaceMoveTest, MovingAcrossFileSystemsCopiesThenRemovesAndNeverReplaces) {
  TempDir dir;
  std::string from = dir.Write("scan.xdw", "document bytes");
  ::chmod(from.c_str(), 0640);
  // A fixed time long past cannot be mistaken for the moment of copying when the target's time is
  // checked below.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, from.c_str(), times, 0);

  std::string taken = dir.Write("taken.xdw", "keep me");
  EXPECT_EQ(MoveAcrossFileSystems(from, taken), kSystemErrorAlreadyExists);
  EXPECT_EQ(TempDir::Read(taken), "keep me");
  // A refused move must leave the source whole, since it is then still the only copy of the
  // document.
  EXPECT_EQ(TempDir::Read(from), "document bytes");

  std::string to = dir.File("moved.xdw");
  EXPECT_EQ(MoveAcrossFileSystems(from, to), 0u);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(TempDir::Read(to), "document bytes");
  struct stat st;
  ASSERT_EQ(::stat(to.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permission bits, which the copy has to carry
  // over.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);

  fs::create_directory(dir.Path() / "folder");
  // Folders are not copied; the caller gets the not-same-device code back.
  EXPECT_EQ(MoveAcrossFileSystems(dir.File("folder"), dir.File("elsewhere")), kSystemErrorNotSameDevice);
  // For a taken target the bare copy answers with a different code than the move does above, so
  // callers cannot treat the two alike.
  EXPECT_EQ(CopyNoReplace(to, taken), kSystemErrorFileExists);
  EXPECT_EQ(TempDir::Read(taken), "keep me");
}

TEST(NoReplaceMoveTest, MovesToAnotherRealFileSystem) {
  TempDir dir;
  struct stat here, shm;
  // The order matters: the device numbers may be read only once both stat calls have succeeded.
  // Equal devices would make this an ordinary rename and prove nothing about crossing.
  if (::stat(dir.Str().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 ||
      here.st_dev == shm.st_dev || ::access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
  char pattern[] = "/dev/shm/veskolm-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string other = pattern;
  std::string from = dir.Write("scan.xdw", "page");
  std::string taken = other + "/taken.xdw";
  { std::ofstream(taken) << "keep"; }
  EXPECT_EQ(MoveNoReplace(from, taken), kSystemErrorAlreadyExists);
  EXPECT_EQ(TempDir::Read(taken), "keep");
  EXPECT_EQ(MoveNoReplace(from, other + "/scan.xdw"), 0u);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(TempDir::Read(other + "/scan.xdw"), "page");
  // This folder lies outside the TempDir and has to be removed by hand.
  fs::remove_all(other);
}

}  // namespace
}  // namespace veskolm::common
