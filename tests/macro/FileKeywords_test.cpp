// The file and folder keywords through one evaluation pass, on real files in a temporary
// folder: results, never replacing a target, the retry time, and the keywords' own errors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "KeywordTestSupport.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "support/TempDir.h"

namespace veskolm::macro {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::Evaluate;

// Runs the keywords on real files below a temporary folder. The thread's sleep is replaced by a
// counter, so a test can check how long a keyword would have waited without waiting itself.
class FileKeywordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::ThisThread().sleeper = [this](std::chrono::milliseconds ms) { slept_ += ms; };
  }
  // The sleeper captures this fixture, so it must be gone before the fixture is.
  void TearDown() override { common::ThisThread().sleeper = nullptr; }

  std::string Path(const std::string& name) const { return dir_.File(name); }
  bool Exists(const std::string& name) const { return fs::exists(Path(name)); }

  // The keyword's 6300 error must name the keyword and wrap the caught error's number and text.
  void ExpectKeywordError(const std::string& text, const std::string& keyword, long number,
                          const std::string& caughtStart) {
    const auto error = ErrorOf(text);
    EXPECT_EQ(error.number, common::kErrValidation) << text;
    const std::string start =
        keyword + "マクロでエラーが発生しました。No = " + std::to_string(number) + ":" + caughtStart;
    // Searching backwards from position 0 can match only there, so this tests the beginning of the
    // description.
    EXPECT_EQ(error.description.rfind(start, 0), 0u) << error.description;
    // Cuts off the outer braces, so the text must be exactly one call: "{%DELETE_FILE(x)}" must be
    // quoted at the end of the error as "%DELETE_FILE(x)".
    const std::string call = text.substr(1, text.size() - 2);
    EXPECT_TRUE(error.description.ends_with(" マクロ=" + call)) << error.description;
  }

  veskolm::testing::TempDir dir_;
  std::chrono::milliseconds slept_{0};
};

TEST_F(FileKeywordsTest, CreateFolderBuildsEveryLevelWithCleanedNames) {
  const std::string root = dir_.Str();
  // The colon and the asterisk are dropped from the level names and the last slash goes:
  // "a:b/c*d/" becomes "ab/cd". The missing "out" above them is created too.
  EXPECT_EQ(Evaluate("{%CREATE_FOLDER(" + root + "/out/a:b/c*d/)}"), root + "/out/ab/cd");
  EXPECT_TRUE(fs::is_directory(root + "/out/ab/cd"));
  EXPECT_EQ(Evaluate("{%CREATE_FOLDER(" + root + "/out)}"), root + "/out");
  // A name without any separator creates nothing and answers with empty text, not with an error.
  EXPECT_EQ(Evaluate("[{%CREATE_FOLDER(plainname)}]"), "[]");
  EXPECT_FALSE(fs::exists("plainname"));
  // A plain file where a parent folder is needed makes the creation fail.
  dir_.Write("file", "x");
  ExpectKeywordError("{%CREATE_FOLDER(" + root + "/file/sub)}", "CREATE_FOLDER", 6800,
                     "CreateDirectory(");
}

TEST_F(FileKeywordsTest, ChangeFolderMovesTheProcessAndRelativePathsFollow) {
  // The current folder belongs to the whole process, so it has to be put back for the tests that
  // follow.
  const fs::path before = fs::current_path();
  dir_.Write("here.txt", "x");
  // Both calls are in one pass, so the relative name is found only if the folder has already
  // changed when the second call runs.
  EXPECT_EQ(Evaluate("[{%CHANGE_FOLDER(" + dir_.Str() + ")}]{%EXISTS_FILE(here.txt)}"), "[]True");
  // The system reports the current folder with symbolic links resolved, so the temporary path is
  // resolved as well before comparing.
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_.Path()));
  fs::current_path(before);
  ExpectKeywordError("{%CHANGE_FOLDER(" + Path("missing") + ")}", "CHANGE_FOLDER", 6800,
                     "SetCurrentDirectory(");
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(FileKeywordsTest, DeleteFileAndFolder) {
  const std::string file = dir_.Write("a.txt", "x");
  EXPECT_EQ(Evaluate("{%DELETE_FILE(" + file + ")}"), file);
  EXPECT_FALSE(Exists("a.txt"));
  // Deleting a file that is already gone is no error; the empty answer tells it from a real
  // deletion, which answers with the path.
  EXPECT_EQ(Evaluate("[{%DELETE_FILE(" + file + ")}]"), "[]");
  fs::create_directories(Path("old"));
  // The answer is the path as written, with its trailing slash.
  EXPECT_EQ(Evaluate("{%DELETE_FOLDER(" + Path("old") + "/)}"), Path("old") + "/");
  EXPECT_FALSE(Exists("old"));
  EXPECT_EQ(Evaluate("[{%DELETE_FOLDER(" + Path("old") + ")}]"), "[]");
  // Only an empty folder can be removed, so one file inside must make the call fail and survive
  // it.
  dir_.Write("full/keep.txt", "x");
  ExpectKeywordError("{%DELETE_FOLDER(" + Path("full") + ")}", "DELETE_FOLDER", 6800,
                     "RemoveDirectory(");
  EXPECT_TRUE(Exists("full/keep.txt"));
  ExpectKeywordError("{%DELETE_FILE(" + Path("full") + ")}", "DELETE_FILE", 6800, "DeleteFile(");
}

