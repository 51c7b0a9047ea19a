// Whole-file replacement: the old file survives every failure, links and modes are kept, and no
// temporary file is left behind.
#include "common/files/AtomicFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files/FileSystemCalls.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Replaces files in temporary folders, then checks their content, their mode and the number of
// entries in the folder, where a leftover temporary file would count as one too many. A
// replacement goes through Open, Write and Commit, and without Commit the old file stays;
// WriteFileAtomically does the whole in one call. Both report a std::error_code, so ASSERT_FALSE
// means success. Failures come from a file size limit or from ScopedFileFault, which act only
// within their scope.
int EntriesIn(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits, so
// results compare directly with values such as 0640.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(AtomicFileWriteTest, CreatesAndReplacesFilesLeavingNothingElse) {
  TempDir dir;
  std::string path = dir.File("a.txt");
  ASSERT_FALSE(WriteFileAtomically(path, "first"));
  // The second text is shorter on purpose: writing over the old bytes without truncating would
  // leave 2ndst.
  ASSERT_FALSE(WriteFileAtomically(path, "2nd"));
  EXPECT_EQ(TempDir::Read(path), "2nd");
  ASSERT_FALSE(WriteFileAtomically(path, ""));
  EXPECT_EQ(TempDir::Read(path), "");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

TEST(AtomicFileWriteTest, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  std::string path = dir.Write("settings.ini", "old content");
  {
    // 1000 bytes cannot fit under the limit of 64, so the failure comes while writing, after the
    // target has been accepted. The block lifts the limit before the checks.
    testing::ScopedFileSizeLimit limit(64);
    std::error_code error = WriteFileAtomically(path, std::string(1000, 'n'));
    EXPECT_EQ(error, std::errc::file_too_large);
  }
  EXPECT_EQ(TempDir::Read(path), "old content");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);

  // Giving up has two more forms, an explicit Discard and the destructor of an object that was not
  // committed; both must remove the temporary file.
  AtomicFileWrite dropped;
  ASSERT_FALSE(dropped.Open(path));
  ASSERT_FALSE(dropped.Write("never committed"));
  dropped.Discard();
  EXPECT_EQ(TempDir::Read(path), "old content");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
  {
    AtomicFileWrite abandoned;
    ASSERT_FALSE(abandoned.Open(path));
    ASSERT_FALSE(abandoned.Write("dropped at the end of the object"));
  }
  EXPECT_EQ(TempDir::Read(path), "old content");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// A replacement that need not be flushed swaps names with the old file and removes it; where
// names cannot be swapped it is renamed, and any other failure keeps the old file.
TEST(AtomicFileWriteTest, AnUnflushedReplacementSwapsNamesWithTheOldFile) {
  struct Case {
    int exchangeError;  // 0: the swap works
    bool replaced;
  };
  // EINVAL and ENOENT lead on to the plain rename, while EIO ends the commit with an error and the
  // old content in place.
  const Case cases[] = {{0, true}, {EINVAL, true}, {ENOENT, true}, {EIO, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exchangeError);
    TempDir dir;
    const std::string path = dir.Write("Log.txt", "old\r\n");
    ::chmod(path.c_str(), 0640);
    // Someone still reading the old file keeps reading the old content.
    const int reader = ::open(path.c_str(), O_RDONLY);
    AtomicFileWrite replacement;
    replacement.SetFlushToDisk(false);
    ASSERT_FALSE(replacement.Open(path));
    ASSERT_FALSE(replacement.Write("new\r\n"));
    std::error_code error;
    {
      // The fault hits only the first rename call, the swap, so the plain rename that follows it
      // can succeed. A position of 0 lets every call through.
      ScopedFileFault swap(kFileCallRename, c.exchangeError == 0 ? 0 : 1, c.exchangeError);
      error = replacement.Commit();
    }
    EXPECT_EQ(!error, c.replaced);
    EXPECT_EQ(TempDir::Read(path), c.replaced ? "new\r\n" : "old\r\n");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
    char buffer[8] = {};
    // The descriptor was opened before the commit and stays with the old file, whatever its name
    // is now. Writing in place would show new here. The 5 bytes are old and the line end.
    EXPECT_EQ(::pread(reader, buffer, sizeof buffer, 0), 5);
    EXPECT_EQ(std::string(buffer), "old\r\n");
    ::close(reader);
  }
}

TEST(AtomicFileWriteTest, KeepsTheModeOfTheOldFileOrForcesTheGivenOne) {
  TempDir dir;
  std::string path = dir.Write("log.txt", "x");
  ::chmod(path.c_str(), 0640);
  ASSERT_FALSE(WriteFileAtomically(path, "y"));
  EXPECT_EQ(ModeOf(path), 0640u);
  // Without kForce the old mode 0640 would win over the 0600 given here.
  ASSERT_FALSE(WriteFileAtomically(path, "z", 0600, AtomicFileWrite::ModeRule::kForce));
  EXPECT_EQ(ModeOf(path), 0600u);

  // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the new
  // file gets 0666 & ~022 = 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  std::string fresh = dir.File("new.txt");
  ASSERT_FALSE(WriteFileAtomically(fresh, "n"));
  EXPECT_EQ(ModeOf(fresh), 0666u & ~mask);
}

TEST(AtomicFileWriteTest, WritesThroughSymbolicLinksToTheirTarget) {
  TempDir dir;
  std::string target = dir.Write("real/data.txt", "old");
  fs::create_symlink("real/data.txt", dir.Path() / "link1");  // relative
  // An absolute link to a relative one: link1 is resolved against the folder it lies in, not the
  // working directory. Renaming over link2 itself would turn the link into a plain file.
  fs::create_symlink(dir.Path() / "link1", dir.Path() / "link2");
  AtomicFileWrite file;
  ASSERT_FALSE(file.Open(dir.File("link2")));
  EXPECT_EQ(file.TargetPath(), dir.Str() + "/real/data.txt");
  ASSERT_FALSE(file.Write("new"));
  ASSERT_FALSE(file.Commit());
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link1"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link2"));
  EXPECT_EQ(TempDir::Read(target), "new");

  // The folder real exists but later.txt does not, so the write creates the link's target and
  // keeps the link.
  fs::create_symlink("real/later.txt", dir.Path() / "dangling");
  ASSERT_FALSE(WriteFileAtomically(dir.File("dangling"), "made"));
  EXPECT_EQ(TempDir::Read(dir.File("real/later.txt")), "made");
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling"));

  fs::create_symlink("loop", dir.Path() / "loop");
  EXPECT_EQ(WriteFileAtomically(dir.File("loop"), "x"), std::errc::too_many_symbolic_link_levels);
}

