// Name and path texts, existence tests, collision-free names and folder creation.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "common/files/FileSystemCalls.h"
#include "support/FakeWaits.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Checks how DirClass takes names and paths apart, cleans them, tests whether they exist, and
// finds or creates free ones. The text functions work on strings alone and share one table; the
// other tests use a real TempDir, because their answers depend on what is on disk. CreateFileName
// and CreateFolderName only propose a name, whereas CreateFolder makes the folders. CreateFolder
// also cleans each level's name, so callers must go on with the path it returns and not the one
// they passed.
TEST(DirClassNamesTest, TextOperations) {
  struct Case {
    std::string (*operation)(const std::string&);
    const char* input;
    const char* expected;
  };
  // A lambda without captures converts to a plain function pointer, which lets the two-argument
  // PathInFolder fit the table.
  const auto inFolder = [](const std::string& folder) {
    return DirClass::PathInFolder(folder, "n.txt");
  };
  const Case cases[] = {
      {DirClass::GetFileTypeString, "archive.tar.gz", "gz"},
      {DirClass::GetBeforeFileTypeString, "archive.tar.gz", "archive.tar"},
      {DirClass::GetFileTypeString, "README", "README"},
      {DirClass::GetBeforeFileTypeString, "README", "README"},
      {DirClass::GetFileTypeString, "name.", ""},
      {DirClass::AddYen, "/a", "/a/"},
      {DirClass::AddYen, "/a/", "/a/"},
      {DirClass::AddYen, "", "/"},
      {inFolder, "/a", "/a/n.txt"},
      {inFolder, "/a/", "/a/n.txt"},
      {inFolder, "", "/n.txt"},
      {DirClass::DelYen, "/a///", "/a"},
      {DirClass::FolderFormat, "/a///", "/a"},
      {DirClass::DelYen, "/", ""},
      {DirClass::GetPathFromFullPath, "/a/b.xdw", "/a/"},
      {DirClass::GetFileNameFromFullPath, "/a/b.xdw", "b.xdw"},
      {DirClass::GetPathFromFullPath, "b.xdw", ""},
      {DirClass::GetFileNameFromFullPath, "b.xdw", "b.xdw"},
      {DirClass::DeleteCanNotUseFileName, " a\\b/c:d*e?f\"g<h>i|j\r\nk\tl\rm\nn ", "abcdefghijklmn"},
      {DirClass::DeleteCanNotUseFileName, " :*? \t ", ""},
      {DirClass::DeleteCanNotUseFileName, "請求書　2026", "請求書　2026"},
      {DirClass::DeleteCanNotUseFileName, "  a b  ", "a b"},
      {DirClass::DeleteCanNotUseFileName, "a b:", "a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.operation(c.input), c.expected) << c.input;
  // A NUL from recognised data would end the name at the system call.
  EXPECT_EQ(DirClass::DeleteCanNotUseFileName(std::string("x\0y\0", 4)), "xy");
  // The explicit length keeps the text after the NUL in the string. StripNull cuts at the first
  // NUL, whereas DeleteCanNotUseFileName above drops the NULs and keeps what follows them.
  EXPECT_EQ(DirClass::StripNull(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(DirClass::StripNull("abc"), "abc");
}

TEST(DirClassNamesTest, ExistenceTests) {
  TempDir dir;
  std::string file = dir.Write("f.txt", "x");
  fs::create_directory(dir.Path() / "sub");
  fs::create_symlink(dir.Path() / "missing", dir.Path() / "dangling");
  EXPECT_TRUE(DirClass::ExistsFile(file));
  // Despite its name, ExistsFile also answers true for a folder: it tells whether a name is taken,
  // not what kind of thing has it.
  EXPECT_TRUE(DirClass::ExistsFile(dir.File("sub")));
  EXPECT_TRUE(DirClass::ExistsFile(dir.File("dangling")));  // the name is taken
  EXPECT_FALSE(DirClass::ExistsFile(dir.File("none")));
  EXPECT_FALSE(DirClass::ExistsFile(""));
  EXPECT_TRUE(DirClass::ExistsDir(dir.File("sub")));
  // The trailing slash that Str(true) adds does not disturb the test.
  EXPECT_TRUE(DirClass::ExistsDir(dir.Str(true)));
  EXPECT_FALSE(DirClass::ExistsDir(file));
  EXPECT_FALSE(DirClass::ExistsDir(dir.File("none")));
}

TEST(DirClassNamesTest, CreateFileNameNumbersFromTheGivenName) {
  TempDir dir;
  EXPECT_EQ(DirClass::CreateFileName("report.xdw", dir.Str()), "report.xdw");
  dir.Write("report.xdw", "");
  // With the plain name and _0001 both taken, the next free number is 2. The answer is the bare
  // name, without the folder.
  dir.Write("report_0001.xdw", "");
  EXPECT_EQ(DirClass::CreateFileName("report.xdw", dir.Str()), "report_0002.xdw");
  // A folder of that name blocks the name too.
  fs::create_directory(dir.Path() / "scan.xdw");
  EXPECT_EQ(DirClass::CreateFileName("scan.xdw", dir.Str(true)), "scan_0001.xdw");
  // A taken name without an extension is numbered as a whole.
  dir.Write("README", "");
  EXPECT_EQ(DirClass::CreateFileName("README", dir.Str()), "README_0001");
}

TEST(DirClassNamesTest, CreateFileNameOverflowsAfterTheLastSuffix) {
  TempDir dir;
  dir.Write("a.x", "");
  // Takes every name the search can try: a.x itself and the suffixes 1 to 32766. Four digits are
  // only the minimum width, so the last name is a_32766.x.
  for (int i = 1; i <= 32766; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "a_%04d.x", i);
    std::ofstream(dir.Path() / name);
  }
  try {
    DirClass::CreateFileName("a.x", dir.Str());
    FAIL() << "no overflow";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrOverflow);
  }
  // Freeing just the last name shows that 32766 itself is still tried before the overflow is
  // raised.
  fs::remove(dir.Path() / "a_32766.x");
  EXPECT_EQ(DirClass::CreateFileName("a.x", dir.Str()), "a_32766.x");
}

TEST(DirClassNamesTest, CreateFolderNameSkipsOnlyFolders) {
  TempDir dir;
  std::string base = dir.File("out");
  EXPECT_EQ(DirClass::CreateFolderName(base), base);
  fs::create_directory(base);
  fs::create_directory(base + "_0001");
  EXPECT_EQ(DirClass::CreateFolderName(base), base + "_0002");
  // A plain file does not block a folder name, whereas a folder does block a file name in
  // CreateFileName. The answer here is the full path.
  dir.Write("file", "");
  EXPECT_EQ(DirClass::CreateFolderName(dir.File("file")), dir.File("file"));
}

TEST(DirClassNamesTest, CreateFolderBuildsEveryMissingLevelWithCleanNames) {
  TempDir dir;
  fs::create_directory(dir.Path() / "a");
  std::string made = DirClass::CreateFolder(dir.File("a/b/c") + "/", 0);
  // The level that exists is kept, the two missing ones are made, and the trailing slash is gone
  // from the answer.
  EXPECT_EQ(made, dir.File("a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "a/b/c"));

  // Each level's name is cleaned; the answer is the path as created.
  made = DirClass::CreateFolder(dir.File("a/x:y/請求*書 "), 0);
  // The colon, the asterisk and the space at the end are dropped: x:y becomes xy.
  EXPECT_EQ(made, dir.File("a/xy/請求書"));
  EXPECT_TRUE(fs::is_directory(made));

  // Nothing missing: the path itself, nothing created.
  EXPECT_EQ(DirClass::CreateFolder(dir.File("a/b"), 0), dir.File("a/b"));
  // The root, and a single relative name, leave no level to build.
  EXPECT_EQ(DirClass::CreateFolder("/", 0), "");
  // An empty answer therefore does not name a folder, and nothing is raised to say so.
  EXPECT_EQ(DirClass::CreateFolder("relative", 0), "");
}

TEST(DirClassNamesTest, CreateFolderFailsAtTheLevelItCannotCreate) {
  testing::FakeWaits waits;
  TempDir dir;
  fs::create_directory(dir.Path() / "a");
  dir.Write("a/plain", "");  // a file where a level should go
  try {
    DirClass::CreateFolder(dir.File("a/plain/sub"), 0);
    FAIL() << "no error";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrFileOperation);
    // The path in the text is the level that failed, a/plain, not the whole path asked for.
    EXPECT_EQ(error.Description(),
              "CreateDirectory(183)既に存在するファイルを作成することはできません。\r\nPath = \"" +
                  dir.File("a/plain") + "\"");
  }
}

// Two runs filing into the same new folders: the one whose mkdir comes second finds the folder
// the other just made, and goes on into it.
TEST(DirClassNamesTest, CreateFolderTakesALevelAnotherProgramMadeMeanwhile) {
  TempDir dir;
  // The action makes the folder "out" itself, so CreateFolder meets a level that was missing when
  // the test began.
  ScopedFileCallAction other(kFileCallMakeFolder, 1,
                             [&] { fs::create_directory(dir.Path() / "out"); });
  EXPECT_EQ(DirClass::CreateFolder(dir.File("out/2026"), 0), dir.File("out/2026"));
  // Without this check the test would also pass if the other program's step had not taken place.
  EXPECT_TRUE(other.Ran());
  // A level that turns out to exist is accepted when it is a folder; the test above shows that a
  // plain file in its place is an error.
  EXPECT_TRUE(fs::is_directory(dir.Path() / "out/2026"));
}

}  // namespace
}  // namespace veskolm::common
