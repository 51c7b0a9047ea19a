// CommonLibClass: paths, the retrying file operations with and without numbered names, and work
// folders, on real files in a temporary folder; waits go through the thread's sleep seam.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "tests/support/FakeWaits.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;

// Returns a copy of the error the call raised, for checks on its number, source and texts. If
// nothing is raised it records a failure and returns an error with number 0 and empty texts, so
// the caller's checks still run. Exceptions of other types pass through.
RaisedError ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RaisedError& e) {
    return e;
  }
  ADD_FAILURE() << "no error raised";
  return RaisedError(0, "", "");
}

TEST(CommonLibClassFilesTest, PathTexts) {
  const CommonLibClass lib;
  struct Case {
    std::string path;
    std::string fileName;
    std::string folder;
    std::string folderFormat;
    std::string addYen;
  };
  // The folder part keeps its separators as they are, so "/data//" stays whole, while FolderFormat
  // drops all of them at the end and turns "/" into an empty text. AddYen adds a separator only
  // where none ends the text, and so makes "/" out of an empty one.
  const Case cases[] = {
      {"/data/a.txt", "a.txt", "/data/", "/data/a.txt", "/data/a.txt/"},
      {"/data//", "", "/data//", "/data", "/data//"},
      {"a.txt", "a.txt", "", "a.txt", "a.txt/"},
      {"/", "", "/", "", "/"},
      {"", "", "", "", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(lib.GetFileNameFromFullPath(c.path), c.fileName);
    EXPECT_EQ(lib.GetPathFromFullPath(c.path), c.folder);
    EXPECT_EQ(lib.FolderFormat(c.path), c.folderFormat);
    EXPECT_EQ(lib.AddYen(c.path), c.addYen);
  }
}

TEST(CommonLibClassFilesTest, ExistsDirIsTrueForFilesAndFolders) {
  testing::TempDir dir;
  const CommonLibClass lib;
  dir.Write("a.txt", "x");
  fs::create_directory(dir.File("sub"));
  EXPECT_TRUE(lib.ExistsDir(dir.File("a.txt")));
  EXPECT_TRUE(lib.ExistsDir(dir.File("sub")));
  // Separators at the end don't matter, even doubled ones.
  EXPECT_TRUE(lib.ExistsDir(dir.File("sub") + "//"));
  EXPECT_TRUE(lib.ExistsDir("/"));
  EXPECT_FALSE(lib.ExistsDir(dir.File("missing")));
  // A path that leads through a plain file counts as missing and raises nothing.
  EXPECT_FALSE(lib.ExistsDir(dir.File("a.txt/inner")));
  EXPECT_FALSE(lib.ExistsDir(""));
}

TEST(CommonLibClassFilesTest, DeleteFileRetriesForItsSecondsThenRaises6800) {
  testing::TempDir dir;
  const CommonLibClass lib;
  const std::string missing = dir.File("gone.xdw");
  struct Case {
    double seconds;
    bool events;
    int attempts;
  };
  // The time is spent in pauses of 100 ms and rounded up to whole ones: 5 seconds give 50 and 0.25
  // seconds give 3. Zero seconds still mean one try and one pause.
  for (const Case& c : {Case{0, false, 1}, Case{5, true, 50}, Case{0.25, false, 3}}) {
    testing::FakeWaits waits;
    const RaisedError e = ErrorOf([&] { lib.DeleteFile(missing, c.seconds, c.events); });
    EXPECT_EQ(e.Number(), kErrFileOperation);
    EXPECT_EQ(e.Description(), "DeleteFile(2)指定されたファイルが見つかりません。\r\nFileName = \"" +
                                   missing + "\"");
    // The field is compared with the pauses: one follows every failed try, the last one included.
    EXPECT_EQ(waits.sleeps, c.attempts);
    EXPECT_EQ(waits.sleptMs, 100L * c.attempts);
    // The message pump runs once per pause if events are asked for, and otherwise not at all.
    EXPECT_EQ(waits.pumps, c.events ? c.attempts : 0);
  }

  // A file that lets go during the retries is deleted.
  testing::FakeWaits waits;
  // The file appears during the second pause, so the third try deletes it. The count stays at 2
  // because success ends the loop without another pause, well before the ten that 1 second allows.
  waits.onSleep = [&](int sleeps) {
    if (sleeps == 2) dir.Write("gone.xdw", "x");
  };
  lib.DeleteFile(missing, 1, false);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(waits.sleeps, 2);
}

TEST(CommonLibClassFilesTest, FolderOperationsRetryAndReportTheirPath) {
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  const std::string folder = dir.File("work");
  lib.CreateDirectory(folder, 0, false);
  EXPECT_TRUE(fs::is_directory(folder));
  // Unlike CreateTempFolder, this call takes a folder that is already there as an error.
  const RaisedError exists = ErrorOf([&] { lib.CreateDirectory(folder, 0, false); });
  EXPECT_EQ(exists.Description(), "CreateDirectory(183)既に存在するファイルを作成することはできません。\r\n"
                                  "Path = \"" + folder + "\"");
  dir.Write("work/a.txt", "x");
  // RemoveDirectory doesn't empty the folder first; the file has to be removed before the second
  // call can succeed.
  const RaisedError notEmpty = ErrorOf([&] { lib.RemoveDirectory(folder, 0, false); });
  EXPECT_EQ(notEmpty.Description(), "RemoveDirectory(145)ディレクトリが空ではありません。\r\n"
                                    "Path = \"" + folder + "\"");
  fs::remove(dir.File("work/a.txt"));
  lib.RemoveDirectory(folder, 0, false);
  EXPECT_FALSE(fs::exists(folder));
  // The text comes with its line end, and a number without a text gives an empty one.
  EXPECT_EQ(lib.LastDllErrorText(80), "ファイルがあります。\r\n");
  EXPECT_EQ(lib.LastDllErrorText(999999), "");
}

// The two operations that take numbered names, run alike.
struct Operation {
  // Serves both as the name of the test instance and as the word that begins the error
  // description.
  const char* name;
  // One pointer type fits both operations. The arguments are source, target, seconds to retry,
  // whether to pump events, and whether a taken target gets a numbered name; the result is the
  // path really used.
  std::string (CommonLibClass::*call)(const std::string&, const std::string&, double, bool,
                                      bool) const;
  bool keepsSource;
  // The two operations report a taken target with different numbers and texts, so each brings its
  // own.
  std::uint32_t takenCode;
  const char* takenText;
};

// Holds no state; the parameter picks the operation, and each test below runs once for the move
// and once for the copy.
class MoveCopyTest : public ::testing::TestWithParam<Operation> {};

TEST_P(MoveCopyTest, NumberedNameWhenTheTargetIsTaken) {
  const Operation op = GetParam();
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  const std::string source = dir.Write("in/b.xdw", "new");
  dir.Write("out/b.xdw", "old");
  dir.Write("out/b_0001.xdw", "old1");

  // The plain name and _0001 are taken, so the search ends at _0002. The files already there keep
  // their content.
  const std::string used = (lib.*op.call)(source, dir.File("out/b.xdw"), 0, false, true);
  EXPECT_EQ(used, dir.File("out/b_0002.xdw"));
  EXPECT_EQ(testing::TempDir::Read(used), "new");
  EXPECT_EQ(testing::TempDir::Read(dir.File("out/b.xdw")), "old");
  EXPECT_EQ(fs::exists(source), op.keepsSource);
  // Passing over taken names is not a failure and costs no pause.
  EXPECT_EQ(waits.sleeps, 0);

  // A free target is used as given, with or without the flag.
  const std::string free = dir.File("out/c.xdw");
  // After a move the source is gone, so the second call starts from the file the first one
  // produced.
  const std::string again = op.keepsSource ? source : used;
  EXPECT_EQ((lib.*op.call)(again, free, 0, false, true), free);
}

TEST_P(MoveCopyTest, TakenTargetWithoutNumberingFailsAfterItsRetries) {
  const Operation op = GetParam();
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  const std::string source = dir.Write("b.xdw", "new");
  const std::string target = dir.Write("out/b.xdw", "old");
  // 0.3 seconds give three pauses, each with a pump. Afterwards both files are as before: a failed
  // move neither overwrites the target nor loses the source.
  const RaisedError e = ErrorOf([&] { (lib.*op.call)(source, target, 0.3, true, false); });
  EXPECT_EQ(e.Number(), kErrFileOperation);
  EXPECT_EQ(e.Description(), std::string(op.name) + "(" + std::to_string(op.takenCode) + ")" +
                                 op.takenText + "\r\nFromFileName = \"" + source +
                                 "\" ToFileName = \"" + target + "\"");
  EXPECT_EQ(waits.sleeps, 3);
  EXPECT_EQ(waits.pumps, 3);
  EXPECT_EQ(testing::TempDir::Read(target), "old");
  EXPECT_TRUE(fs::exists(source));
}

TEST_P(MoveCopyTest, NumberedNameTakenBetweenAttemptsGivesWayToTheNext) {
  const Operation op = GetParam();
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  const std::string source = dir.File("b.xdw");  // appears only during the first pause
  dir.Write("out/b.xdw", "old");
  // The first try settles on b_0001 and fails because the source is missing. During the pause the
  // source appears and b_0001 is taken, so the second try finds its name gone and goes on to
  // b_0002 without another pause.
  waits.onSleep = [&](int) {
    dir.Write("b.xdw", "new");
    dir.Write("out/b_0001.xdw", "somebody else's");
  };
  const std::string used = (lib.*op.call)(source, dir.File("out/b.xdw"), 1, false, true);
  EXPECT_EQ(used, dir.File("out/b_0002.xdw"));
  EXPECT_EQ(waits.sleeps, 1);  // only the missing source counted as a failure
  EXPECT_EQ(testing::TempDir::Read(used), "new");
  EXPECT_EQ(testing::TempDir::Read(dir.File("out/b_0001.xdw")), "somebody else's");
}

TEST_P(MoveCopyTest, FailureReportsTheNumberedTargetItLastTried) {
  const Operation op = GetParam();
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  const std::string source = dir.File("missing.xdw");
  dir.Write("out/b.xdw", "old");
  // The free name is chosen before the missing source is noticed, so the message gives b_0001 and
  // not the target that was passed in.
  const RaisedError e = ErrorOf([&] { (lib.*op.call)(source, dir.File("out/b.xdw"), 0, false, true); });
  EXPECT_EQ(e.Description(), std::string(op.name) + "(2)指定されたファイルが見つかりません。\r\n"
                                 "FromFileName = \"" + source + "\" ToFileName = \"" +
                                 dir.File("out/b_0001.xdw") + "\"");
}

TEST_P(MoveCopyTest, BareTargetNameIsNumberedInTheCurrentFolder) {
  const Operation op = GetParam();
  testing::TempDir dir;
  const CommonLibClass lib;
  const std::string source = dir.Write("in/b.xdw", "new");
  dir.Write("b.xdw", "old");
  // A target without a folder part is looked up in the current folder, so the test moves there and
  // must move back.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.Path());
  std::string used;
  // Catches what the call may throw, so that the line restoring the current folder is reached in
  // any case.
  EXPECT_NO_THROW(used = (lib.*op.call)(source, "b.xdw", 0, false, true));
  fs::current_path(cwd);
  // The result stays as bare as the target was; no folder is put in front of it.
  EXPECT_EQ(used, "b_0001.xdw");
  EXPECT_EQ(testing::TempDir::Read(dir.File("b_0001.xdw")), "new");
}

// A run files one file after another into the folder the last one went to, without looking
// for it again; a folder that somebody removed meanwhile is made again by the move or copy that
// misses it, without a wait, and only a folder taken so.
TEST_P(MoveCopyTest, ATargetFolderRemovedDuringARunIsMadeAgain) {
  const Operation op = GetParam();
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  const std::string folder = dir.File("out/2026");
  // Creates the folder and also marks it as taken, which is what later allows a move or copy to
  // make it again.
  ASSERT_EQ(DirClass::CreateTargetFolder(folder, 0), folder);
  EXPECT_NE((lib.*op.call)(dir.Write("in/a.xdw", "a"), folder + "/a.xdw", 0, false, true), "");
  fs::remove_all(dir.File("out"));
  // Returns the path although the folder is gone: a folder already taken is not looked up again.
  // The next line makes sure that it has not been recreated yet.
  ASSERT_EQ(DirClass::CreateTargetFolder(folder, 0), folder);
  EXPECT_FALSE(fs::exists(folder));
  // Both missing levels, out and 2026, come back within this call, and no pause is counted for it.
  const std::string used = (lib.*op.call)(dir.Write("in/b.xdw", "b"), folder + "/b.xdw", 0, false, true);
  EXPECT_EQ(used, folder + "/b.xdw");
  EXPECT_EQ(testing::TempDir::Read(used), "b");
  EXPECT_EQ(waits.sleeps, 0);

  // A folder that no target folder call took as there is not made by a move into it.
  const RaisedError e = ErrorOf([&] {
    (lib.*op.call)(dir.Write("in/c.xdw", "c"), dir.File("elsewhere/c.xdw"), 0, false, true);
  });
  EXPECT_EQ(e.Number(), kErrFileOperation);
  EXPECT_FALSE(fs::exists(dir.File("elsewhere")));
}

// The codes differ for the same situation: a move onto a taken name reports 183, a copy reports
// 80.
INSTANTIATE_TEST_SUITE_P(
    Operations, MoveCopyTest,
    ::testing::Values(Operation{"MoveFile", &CommonLibClass::MoveFile, false, 183,
                                "既に存在するファイルを作成することはできません。"},
                      Operation{"CopyFile", &CommonLibClass::CopyFile, true, 80,
                                "ファイルがあります。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommonLibClassFilesTest, CreateTempFolderCreatesEveryMissingLevel) {
  testing::TempDir dir;
  const CommonLibClass lib;
  const std::string folder = dir.File("a/b/c");
  // Asking for emptying does no harm when the folder doesn't exist yet; it is just created along
  // with its parents.
  lib.CreateTempFolder(folder, 0, true);
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(CommonLibClassFilesTest, CreateTempFolderEmptiesFilesButKeepsSubfolders) {
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  dir.Write("work/a.xdw", "x");
  dir.Write("work/.hidden", "x");
  dir.Write("work/noext", "x");
  dir.Write("work/sub/keep.xdw", "x");

  // Without the last flag an existing folder keeps its files.
  lib.CreateTempFolder(dir.File("work"), 0, false);
  EXPECT_TRUE(fs::exists(dir.File("work/a.xdw")));

  // With the flag the files directly in the folder go, including hidden ones and those without an
  // extension. A separator at the end of the path is accepted.
  lib.CreateTempFolder(dir.File("work") + "/", 0, true);
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(dir.File("work"))) {
    left.push_back(fs::relative(entry.path(), dir.File("work")).string());
  }
  // The iterator gives entries in no fixed order, so they are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"sub", "sub/keep.xdw"}));
}

TEST(CommonLibClassFilesTest, CreateTempFolderPrefixesTheErrorsItPassesOn) {
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  dir.Write("file", "x");
  // A plain file stands where a parent folder is needed. The error names that parent and not the
  // folder asked for, and the source stays DirClass; only the description gains the prefix.
  const RaisedError e = ErrorOf([&] { lib.CreateTempFolder(dir.File("file/work"), 0, true); });
  EXPECT_EQ(e.Number(), kErrFileOperation);
  EXPECT_EQ(e.Source(), "DirClass");
  EXPECT_EQ(e.Description(),
            "CreateTempFolder:CreateDirectory(183)既に存在するファイルを作成することはできません。\r\n"
            "Path = \"" + dir.File("file") + "\"");
}

mode_t ModeOf(const std::string& path) {
  // Zeroed, so that a failed lstat gives mode 0. Since lstat doesn't follow links, a link would
  // show its own mode.
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  // Drops the file type and keeps the permission bits together with the set-id and sticky bits.
  return status.st_mode & 07777;
}

// The engine, often root, writes scripts it then runs and documents it then files into its work
// folders: nobody else may reach them. A work folder is the running user's own with mode 0700,
// whatever the umask; whatever else lies in its place is refused and left as it is.
TEST(CommonLibClassFilesTest, AWorkFolderIsTheRunningUsersAlone) {
  testing::TempDir dir;
  testing::FakeWaits waits;
  const CommonLibClass lib;
  // With a mask of 0 nothing is taken away from the mode, so the 0700 checked below has to come
  // from CreateTempFolder itself. The mask counts for the whole process and is put back right
  // after the call.
  const mode_t umask = ::umask(0);
  lib.CreateTempFolder(dir.File("new"), 0, false);
  ::umask(umask);
  EXPECT_EQ(ModeOf(dir.File("new")), 0700u);
  // One of the user's own that others could enter is closed; what it holds stays.
  dir.Write("open/keep", "x");
  ::chmod(dir.File("open").c_str(), 0777);
  lib.CreateTempFolder(dir.File("open"), 0, false);
  EXPECT_EQ(ModeOf(dir.File("open")), 0700u);
  EXPECT_TRUE(fs::exists(dir.File("open/keep")));

  struct Case {
    const char* what;
    std::function<void(const std::string&)> put;  // puts it at the work folder's path
    // Giving a folder to another user takes root rights, so that case is passed over without them.
    bool rootOnly;
  };
  const Case cases[] = {
      {"a link to a folder", [&](const std::string& at) {
         fs::create_directories(dir.File("elsewhere"));
         // The link leads to a folder of the running user, so it is refused for being a link and
         // not because of what it points to.
         fs::create_directory_symlink(dir.File("elsewhere"), at);
       }, false},
      {"a file", [&](const std::string& at) { dir.Write(fs::path(at).filename().string(), "x"); },
       false},
      {"a folder of another user", [&](const std::string& at) {
         fs::create_directories(at);
         ASSERT_EQ(::chown(at.c_str(), testing::OtherUserId(), testing::OtherGroupId()), 0);
       }, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && !testing::CanActAsOtherUser()) continue;
    // Each case needs a fresh path, because what was refused stays where it is.
    const std::string at = dir.File("taken" + std::to_string(++n));
    c.put(at);
    struct stat before {};
    ASSERT_EQ(::lstat(at.c_str(), &before), 0);
    // Emptying is asked for as well, yet the refusal has to come before anything is changed.
    const RaisedError e = ErrorOf([&] { lib.CreateTempFolder(at, 0, true); });
    EXPECT_EQ(e.Number(), kErrFileOperation);
    EXPECT_EQ(e.Description(),
              "CreateTempFolder:作業フォルダの場所に実行中のユーザーのフォルダではないもの "
              "(他のユーザーのフォルダ、リンク、ファイル) があるため使用できません。 Path = \"" +
                  at + "\"");
    struct stat after {};
    ASSERT_EQ(::lstat(at.c_str(), &after), 0);
    // The mode includes the file type, so a link or file replaced by a folder would show here too.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
  }
}

// In a folder every user may write to (the all-users folder of an older setup, say), another
// user can neither put a file into the work folder nor read what it holds.
TEST(CommonLibClassFilesTest, ASecondUserCannotReachAWorkFolder) {
  if (!testing::CanActAsOtherUser()) GTEST_SKIP() << "needs root and a second user";
  testing::TempDir dir;
  const CommonLibClass lib;
  ::chmod(dir.Str().c_str(), 01777);
  // The parent is now open to every user, with the sticky bit set, so it is the work folder's own
  // mode that has to keep the other user out.
  const std::string work = dir.File("temp_VeskolmService_1");
  lib.CreateTempFolder(work, 0, false);
  dir.Write("temp_VeskolmService_1/TempArrangemetScript.sh", "echo mine\n");
  // Overwriting a file, adding one and reading one must all end with an error for the other user.
  // The checks after them confirm from the owner's side that nothing got in.
  EXPECT_NE(testing::RunAsOtherUser("echo evil > '" + work + "/TempArrangemetScript.sh'"), 0);
  EXPECT_NE(testing::RunAsOtherUser("echo evil > '" + work + "/other.sh'"), 0);
  EXPECT_NE(testing::RunAsOtherUser("cat '" + work + "/TempArrangemetScript.sh'"), 0);
  EXPECT_EQ(testing::TempDir::Read(work + "/TempArrangemetScript.sh"), "echo mine\n");
  EXPECT_FALSE(fs::exists(work + "/other.sh"));
  // The same user-to-be, had it made the folder first, gets it refused.
  EXPECT_EQ(testing::RunAsOtherUser("mkdir -m 777 '" + dir.File("temp_VeskolmService_2") + "'"), 0);
  // This folder has the wrong owner, so it is refused even though its mode would let the running
  // user write to it.
  EXPECT_THROW(lib.CreateTempFolder(dir.File("temp_VeskolmService_2"), 0, false), RaisedError);
}

}  // namespace
}  // namespace veskolm::common
