// Copies and moves as a killed writer or another program meets them: at every moment a final
// name holds nothing or a whole file (the rest is under scratch names), a newer file renamed onto
// a source during its copy is never removed, a second mover of the same file finds it gone, and
// the scratch files of writers that are gone are cleared by the next writer in their folder.
#include "common/files/ScratchFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/files/AtomicFileWrite.h"
#include "common/files/FileSystemCalls.h"
#include "common/files/NoReplaceMove.h"
#include "common/files/ReplacingPlacement.h"
#include "support/FakeWaits.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::AtEveryCall;
using testing::FakeWaits;
using testing::TempDir;

const std::string kNew(300000, 'n');

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The id of a process that has ended and been reaped.
pid_t GoneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

struct Placement {
  const char* name;
  bool replaces;      // the target holds "old" before
  bool movesSource;
  bool acrossFileSystems;
  std::function<void(const std::string&, const std::string&)> run;
};

std::vector<Placement> Placements() {
  return {
      {"CopyNoReplace", false, false, false,
       [](const std::string& from, const std::string& to) { CopyNoReplace(from, to); }},
      {"MoveAcrossFileSystems", false, true, true,
       [](const std::string& from, const std::string& to) { MoveNoReplace(from, to); }},
      {"CopyReplacing", true, false, false,
       [](const std::string& from, const std::string& to) { CopyReplacing(from, to, 0); }},
      {"MoveReplacingAcrossFileSystems", true, true, true,
       [](const std::string& from, const std::string& to) { MoveReplacing(from, to, 0); }},
  };
}

TEST(ScratchFileTest, AFinalNameHoldsNothingOrAWholeFileAtEveryMoment) {
  FakeWaits waits;
  TempDir dir;
  const std::string from = dir.File("in/doc.xdw");
  const std::string to = dir.File("out/doc.xdw");
  for (const Placement& placement : Placements()) {
    SCOPED_TRACE(placement.name);
    AtEveryCall(
        kEveryFileCall,
        [&] {
          fs::remove_all(dir.Path() / "out");
          dir.Write("in/doc.xdw", kNew);
          if (placement.replaces) dir.Write("out/doc.xdw", "old");
          fs::create_directories(dir.Path() / "out");
        },
        [&] {
          ScopedFileFault acrossDevices(kFileCallRename, placement.acrossFileSystems ? 1 : 0,
                                        EXDEV);
          try {
            placement.run(from, to);
          } catch (const RaisedError&) {
            // Nothing fails here; what is on disk at each moment is what counts.
          }
        },
        [&](long n) {
          // What a writer killed just before its nth call leaves behind.
          for (const std::string& name : Names(dir.Path() / "out")) {
            if (name == "doc.xdw") {
              const std::string content = TempDir::Read(to);
              EXPECT_TRUE(content == kNew || (placement.replaces && content == "old"))
                  << "call " << n << ": " << content.size() << " bytes";
            } else {
              EXPECT_TRUE(IsScratchFileName(name)) << "call " << n << ": " << name;
            }
          }
          if (fs::exists(from)) {
            EXPECT_EQ(TempDir::Read(from), kNew) << n;
          } else {
            EXPECT_EQ(TempDir::Read(to), kNew) << n;
          }
        });
    // And once done, nothing but the file.
    EXPECT_EQ(Names(dir.Path() / "out"), (std::set<std::string>{"doc.xdw"}));
    EXPECT_EQ(TempDir::Read(to), kNew);
    EXPECT_EQ(fs::exists(from), !placement.movesSource);
  }
}

