// The text file writer: modes, line ends, the code page, the open retry through the seams, the
// buffer and the clipboard.
#include "common/files/FileWriteClass.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Puts counters in place of the thread's sleep and message pump, so the waits between open
// attempts take no real time and can be checked exactly.
class FileWriteClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThisThread().sleeper = [this](std::chrono::milliseconds ms) {
      sleptMs_ += static_cast<long>(ms.count());
      ++sleeps_;
      // Runs inside the wait, after the count has gone up, so a test can change the disk between
      // two attempts to open.
      if (onSleep_) onSleep_(sleeps_);
    };
    ThisThread().messagePump = [this] { ++pumps_; };
  }
  // The seams belong to the thread and their lambdas hold this fixture's pointer, so they must go
  // before the fixture does. The reset also drops the ui pointer that the buffer test sets.
  void TearDown() override { ThisThread() = ThreadSeams{}; }

  static RaisedError ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const RaisedError& error) {
      return error;
    }
    // If the action raises nothing, the caller gets number 0, and a test that expects an error
    // number fails instead of passing unnoticed.
    return RaisedError(0, "", "");
  }

  TempDir dir_;
  long sleptMs_ = 0;
  int sleeps_ = 0;
  int pumps_ = 0;
  std::function<void(int)> onSleep_;
};

TEST_F(FileWriteClassTest, FileWriteReplacesOrAppendsByMode) {
  struct Case {
    std::string mode;
    std::string content;
  };
  // The word append in any letter case appends; the other modes here, even an empty one, replace.
  // The old text is longer than the new, so a file that was overwritten but not cut short would
  // show.
  const Case cases[] = {
      {"OUTPUT", "a\r\n\x82\xA0\r\n"},
      {"anything", "a\r\n\x82\xA0\r\n"},
      {"", "a\r\n\x82\xA0\r\n"},
      {"APPEND", "old longer content\r\na\r\n\x82\xA0\r\n"},
      {"append", "old longer content\r\na\r\n\x82\xA0\r\n"},
      {"Append", "old longer content\r\na\r\n\x82\xA0\r\n"},
  };
  for (const auto& c : cases) {
    std::string path = dir_.Write("out.txt", "old longer content\r\n");
    FileWriteClass writer;
    writer.SetLine("a");
    writer.SetLine("あ");
    writer.FileWrite(c.mode, path);
    EXPECT_EQ(TempDir::Read(path), c.content) << c.mode;
  }
  EXPECT_EQ(sleeps_, 0);
}

TEST_F(FileWriteClassTest, TheBufferStaysAfterWritingAndFileNameIsRemembered) {
  FileWriteClass writer;
  writer.SetLine("x");
  writer.FileWrite("OUTPUT", dir_.File("new.txt"));
  // The empty name falls back to the one given before, and the buffer still holds "x", so the file
  // ends up with that line twice.
  writer.FileWrite("APPEND", "");
  EXPECT_EQ(TempDir::Read(dir_.File("new.txt")), "x\r\nx\r\n");
  EXPECT_EQ(writer.FileName(), dir_.File("new.txt"));
  EXPECT_EQ(writer.Count(), 1);

  FileWriteClass empty;
  // An empty buffer still replaces the file, leaving it with no bytes and not even a line end.
  empty.FileWrite("OUTPUT", dir_.File("new.txt"));
  EXPECT_EQ(TempDir::Read(dir_.File("new.txt")), "");
}

TEST_F(FileWriteClassTest, ABlankFileNameWritesNothingAndRaisesNothing) {
  FileWriteClass writer;
  writer.SetLine("x");
  writer.SetFileName("  ");
  writer.FileWrite("OUTPUT");
  writer.FileWriteEUC();
  writer.FileWriteFromString("t", "OUTPUT");
  EXPECT_EQ(sleeps_, 0);
  // Two spaces would be a valid file name in the current folder, so the test makes sure none was
  // created.
  EXPECT_FALSE(fs::exists("  "));
}

TEST_F(FileWriteClassTest, TheOpenIsTried31TimesThroughTheSeamsBefore6500) {
  FileWriteClass writer;
  writer.SetLine("x");
  RaisedError error = ErrorOf([&] { writer.FileWrite("OUTPUT", dir_.File("no folder/out.txt")); });
  EXPECT_EQ(error.Number(), kErrFileOpen);
  EXPECT_EQ(error.Description(), "FileWriteClass:出力ファイルがオープンできません。");
  // The missing folder makes every attempt fail. The 31 waits add up to 3100 ms, 100 ms each on
  // average, and the message pump runs once per wait.
  EXPECT_EQ(sleeps_, 31);
  EXPECT_EQ(sleptMs_, 3100);
  EXPECT_EQ(pumps_, 31);

  // The counters still hold the first call's waits, so just the error number is compared here.
  error = ErrorOf([&] { writer.FileWrite("APPEND", dir_.File("no folder/out.txt")); });
  EXPECT_EQ(error.Number(), kErrFileOpen);
}

TEST_F(FileWriteClassTest, AnOpenThatSucceedsDuringTheRetryWritesTheLines) {
  std::string path = dir_.File("later/out.txt");
  onSleep_ = [&](int sleeps) {
    // The folder appears during the fifth wait, so the next attempt succeeds and both counts stop
    // at 5.
    if (sleeps == 5) fs::create_directory(dir_.Path() / "later");
  };
  FileWriteClass writer;
  writer.SetLine("x");
  writer.FileWrite("OUTPUT", path);
  EXPECT_EQ(sleeps_, 5);
  EXPECT_EQ(pumps_, 5);
  EXPECT_EQ(TempDir::Read(path), "x\r\n");
}