TEST(AtomicFileWriteTest, RefusesFoldersAndMissingFolders) {
  TempDir dir;
  EXPECT_EQ(WriteFileAtomically(dir.Str(), "x"), std::errc::is_a_directory);
  EXPECT_EQ(WriteFileAtomically(dir.File("none/a.txt"), "x"),
            std::errc::no_such_file_or_directory);
}

// The superuser may write every file and create files in every folder, so the refusals come
// through the fault seam, as the system would give them to anyone else.
TEST(AtomicFileWriteTest, RefusesAFileThatMayNotBeWritten) {
  TempDir dir;
  std::string path = dir.Write("readonly.txt", "keep");
  ::chmod(path.c_str(), 0444);
  // The fault lasts for all later access calls. This check is needed because a rename asks for
  // rights on the folder only and would replace a read-only file.
  ScopedFileFault readOnly(kFileCallAccess, 1, EACCES, true);
  EXPECT_EQ(WriteFileAtomically(path, "x"), std::errc::permission_denied);
  EXPECT_EQ(TempDir::Read(path), "keep");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

TEST(AtomicFileWriteTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
  TempDir dir;
  std::string path = dir.Write("locked/log.txt", "old");
  ::chmod((dir.Path() / "locked").c_str(), 0555);
  {
    // The temporary file is refused; the file itself opens.
    ScopedFileFault noNewFile(kFileCallOpen, 1, EACCES);
    ASSERT_FALSE(WriteFileAtomically(path, "new"));
    // Two opens: the refused temporary file, then log.txt itself.
    EXPECT_EQ(noNewFile.Seen(), 2);
  }
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(EntriesIn(dir.Path() / "locked"), 1);
  // Now every open is refused, so writing in place fails too and no other.txt appears.
  ScopedFileFault noNewFile(kFileCallOpen, 1, EACCES, true);
  EXPECT_EQ(WriteFileAtomically(dir.File("locked/other.txt"), "x"), std::errc::permission_denied);
  EXPECT_EQ(EntriesIn(dir.Path() / "locked"), 1);
}

TEST(AtomicFileWriteTest, WritesAPipeInPlaceInsteadOfReplacingIt) {
  TempDir dir;
  std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // O_NONBLOCK lets the reading end open before there is a writer. With a reader present, opening
  // the pipe for writing does not block either.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_FALSE(WriteFileAtomically(fifo, "through"));
  char buffer[16] = {};
  EXPECT_EQ(::read(reader, buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string(buffer), "through");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(AtomicFileWriteTest, HandlesNamesOfTheFullLength) {
  TempDir dir;
  std::string name;
  // 85 characters of three bytes reach the usual limit for a name, so a temporary name made by
  // adding to this one would be too long.
  for (int i = 0; i < 85; ++i) name += "あ";  // 255 bytes
  ASSERT_FALSE(WriteFileAtomically(dir.File(name), "long"));
  EXPECT_EQ(TempDir::Read(dir.File(name)), "long");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

}  // namespace
}  // namespace veskolm::common