TEST(ScratchFileTest, ANewerFileRenamedOntoTheSourceDuringAMoveStaysThere) {
  FakeWaits waits;
  TempDir dir;
  const std::string from = dir.File("in/doc.xdw");
  const std::string to = dir.File("out/doc.xdw");
  struct Case {
    const char* name;
    std::function<MoveOutcome()> move;
    std::string placed;  // what the target holds afterwards
  };
  const std::vector<Case> cases = {
      {"MoveNoReplace",
       [&] {
         MoveOutcome outcome;
         EXPECT_EQ(MoveNoReplace(from, to, &outcome), 0u);
         return outcome;
       },
       "scanned"},
      {"MoveReplacing",
       [&] {
         dir.Write("out/doc.xdw", "old");
         MoveOutcome outcome;
         MoveReplacing(from, to, 0, &outcome);
         return outcome;
       },
       "scanned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.Path() / "out");
    fs::create_directories(dir.Path() / "out");
    dir.Write("in/doc.xdw", "scanned");
    const std::string newer = dir.Write("in/.newer", "scanned again");
    ScopedFileFault acrossDevices(kFileCallRename, 1, EXDEV);
    // While the copy is written, the scanner renames its next file onto the same name.
    ScopedFileCallAction rescan(kFileCallSync, 1, [&] { ::rename(newer.c_str(), from.c_str()); });
    const MoveOutcome outcome = c.move();
    EXPECT_TRUE(rescan.Ran());
    EXPECT_EQ(TempDir::Read(to), c.placed);
    EXPECT_EQ(TempDir::Read(from), "scanned again");
    EXPECT_TRUE(outcome.sourceKept);
    EXPECT_FALSE(outcome.sourceGone);
  }
}

TEST(ScratchFileTest, ASecondMoverOfTheSameFileWaitsAndThenFindsItGone) {
  FakeWaits waits;
  TempDir dir;
  const std::string from = dir.Write("in/doc.xdw", "scanned");
  const std::string to = dir.File("out/doc.xdw");
  fs::create_directories(dir.Path() / "out");
  {
    // The first mover holds the file while it copies it.
    const int held = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(MoveAcrossFileSystems(from, to), kSystemErrorSharingViolation);
    EXPECT_FALSE(fs::exists(to));
    EXPECT_TRUE(fs::exists(from));
    // ... and removes it once its copy is in place.
    dir.Write("elsewhere/doc.xdw", "scanned");
    ::unlink(from.c_str());
    ::close(held);
  }
  EXPECT_EQ(MoveAcrossFileSystems(from, to), kSystemErrorFileNotFound);
  EXPECT_FALSE(fs::exists(to));

  ScopedFileFault acrossDevices(kFileCallRename, 1, EXDEV);
  MoveOutcome outcome;
  dir.Write("out/doc.xdw", "filed by the other");
  MoveReplacing(from, to, 5, &outcome);
  EXPECT_TRUE(outcome.sourceGone);
  EXPECT_EQ(TempDir::Read(to), "filed by the other");
  EXPECT_EQ(waits.sleeps, 0);
}

TEST(ScratchFileTest, ACopyToAFreeNameLeavesNothingBehindWhateverMeetsItsPlacing) {
  TempDir dir;
  const std::string from = dir.Write("in/doc.xdw", "scanned");
  const std::string out = dir.File("out");
  const std::string to = out + "/doc.xdw";
  struct Case {
    const char* name;
    FileCallSet calls;  // what is armed: a fault, or (error 0) another program's action
    long nth;
    int error;
    std::uint32_t code;          // what the copy answers
    std::string placed;          // what the target holds afterwards ("" for nothing)
    bool namedWhileCopied;       // whether a scratch name shows while the bytes are copied
  };
  const std::vector<Case> cases = {
      {"placed", 0, 0, 0, 0, "scanned", false},
      {"the link refused", kFileCallLink, 1, EIO, SystemErrorCode(EIO, to), "", false},
      {"the name taken meanwhile", kFileCallLink, 1, 0, kSystemErrorFileExists, "filed by another",
       false},
      // The second open is the scratch file's (the first is the source's).
      {"no unnamed files here", kFileCallOpen, 2, EOPNOTSUPP, 0, "scanned", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(out);
    fs::create_directories(out);
    std::set<std::string> whileCopied;
    ScopedFileCallAction look(kFileCallCopy, 1, [&] { whileCopied = Names(out); });
    std::optional<ScopedFileFault> fault;
    std::optional<ScopedFileCallAction> other;
    if (c.error != 0) fault.emplace(c.calls, c.nth, c.error);
    if (c.error == 0 && c.calls != 0) {
      other.emplace(c.calls, c.nth, [&] { dir.Write("out/doc.xdw", "filed by another"); });
    }
    EXPECT_EQ(CopyNoReplace(from, to), c.code);
    EXPECT_TRUE(look.Ran());
    EXPECT_EQ(whileCopied.size(), c.namedWhileCopied ? 1u : 0u);
    for (const std::string& name : whileCopied) EXPECT_TRUE(IsScratchFileName(name)) << name;
    EXPECT_EQ(Names(out), c.placed.empty() ? std::set<std::string>{}
                                           : std::set<std::string>{"doc.xdw"});
    if (!c.placed.empty()) {
      EXPECT_EQ(TempDir::Read(to), c.placed);
    }
    EXPECT_EQ(TempDir::Read(from), "scanned");
  }
}

TEST(ScratchFileTest, AScratchFileWithoutANameCanStillReplaceOrSwapWithAFile) {
  TempDir dir;
  const std::string target = dir.Write("out/Veskolm.ini", "old");
  for (const bool exchanging : {false, true}) {
    SCOPED_TRACE(exchanging ? "PlaceExchanging" : "PlaceOver");
    ScratchFile scratch;
    ASSERT_EQ(scratch.CreateForFreeName(target, 0644), 0);
    const std::string content = exchanging ? "swapped" : "replaced";
    ASSERT_EQ(::write(scratch.Fd(), content.data(), content.size()),
              static_cast<ssize_t>(content.size()));
    ASSERT_EQ(scratch.CloseWriting(), 0);
    EXPECT_EQ(exchanging ? scratch.PlaceExchanging(target) : scratch.PlaceOver(target), 0);
    EXPECT_EQ(TempDir::Read(target), content);
    EXPECT_EQ(Names(dir.Path() / "out"), (std::set<std::string>{"Veskolm.ini"}));
  }
}

TEST(ScratchFileTest, TheScratchFilesOfGoneWritersAreClearedByTheNextWriterThere) {
  TempDir dir;
  const pid_t gone = GoneProcess();
  const std::string out = dir.File("out");
  const std::string dead = ".veskolm_" + std::to_string(gone) + "_1.tmp";
  // A writer on another machine: its process id means nothing here, but it holds its lock.
  const std::string locked = ".veskolm_" + std::to_string(gone) + "_2.tmp";
  const std::string running = ".veskolm_" + std::to_string(::getppid()) + "_1.tmp";
  const std::string mine = ".veskolm_" + std::to_string(::getpid()) + "_999999.tmp";
  for (const std::string& name : {dead, locked, running, mine, std::string(".veskolm_notes.tmp"),
                                  std::string(".veskolm_12_x.tmp")}) {
    dir.Write("out/" + name, "half");
  }
  const int lock = ::open((out + "/" + locked).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const std::string from = dir.Write("in/doc.xdw", "scanned");

  EXPECT_EQ(CopyNoReplace(from, out + "/doc.xdw"), 0u);
  ::close(lock);
  EXPECT_EQ(Names(out), (std::set<std::string>{"doc.xdw", locked, running, mine,
                                               ".veskolm_notes.tmp", ".veskolm_12_x.tmp"}));

  // A rewritten file clears its folder the same way.
  dir.Write("config/" + dead, "half");
  ASSERT_FALSE(WriteFileAtomically(dir.File("config/Veskolm.ini"), "settings"));
  EXPECT_EQ(Names(dir.Path() / "config"), (std::set<std::string>{"Veskolm.ini"}));

  EXPECT_TRUE(IsScratchFileName(dead));
  EXPECT_FALSE(IsScratchFileName(".veskolm_notes.tmp"));
  EXPECT_FALSE(IsScratchFileName("veskolm_1_1.tmp"));
}

}  // namespace
}  // namespace veskolm::common
