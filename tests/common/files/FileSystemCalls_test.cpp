// The fault seam of the file system calls, and what it reaches: failures that permissions cannot
// give the superuser (a source that cannot be removed after its copy is written, a rename refused
// after a copy, a full disk). Each operation is run once for every call it makes, with that call
// failing; after each, no input file is lost and nothing half-written remains.
#include "common/files/FileSystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/files/AtomicFileWrite.h"
#include "common/files/DirClass.h"
#include "common/files/FileWriteClass.h"
#include "common/files/NoReplaceMove.h"
#include "common/files/ReplacingPlacement.h"
#include "support/FakeWaits.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::EveryFailurePoint;
using testing::FakeWaits;
using testing::TempDir;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(FileSystemCallsTest, TheNthCallFailsWithTheChosenErrorOnceOrFromThenOn) {
  TempDir dir;
  const std::string a = dir.Write("a", "x");
  {
    ScopedFileFault fault(kFileCallUnlink, 2, EBUSY);
    EXPECT_EQ(sys::Unlink(dir.File("none").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(sys::Unlink(a.c_str()), -1);
    EXPECT_EQ(errno, EBUSY);
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(sys::Unlink(a.c_str()), 0);
    EXPECT_EQ(fault.Seen(), 3);
    EXPECT_EQ(fault.Failed(), 1);
  }
  {
    ScopedFileFault fault(kFileCallOpen | kFileCallMakeFolder, 1, EACCES, true);
    EXPECT_EQ(sys::Mkdir(dir.File("d").c_str(), 0777), -1);
    EXPECT_EQ(sys::Open(dir.File("b").c_str(), O_WRONLY | O_CREAT, 0600), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(fault.Failed(), 2);
  }
  // Only counting; and nothing is armed once the faults are gone.
  {
    ScopedFileFault counter(kEveryFileCall, 0, 0);
    ASSERT_FALSE(WriteFileAtomically(dir.File("c"), "text"));
    EXPECT_GE(counter.Seen(), 5);  // access, open, write, sync, close, rename
    EXPECT_EQ(counter.Failed(), 0);
  }
  EXPECT_FALSE(FileCallFails(kFileCallRename));
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"c"}));
}

TEST(FileSystemCallsTest, AReplacedFileIsOldOrNewAfterAFailureAtAnyCall) {
  TempDir dir;
  const std::string path = dir.File("settings.ini");
  for (int error : {ENOSPC, EIO}) {
    EveryFailurePoint(
        kEveryFileCall, error, [&] { dir.Write("settings.ini", "old"); },
        [&] { (void)WriteFileAtomically(path, std::string(100000, 'n')); },
        [&](long n, bool fired) {
          const std::string content = TempDir::Read(path);
          if (fired) {
            // A failure that hit only the cleanup of a completed replacement leaves the new file.
            EXPECT_TRUE(content == "old" || content == std::string(100000, 'n')) << n;
          } else {
            EXPECT_EQ(content, std::string(100000, 'n'));
          }
          EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"settings.ini"})) << n;
        });
  }
}

TEST(FileSystemCallsTest, AMoveAcrossFileSystemsKeepsTheSourceWhenItCannotBeRemoved) {
  TempDir dir;
  const std::string from = dir.Write("in/doc.xdw", "document");
  const std::string to = dir.File("out/doc.xdw");
  fs::create_directories(dir.Path() / "out");
  // The rename says "another file system"; the copy is written; the source will not go.
  ScopedFileFault acrossDevices(kFileCallRename, 1, EXDEV);
  ScopedFileFault pinned(kFileCallUnlink, 1, EBUSY);
  EXPECT_EQ(MoveNoReplace(from, to), SystemErrorCode(EBUSY, from));
  EXPECT_EQ(TempDir::Read(from), "document");
  EXPECT_FALSE(fs::exists(to));  // exactly one copy stays: the source
}

TEST(FileSystemCallsTest, AMoveAcrossFileSystemsLosesNothingAtAnyFailingCall) {
  TempDir dir;
  const std::string from = dir.File("in/doc.xdw");
  const std::string to = dir.File("out/doc.xdw");
  const std::string content(200000, 'd');
  EveryFailurePoint(
      kEveryFileCall & ~kFileCallRename, EIO,
      [&] {
        fs::remove_all(dir.Path() / "out");
        fs::create_directories(dir.Path() / "out");
        if (!fs::exists(from)) dir.Write("in/doc.xdw", content);
      },
      [&] {
        ScopedFileFault acrossDevices(kFileCallRename, 1, EXDEV);
        const std::uint32_t code = MoveNoReplace(from, to);
        if (code == 0) {
          EXPECT_FALSE(fs::exists(from));
        }
      },
      [&](long n, bool) {
        const bool source = fs::exists(from);
        const bool target = fs::exists(to);
        EXPECT_TRUE(source || target) << n;
        if (source) {
          EXPECT_EQ(TempDir::Read(from), content) << n;
        }
        // A copy that stays is whole (only the failed removal of its source leaves two).
        if (target) {
          EXPECT_EQ(TempDir::Read(to), content) << n;
        }
        EXPECT_LE(Names(dir.Path() / "out").size(), 1u) << n;
      });
}