TEST_F(FileWriteClassTest, AWriteThatFailsRaisesTheFileErrorAndKeepsTheOldFile) {
  std::string path = dir_.Write("user.dat", "old");
  FileWriteClass writer;
  writer.SetLine(std::string(1000, 'n'));
  {
    // The buffered line of 1000 characters and the string of 100 both exceed this limit of 64, so
    // each of the three ways of writing has to fail. The block ends the limit before the results
    // are checked.
    testing::ScopedFileSizeLimit limit(64);
    RaisedError error = ErrorOf([&] { writer.FileWrite("OUTPUT", path); });
    EXPECT_EQ(error.Number(), kErrDiskFull);
    EXPECT_EQ(error.Source(), "FileWriteClass");
    EXPECT_EQ(ErrorOf([&] { writer.FileWriteEUC(path); }).Number(), kErrDiskFull);
    EXPECT_EQ(ErrorOf([&] { writer.FileWriteFromString(std::string(100, 't'), "OUTPUT", path); })
                  .Number(),
              kErrDiskFull);
  }
  // A failed write is raised at once; waiting and trying again is for a file that does not open.
  EXPECT_EQ(sleeps_, 0);
  EXPECT_EQ(TempDir::Read(path), "old");
  // A single entry in the folder means that no partly written file was left beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 1);
}

TEST_F(FileWriteClassTest, ReplacingKeepsTheModeAndWritesThroughALink) {
  std::string path = dir_.Write("data/log.txt", "old");
  ::chmod(path.c_str(), 0604);
  fs::create_symlink(path, dir_.Path() / "link.txt");
  FileWriteClass writer;
  writer.SetLine("new");
  // Replacing the link itself would leave the real file at "old", so the new content must reach
  // the file that the link points to.
  writer.FileWrite("OUTPUT", dir_.File("link.txt"));
  EXPECT_TRUE(fs::is_symlink(dir_.Path() / "link.txt"));
  EXPECT_EQ(TempDir::Read(path), "new\r\n");
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask removes the file type bits, leaving the permission bits to compare with 0604.
  EXPECT_EQ(info.st_mode & 07777, 0604u);
}

TEST_F(FileWriteClassTest, FileWriteEucEndsEachLineWithOneLfInTheCodePage) {
  std::string path = dir_.Write("euc.txt", "much longer old content\r\n");
  FileWriteClass writer;
  writer.SetLine("一");
  writer.SetLine("b");
  writer.FileWriteEUC(path);
  // The character is written as the same code page bytes FileWrite would use; the difference lies
  // in the line end, a lone LF.
  EXPECT_EQ(TempDir::Read(path), "\x88\xEA\nb\n");
}

TEST_F(FileWriteClassTest, FileWriteFromStringAddsCrLfAndAppendsOrReplaces) {
  std::string path = dir_.Write("script.txt", "old\r\n");
  FileWriteClass writer;
  writer.FileWriteFromString("echo あ", "append", path);
  EXPECT_EQ(TempDir::Read(path), "old\r\necho \x82\xA0\r\n");
  // The CR LF inside the text is kept, and one more is added at the end. The string bypasses the
  // line buffer, so Count stays 0.
  writer.FileWriteFromString("line1\r\nline2", "OUTPUT", path);
  EXPECT_EQ(TempDir::Read(path), "line1\r\nline2\r\n");
  EXPECT_EQ(writer.Count(), 0);

  RaisedError error =
      ErrorOf([&] { writer.FileWriteFromString("x", "OUTPUT", dir_.File("none/a.txt")); });
  // Unlike FileWrite, this call does not wait for a missing folder: it raises the path error at
  // once, with no sleeps.
  EXPECT_EQ(error.Number(), kErrPathNotFound);
  EXPECT_EQ(sleeps_, 0);
}

TEST_F(FileWriteClassTest, TheBufferOfLines) {
  FileWriteClass writer;
  EXPECT_EQ(writer.GetAllString(), "");
  // With no lines there is no current line, so reading or deleting it raises an error instead of
  // giving an empty string.
  EXPECT_EQ(ErrorOf([&] { writer.CurrentLine(); }).Number(), kErrSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { writer.DeleteCurrentLine(); }).Number(), kErrSubscriptOutOfRange);
  writer.SetLine("a");
  writer.SetLine("");
  writer.SetLine("c");
  EXPECT_EQ(writer.Count(), 3);
  EXPECT_EQ(writer.CurrentLine(), "c");
  writer.DeleteCurrentLine();
  EXPECT_EQ(writer.CurrentLine(), "");
  // With "c" deleted, "a" and the empty line remain, each with its own CR LF: "a\r\n" and then
  // "\r\n".
  EXPECT_EQ(writer.GetAllString(), "a\r\n\r\n");

  veskolm::testing::HeadlessUiServices ui;
  // WriteClipboard reaches the clipboard through the thread's ui, so this must be set before the
  // call.
  ThisThread().ui = &ui;
  writer.WriteClipboard();
  EXPECT_EQ(ui.ClipboardText(), "a\r\n\r\n");

  writer.ClearAllLine();
  EXPECT_EQ(writer.Count(), 0);
  // An empty buffer is still written, so the earlier clipboard text is replaced by an empty one.
  writer.WriteClipboard();
  EXPECT_EQ(ui.ClipboardText(), "");
}

}  // namespace
}  // namespace veskolm::common