TEST_F(FileKeywordsTest, ExistenceTests) {
  dir_.Write("f.txt", "x");
  fs::create_directories(Path("d"));
  // EXISTS_FILE is True for a folder too, while EXISTS_FOLDER below is True for a folder only.
  EXPECT_EQ(Evaluate("{%EXISTS_FILE(" + Path("f.txt") + ")}{%EXISTS_FILE(" + Path("d") +
                     ")}{%EXISTS_FILE(" + Path("none") + ")}"),
            "TrueTrueFalse");
  EXPECT_EQ(Evaluate("{%EXISTS_FOLDER(" + Path("f.txt") + ")}{%EXISTS_FOLDER(" + Path("d") + ")}"),
            "FalseTrue");
}

TEST_F(FileKeywordsTest, CopyAndMoveNeverReplaceATarget) {
  const std::string source = dir_.Write("in/a.pdf", "source");
  dir_.Write("out/taken.pdf", "old");
  EXPECT_EQ(Evaluate("[{%COPY_FILE(" + source + "," + Path("out/a.pdf") + ")}]"), "[]");
  EXPECT_EQ(veskolm::testing::TempDir::Read(Path("out/a.pdf")), "source");
  ExpectKeywordError("{%COPY_FILE(" + source + "," + Path("out/taken.pdf") + ")}", "COPY_FILE",
                     6800, "CopyFile(");
  EXPECT_EQ(veskolm::testing::TempDir::Read(Path("out/taken.pdf")), "old");

  EXPECT_EQ(Evaluate("[{%MOVE_FILE(" + Path("out/a.pdf") + "," + Path("out/b,c.pdf") + ")}]"),
            "[]");  // the target may hold a plain comma
  EXPECT_FALSE(Exists("out/a.pdf"));
  EXPECT_TRUE(Exists("out/b,c.pdf"));
  ExpectKeywordError("{%MOVE_FILE(" + Path("out/b,c.pdf") + "," + Path("out/taken.pdf") + ")}",
                     "MOVE_FILE", 6800, "MoveFile(");
  EXPECT_EQ(veskolm::testing::TempDir::Read(Path("out/taken.pdf")), "old");
  // A refused move must leave the source where it was.
  EXPECT_TRUE(Exists("out/b,c.pdf"));
}

TEST_F(FileKeywordsTest, TheRetryTimeGovernsTheAttempts) {
  dir_.Write("taken", "x");
  dir_.Write("src", "x");
  // Built by hand because Evaluate sets the retry time to zero, which would hide the default.
  MacroReplaceClass processor;
  processor.SetMainDefaultKeyword();  // the default retry time: 50 attempts, 100 ms after each
  EXPECT_THROW(processor.MacroReplace("{%COPY_FILE(" + Path("src") + "," + Path("taken") + ")}"),
               common::RaisedError);
  // The last failed attempt is followed by a sleep too: 50 times 100 ms is 5000, while sleeping
  // only between attempts would give 4900.
  EXPECT_EQ(slept_, std::chrono::milliseconds(5000));
}

TEST_F(FileKeywordsTest, MultiCopyNumbersItsTargets) {
  const std::string source = dir_.Write("in/a.pdf", "pdf");
  // [No] in the target is replaced by the number of the copy, from 1 up to the count of 3.
  EXPECT_EQ(Evaluate("[{%MULTI_COPY_FILE(" + source + "," + Path("out_[No].pdf") + ",3)}]"), "[]");
  for (const char* name : {"out_1.pdf", "out_2.pdf", "out_3.pdf"}) EXPECT_TRUE(Exists(name)) << name;
  EXPECT_FALSE(Exists("out_4.pdf"));
  EXPECT_EQ(Evaluate("[{%MULTI_COPY_FILE(" + source + "," + Path("none_[No].pdf") + ",0)}]"), "[]");
  EXPECT_FALSE(Exists("none_1.pdf"));
  // Without [No] both copies have the same target, so the second one runs into the first.
  ExpectKeywordError("{%MULTI_COPY_FILE(" + source + "," + Path("same.pdf") + ",2)}",
                     "MULTI_COPY_FILE", 6800, "CopyFile(");
  EXPECT_TRUE(Exists("same.pdf"));  // the first copy stays
  // 40000 is beyond the 32767 of a signed 16-bit count, so the overflow, number 6, is what gets
  // wrapped.
  ExpectKeywordError("{%MULTI_COPY_FILE(" + source + "," + Path("x[No]") + ",40000)}",
                     "MULTI_COPY_FILE", 6, "");
}