TEST(FileSystemCallsTest, AReplacingMoveWhoseRenameFailsAfterTheCopyChangesNothing) {
  FakeWaits waits;
  TempDir dir;
  const std::string from = dir.Write("in/doc.xdw", "new");
  const std::string to = dir.Write("out/doc.xdw", "old");
  ScopedFileFault acrossDevices(kFileCallRename, 1, EXDEV);
  // Every later rename (the scratch copy over the target) is refused.
  ScopedFileFault refused(kFileCallRename, 2, EIO, true);
  EXPECT_THROW(MoveReplacing(from, to, 1), RaisedError);
  EXPECT_EQ(TempDir::Read(from), "new");
  EXPECT_EQ(TempDir::Read(to), "old");
  EXPECT_EQ(Names(dir.Path() / "out"), (std::set<std::string>{"doc.xdw"}));
  EXPECT_GT(waits.sleeps, 0);
}

TEST(FileSystemCallsTest, AReplacingMoveWhoseSourceStaysReportsItWithTheTargetInPlace) {
  FakeWaits waits;
  TempDir dir;
  const std::string from = dir.Write("in/doc.xdw", "new");
  const std::string to = dir.Write("out/doc.xdw", "old");
  ScopedFileFault acrossDevices(kFileCallRename, 1, EXDEV);
  ScopedFileFault pinned(kFileCallUnlink, 1, EACCES, true);
  try {
    MoveReplacing(from, to, 1);
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& error) {
    EXPECT_NE(error.Description().find(from), std::string::npos) << error.Description();
  }
  EXPECT_EQ(TempDir::Read(from), "new");
  EXPECT_EQ(TempDir::Read(to), "new");
  EXPECT_EQ(Names(dir.Path() / "out"), (std::set<std::string>{"doc.xdw"}));
}

TEST(FileSystemCallsTest, ACopyOverATargetIsOldOrNewAtAnyFailingCall) {
  FakeWaits waits;
  TempDir dir;
  const std::string from = dir.Write("in/doc.xdw", std::string(100000, 'n'));
  const std::string to = dir.File("out/doc.xdw");
  EveryFailurePoint(
      kEveryFileCall, ENOSPC, [&] { dir.Write("out/doc.xdw", "old"); },
      [&] {
        try {
          CopyReplacing(from, to, 0);
        } catch (const RaisedError&) {
          // The failure is the point; what is left on disk is checked below.
        }
      },
      [&](long n, bool) {
        const std::string content = TempDir::Read(to);
        EXPECT_TRUE(content == "old" || content == std::string(100000, 'n')) << n;
        EXPECT_EQ(TempDir::Read(from), std::string(100000, 'n')) << n;
        EXPECT_EQ(Names(dir.Path() / "out"), (std::set<std::string>{"doc.xdw"})) << n;
      });
}

// A copy whose source stays is left to the system's write-back; a move across file systems has
// its copy and the copy's new name on disk before its source goes. Where neither a reflink nor
// copy_file_range is offered, the bytes go through a buffer, whole all the same.
TEST(FileSystemCallsTest, OnlyAMoveAcrossFileSystemsWaitsForTheDiskBeforeItsSourceGoes) {
  FakeWaits waits;
  TempDir dir;
  const std::string from = dir.File("in/doc.xdw");
  const std::string to = dir.File("out/doc.xdw");
  const std::string content(200000, 'd');
  struct Case {
    const char* name;
    bool replaces;
    bool moves;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"CopyNoReplace", false, false, [&] { EXPECT_EQ(CopyNoReplace(from, to), 0u); }},
      {"CopyReplacing", true, false, [&] { CopyReplacing(from, to, 0); }},
      {"MoveAcrossFileSystems", false, true, [&] { EXPECT_EQ(MoveNoReplace(from, to), 0u); }},
      {"MoveReplacingAcrossFileSystems", true, true, [&] { MoveReplacing(from, to, 0); }},
  };
  for (const Case& c : cases) {
    for (const bool inKernelCopy : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (inKernelCopy ? "" : ", through a buffer"));
      fs::remove_all(dir.Path() / "out");
      fs::create_directories(dir.Path() / "out");
      dir.Write("in/doc.xdw", content);
      if (c.replaces) dir.Write("out/doc.xdw", "old");
      ScopedFileFault acrossDevices(kFileCallRename, c.moves ? 1 : 0, EXDEV);
      ScopedFileFault notOffered(kFileCallCopy, inKernelCopy ? 0 : 1, EOPNOTSUPP, true);
      ScopedFileFault syncs(kFileCallSync, 0, 0);
      long syncsBeforeRemoval = -1;
      ScopedFileCallAction removal(kFileCallUnlink, 1,
                                   [&] { syncsBeforeRemoval = syncs.Seen(); });
      c.run();
      EXPECT_EQ(TempDir::Read(to), content);
      EXPECT_EQ(Names(dir.Path() / "out"), (std::set<std::string>{"doc.xdw"}));
      EXPECT_EQ(fs::exists(from), !c.moves);
      if (c.moves) {
        EXPECT_EQ(syncsBeforeRemoval, 2);  // the copy, then the folder that names it
      } else {
        EXPECT_EQ(syncs.Seen(), 0);
      }
    }
  }
}

TEST(FileSystemCallsTest, AFullDiskLeavesAWrittenTextFileAsItWas) {
  FakeWaits waits;
  TempDir dir;
  const std::string path = dir.Write("list.txt", "old\r\n");
  FileWriteClass writer;
  writer.SetLine("new");
  {
    ScopedFileFault full(kFileCallWrite, 1, ENOSPC, true);
    EXPECT_THROW(writer.FileWrite("OUTPUT", path), RaisedError);
  }
  EXPECT_EQ(TempDir::Read(path), "old\r\n");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"list.txt"}));
}

}  // namespace
}  // namespace veskolm::common