TEST_F(FileKeywordsTest, IsFolderEmpty) {
  // Anything inside makes a folder non-empty: a subfolder without files, a dot file or a name
  // without an extension.
  fs::create_directories(Path("empty"));
  fs::create_directories(Path("withdir/sub"));
  dir_.Write("hidden/.secret", "x");
  dir_.Write("plain/noext", "x");
  EXPECT_EQ(Evaluate("{%IS_FOLDER_EMPTY(" + Path("empty") + ")}"), "True");
  EXPECT_EQ(Evaluate("{%IS_FOLDER_EMPTY(" + Path("withdir") + ")}"), "False");
  EXPECT_EQ(Evaluate("{%IS_FOLDER_EMPTY(" + Path("hidden") + ")}"), "False");
  EXPECT_EQ(Evaluate("{%IS_FOLDER_EMPTY(" + Path("plain") + "/)}"), "False");
  ExpectKeywordError("{%IS_FOLDER_EMPTY(" + Path("missing") + ")}", "IS_FOLDER_EMPTY", 6800,
                     "SerchFileName(");
  EXPECT_EQ(slept_.count(), 0);  // fails at once
}

TEST_F(FileKeywordsTest, GetSequenceFileName) {
  dir_.Write("a.pdf", "x");
  dir_.Write("a_0001.pdf", "x");
  // "a.pdf" and "a_0001.pdf" are taken, so the next free number is 0002. The answer is the bare
  // file name without its folder, and a free name such as "b.pdf" comes back unchanged.
  EXPECT_EQ(Evaluate("{%GET_SEQUENCE_FILENAME(" + Path("a.pdf") + ")}"), "a_0002.pdf");
  EXPECT_EQ(Evaluate("{%GET_SEQUENCE_FILENAME(" + Path("b.pdf") + ")}"), "b.pdf");
}

TEST_F(FileKeywordsTest, FileTimes) {
  const std::string file = dir_.Write("t.txt", "x");
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 5 January 2024, 9:03:07 local time;
  // tm_isdst of -1 leaves daylight saving to mktime.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 3;
  local.tm_sec = 7;
  local.tm_isdst = -1;
  // The first entry is the access time, the second the write time. The 450 ms must vanish from the
  // text, and the hour is printed as "9" without a leading zero.
  const timespec times[2] = {{std::mktime(&local), 450'000'000}, {std::mktime(&local), 450'000'000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(Evaluate("{%GET_LAST_WRITE_TIME(" + file + ")}"), "2024/01/05 9:03:07");
  EXPECT_EQ(Evaluate("{%GET_LAST_ACCESS_TIME(" + file + ")}"), "2024/01/05 9:03:07");
  // utimensat cannot set a creation time, so there is no fixed value to compare with.
  EXPECT_FALSE(Evaluate("{%GET_CREATION_TIME(" + file + ")}").empty());
  ExpectKeywordError("{%GET_LAST_WRITE_TIME(" + Path("gone") + ")}", "GET_LAST_WRITE_TIME", 6500,
                     "GetFileTimeLastWrite(");
  // 3200 ms in all, although Evaluate and ErrorOf both pass a retry time of zero: this wait does
  // not depend on that setting.
  EXPECT_EQ(slept_, std::chrono::milliseconds(16 * 200));
}

TEST_F(FileKeywordsTest, ArgumentsThatDoNotMatchStay) {
  // A missing argument, a line break in a path or a count that is no number raises nothing: the
  // call comes back as its text without the braces.
  EXPECT_EQ(Evaluate("{%COPY_FILE(onlyone)}"), "%COPY_FILE(onlyone)");
  EXPECT_EQ(Evaluate("{%EXISTS_FILE(a\nb)}"), "%EXISTS_FILE(a\nb)");
  EXPECT_EQ(Evaluate("{%MULTI_COPY_FILE(a,b,x)}"), "%MULTI_COPY_FILE(a,b,x)");
}

}  // namespace
}  // namespace veskolm::macro
