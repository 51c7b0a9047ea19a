// The log writer: cyclic trimming, dated file names, the switches, and that concurrent writers
// and failed writes lose no lines.
#include "common/messages/LogOutClass.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files/FileReadClass.h"
#include "support/FakeWaits.h"
#include "support/FileSizeLimit.h"
#include "support/FixedLocalClock.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string NumberedLines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

int EntriesIn(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

class LogOutClassTest : public ::testing::Test {
 protected:
  // A writer of dated files named after `name` in the test's folder.
  std::shared_ptr<LogOutClass> DatedLog(const char* name) {
    auto log = std::make_shared<LogOutClass>();
    log->SetMode("DATE");
    log->SetLogFileName(dir_.File(name));
    return log;
  }

  TempDir dir_;
  testing::FakeWaits waits_;
  testing::FixedLocalClock clock_{2024, 10, 10, 9, 5, 7, 42};
};

TEST_F(LogOutClassTest, StartsWithTheDocumentedValues) {
  LogOutClass log;
  EXPECT_EQ(fs::path(log.LogFileName()).filename(), "log.txt");
  EXPECT_FALSE(log.NotOut());
  EXPECT_EQ(log.MaxLine(), 500);
  EXPECT_EQ(log.Cycle(), "DAY");
  EXPECT_EQ(log.Mode(), "");
}

// A line is appended while the file holds fewer than MaxLine + MaxLine / 4 lines; the write
// that would pass that keeps the last MaxLine - 1 lines and the new one.
TEST_F(LogOutClassTest, CyclicAppendsUpToTheSlackAndCutsBackToMaxLine) {
  struct Case {
    int oldLines;  // -1: no file yet
    int maxLine;
    std::string expected;
  };
  const Case cases[] = {
      {-1, 500, "new\r\n"},
      {10, 500, NumberedLines(1, 10) + "new\r\n"},
      {499, 500, NumberedLines(1, 499) + "new\r\n"},
      {500, 500, NumberedLines(1, 500) + "new\r\n"},
      {624, 500, NumberedLines(1, 624) + "new\r\n"},
      {625, 500, NumberedLines(127, 625) + "new\r\n"},
      {2000, 500, NumberedLines(1502, 2000) + "new\r\n"},
      // Below four lines there is no slack: every full file is cut.
      {3, 2, NumberedLines(3, 3) + "new\r\n"},
      {10, 1, "new\r\n"},
      {10, 0, "new\r\n"},
      {10, -5, "new\r\n"},
      {8, 8, NumberedLines(1, 8) + "new\r\n"},
      {10, 8, NumberedLines(4, 10) + "new\r\n"},
  };
  for (const auto& c : cases) {
    std::string path = dir_.File("Log.txt");
    fs::remove(path);
    if (c.oldLines >= 0) dir_.Write("Log.txt", NumberedLines(1, c.oldLines));
    LogOutClass log;
    log.SetLogFileName(path);
    log.SetMaxLine(c.maxLine);
    EXPECT_TRUE(log.CyclicLogOut("new"));
    EXPECT_EQ(TempDir::Read(path), c.expected) << c.oldLines << " lines, MaxLine " << c.maxLine;
  }
  EXPECT_EQ(EntriesIn(dir_.Path()), 1);
}

// What a reader sees between writes: the newest lines at the end, in order, none missing, and
// never more than MaxLine + MaxLine / 4 of them, nor fewer than MaxLine once that many were
// written.
TEST_F(LogOutClassTest, ReadersAlwaysFindTheNewestLinesInOrder) {
  const std::string path = dir_.File("Log.txt");
  LogOutClass log;
  log.SetLogFileName(path);
  log.SetMaxLine(8);
  for (int written = 1; written <= 60; ++written) {
    ASSERT_TRUE(log.CyclicLogOut("line " + std::to_string(written)));
    FileReadClass reader;
    ASSERT_EQ(reader.FileRead(path), "");
    const int lines = reader.Count();
    ASSERT_LE(lines, 10) << written;
    ASSERT_GE(lines, std::min(written, 8)) << written;
    EXPECT_EQ(TempDir::Read(path), NumberedLines(written - lines + 1, written)) << written;
  }
}

// Lines are found as the text-file reader finds them (CR LF or a lone CR ends one, a lone LF
// does not), and a file whose last line has no end gets one before the next line; the lines a
// cut keeps end in CR LF and keep their bytes, whatever the code page makes of them.
TEST_F(LogOutClassTest, CyclicLogsKeepTheReadersLinesAndTheirBytes) {
  struct Case {
    std::string old;
    int maxLine;
    std::string expected;
  };
  const Case cases[] = {
      {"a\r\nb", 500, "a\r\nb\r\nnew\r\n"},
      {"a\rb\r", 500, "a\rb\rnew\r\n"},
      {"a\nb\r\n", 500, "a\nb\r\nnew\r\n"},
      {"a\nb\nc", 500, "a\nb\nc\r\nnew\r\n"},
      {"a\rb\rc\r\nd", 3, "c\r\nd\r\nnew\r\n"},
      {"a\nb\rc\nd\r", 2, "c\nd\r\nnew\r\n"},
      {"\x81\r\n\xFF\xFE\r\nx\r\n", 3, "\xFF\xFE\r\nx\r\nnew\r\n"},
  };
  for (const auto& c : cases) {
    const std::string path = dir_.Write("Log.txt", c.old);
    LogOutClass log;
    log.SetLogFileName(path);
    log.SetMaxLine(c.maxLine);
    EXPECT_TRUE(log.CyclicLogOut("new"));
    EXPECT_EQ(TempDir::Read(path), c.expected) << c.old;
  }
  // A message of two lines counts as two.
  const std::string path = dir_.Write("Log.txt", "");
  LogOutClass log;
  log.SetLogFileName(path);
  log.SetMaxLine(4);
  EXPECT_TRUE(log.CyclicLogOut("1\r\n2"));
  EXPECT_TRUE(log.CyclicLogOut("3\r\n4"));
  EXPECT_TRUE(log.CyclicLogOut("5"));
  EXPECT_TRUE(log.CyclicLogOut("6"));
  EXPECT_EQ(TempDir::Read(path), "3\r\n4\r\n5\r\n6\r\n");
}

TEST_F(LogOutClassTest, LinesAreWrittenInTheSystemCodePageAndReadBackUnchanged) {
  std::string path = dir_.File("Log.txt");
  LogOutClass log;
  log.SetLogFileName(path);
  EXPECT_TRUE(log.CyclicLogOut("2024/10/10 09:05:07:042 : 処理を開始しました。"));
  EXPECT_TRUE(log.CyclicLogOut("二行目"));
  FileReadClass reader;
  ASSERT_EQ(reader.FileRead(path), "");
  ASSERT_EQ(reader.Count(), 2);
  EXPECT_EQ(reader.Line(1), "2024/10/10 09:05:07:042 : 処理を開始しました。");
  EXPECT_EQ(reader.Line(2), "二行目");
  EXPECT_EQ(TempDir::Read(path).substr(TempDir::Read(path).size() - 8), "\x93\xF1\x8D\x73\x96\xDA\r\n");
}

TEST_F(LogOutClassTest, ModeChoosesCyclicOrDatedFilesInAnyLetterCase) {
  struct Case {
    std::string mode;
    bool dated;
  };
  const Case cases[] = {{"cyclic", false}, {"CYCLIC", false}, {"", false}, {"weekly", false},
                        {"date", true},    {"Date", true},    {"DATE", true}};
  for (const auto& c : cases) {
    fs::remove_all(dir_.Path() / "logs");
    fs::create_directories(dir_.Path() / "logs");
    LogOutClass log;
    log.SetLogFileName(dir_.File("logs/run.log"));
    log.SetMode(c.mode);
    EXPECT_TRUE(log.LogOut("m"));
    EXPECT_EQ(log.Mode(), c.mode);
    const char* written = c.dated ? "logs/run20241010.log" : "logs/run.log";
    EXPECT_EQ(TempDir::Read(dir_.File(written)), "m\r\n") << c.mode;
    EXPECT_EQ(EntriesIn(dir_.Path() / "logs"), 1) << c.mode;
  }
}

TEST_F(LogOutClassTest, DatedFilesCarryThePeriodBeforeTheLastDot) {
  struct Case {
    std::string cycle;
    std::string storedCycle;
    std::string fileName;
    std::string written;
  };
  const Case cases[] = {
      {"DAY", "DAY", "run.log", "run20241010.log"},
      {"MONTH", "MONTH", "run.log", "run202410.log"},
      {"month", "MONTH", "run.log", "run202410.log"},
      {"Year", "YEAR", "run.log", "run2024.log"},
      {"WEEK", "WEEK", "run.log", "run20241010.log"},
      {"", "", "run.log", "run20241010.log"},
      {"DAY", "DAY", "a.b.txt", "a.b20241010.txt"},
      // Only the folder holds a ".": the split happens there.
      {"DAY", "DAY", "my.logs/run", "my20241010.logs/run"},
  };
  fs::create_directories(dir_.Path() / "my20241010.logs");
  for (const auto& c : cases) {
    LogOutClass log;
    log.SetMode("DATE");
    log.SetCycle(c.cycle);
    EXPECT_EQ(log.Cycle(), c.storedCycle);
    log.SetLogFileName(dir_.File(c.fileName));
    EXPECT_TRUE(log.LogOut("first"));
    EXPECT_TRUE(log.AppendLogOut("second"));
    EXPECT_EQ(TempDir::Read(dir_.File(c.written)), "first\r\nsecond\r\n") << c.cycle << c.fileName;
    fs::remove(dir_.File(c.written));
  }
}

// A dated log stays open between lines; a line a second later still goes to the file that the
// name names then, whatever happened to the one the last line went to.
TEST_F(LogOutClassTest, DatedLinesFollowTheNameWhenItsFileIsRemovedMovedOrReplaced) {
  testing::MovableLocalClock clock;
  clock.Set(2024, 10, 10, 9, 5, 7);
  const std::string today = dir_.File("run20241010.log");
  const std::string moved = dir_.File("moved.log");
  struct Case {
    const char* name;
    void (*between)(const std::string& today, const std::string& moved);
    std::string todayHolds;
    std::string movedHolds;  // empty: no such file
  };
  const Case cases[] = {
      {"removed", [](const std::string& t, const std::string&) { fs::remove(t); }, "second\r\n",
       ""},
      {"moved away", [](const std::string& t, const std::string& m) { fs::rename(t, m); },
       "second\r\n", "first\r\n"},
      {"replaced by a copy",
       [](const std::string& t, const std::string& m) {
         fs::copy_file(t, m);
         fs::rename(m, t);
       },
       "first\r\nsecond\r\n", ""},
      {"left alone", [](const std::string&, const std::string&) {}, "first\r\nsecond\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogOutClass log;
    log.SetMode("DATE");
    log.SetLogFileName(dir_.File("run.log"));
    EXPECT_TRUE(log.LogOut("first"));
    c.between(today, moved);
    clock.Advance(std::chrono::seconds(1));
    EXPECT_TRUE(log.LogOut("second"));
    EXPECT_EQ(TempDir::Read(today), c.todayHolds);
    EXPECT_EQ(fs::exists(moved) ? TempDir::Read(moved) : "", c.movedHolds);
    fs::remove(today);
    fs::remove(moved);
  }
}

// A cyclic log stays open between lines too; the next line goes to the file that the name names
// then: a copy another writer's cut renamed over it, or a new file where it was removed or moved
// away. The file's link count alone would not tell: a hard link made before the cut leaves the
// old file with as many links as it had.
TEST_F(LogOutClassTest, CyclicLinesFollowTheNameWhenItsFileIsRemovedOrReplaced) {
  const std::string path = dir_.File("Log.txt");
  const std::string moved = dir_.File("moved.txt");
  struct Case {
    const char* name;
    void (*between)(const std::string& path, const std::string& moved);
    std::string holds;
    std::string movedHolds;  // empty: no such file
  };
  const auto cut = [](const std::string& p, const std::string&) {
    std::ofstream(p + ".new", std::ios::binary) << "other\r\n";
    fs::rename(p + ".new", p);
  };
  const Case cases[] = {
      {"removed", [](const std::string& p, const std::string&) { fs::remove(p); }, "second\r\n",
       ""},
      {"replaced by a cut", cut, "other\r\nsecond\r\n", ""},
      {"replaced by a cut while a hard link keeps it",
       [](const std::string& p, const std::string& m) {
         fs::create_hard_link(p, m);
         std::ofstream(p + ".new", std::ios::binary) << "other\r\n";
         fs::rename(p + ".new", p);
       },
       "other\r\nsecond\r\n", "first\r\n"},
      {"added to by another writer",
       [](const std::string& p, const std::string&) {
         std::ofstream(p, std::ios::binary | std::ios::app) << "other\r\n";
       },
       "first\r\nother\r\nsecond\r\n", ""},
      {"moved away", [](const std::string& p, const std::string& m) { fs::rename(p, m); },
       "second\r\n", "first\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogOutClass log;
    log.SetLogFileName(path);
    EXPECT_TRUE(log.LogOut("first"));
    c.between(path, moved);
    EXPECT_TRUE(log.LogOut("second"));
    EXPECT_EQ(fs::exists(path) ? TempDir::Read(path) : "", c.holds);
    EXPECT_EQ(fs::exists(moved) ? TempDir::Read(moved) : "", c.movedHolds);
    fs::remove(path);
    fs::remove(moved);
  }
}

// The open dated log knows no size of its own: a line that fits only in part is taken back to
// the size the file had before it.
TEST_F(LogOutClassTest, ADatedLineThatFitsOnlyInPartIsTakenBack) {
  LogOutClass log;
  log.SetMode("DATE");
  log.SetLogFileName(dir_.File("run.log"));
  EXPECT_TRUE(log.LogOut("first"));
  {
    testing::ScopedFileSizeLimit limit(64);
    EXPECT_FALSE(log.LogOut(std::string(200, 'x')));
  }
  EXPECT_TRUE(log.LogOut("third"));
  EXPECT_EQ(TempDir::Read(dir_.File("run20241010.log")), "first\r\nthird\r\n");
}

TEST_F(LogOutClassTest, ANewDayStartsItsOwnDatedFile) {
  testing::MovableLocalClock clock;
  clock.Set(2024, 10, 10, 23, 59, 59);
  const auto log = DatedLog("run.log");
  EXPECT_TRUE(log->LogOut("evening"));
  clock.Advance(std::chrono::seconds(2));
  EXPECT_TRUE(log->LogOut("morning"));
  EXPECT_EQ(TempDir::Read(dir_.File("run20241010.log")), "evening\r\n");
  EXPECT_EQ(TempDir::Read(dir_.File("run20241011.log")), "morning\r\n");
}

// One writer through the changes a run may make between two lines of the same second, and a
// clock set back across midnight: each line goes to the file that its settings and its moment
// name, never to the last line's for being in the same second.
TEST_F(LogOutClassTest, EachLineGoesWhereItsSettingsAndMomentSay) {
  testing::MovableLocalClock clock;
  clock.Set(2024, 10, 10, 9, 5, 7);
  const auto log = DatedLog("run.log");
  const struct {
    std::function<void()> change;
    const char* file;
  } steps[] = {
      {[] {}, "run20241010.log"},
      {[&] { log->SetCycle("MONTH"); }, "run202410.log"},
      {[&] { log->SetLogFileName(dir_.File("other.txt")); }, "other202410.txt"},
      {[&] { log->SetCycle("DAY"); }, "other20241010.txt"},
      {[&] { log->SetMode("cyclic"); }, "other.txt"},
      {[&] { log->SetMode("Date"); }, "other20241010.txt"},
      {[&] { clock.Set(2024, 10, 9, 23, 59, 59); }, "other20241009.txt"},
      {[&] { clock.Set(2024, 10, 10, 0, 0, 0); }, "other20241010.txt"},
      // The log of errors and the log of the rest in turn, within one second.
      {[&] { log->SetLogFileName(dir_.File("run.log")); }, "run20241010.log"},
      {[&] { log->SetLogFileName(dir_.File("other.txt")); }, "other20241010.txt"},
      {[&] { log->SetCycle("YEAR"); }, "other2024.txt"},
      {[&] { log->SetLogFileName(dir_.File("run.log")); }, "run2024.log"},
  };
  std::map<std::string, std::string> expected;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    const std::string line = "line " + std::to_string(i);
    EXPECT_TRUE(log->LogOut(line)) << i;
    expected[steps[i].file] += line + "\r\n";
  }
  for (const auto& [file, text] : expected) EXPECT_EQ(TempDir::Read(dir_.File(file)), text) << file;
  EXPECT_EQ(EntriesIn(dir_.Path()), static_cast<int>(expected.size()));
}

TEST_F(LogOutClassTest, WhatCannotBeWrittenAnswersFalse) {
  LogOutClass log;
  // A dated name needs a "." to put the period before.
  log.SetLogFileName("nodot");
  EXPECT_FALSE(log.AppendLogOut("m"));
  // A folder that does not exist: the writer's open attempts run out.
  log.SetLogFileName(dir_.File("missing/run.log"));
  EXPECT_FALSE(log.AppendLogOut("m"));
  EXPECT_FALSE(log.CyclicLogOut("m"));
  EXPECT_GT(waits_.sleeps, 0);
  EXPECT_EQ(EntriesIn(dir_.Path()), 0);

  // No file name at all: a cyclic write has nothing to do and says so as success.
  log.SetLogFileName("");
  EXPECT_TRUE(log.CyclicLogOut("m"));
  EXPECT_FALSE(log.AppendLogOut("m"));
}

TEST_F(LogOutClassTest, NotOutTouchesNothing) {
  std::string path = dir_.Write("Log.txt", "old\r\n");
  LogOutClass log;
  log.SetLogFileName(path);
  log.SetNotOut(true);
  EXPECT_FALSE(log.LogOut("m"));
  EXPECT_FALSE(log.CyclicLogOut("m"));
  EXPECT_FALSE(log.AppendLogOut("m"));
  log.SetMode("DATE");
  EXPECT_FALSE(log.LogOut("m"));
  EXPECT_EQ(TempDir::Read(path), "old\r\n");
  EXPECT_EQ(EntriesIn(dir_.Path()), 1);
}

TEST_F(LogOutClassTest, CloneCopiesTheFivePropertiesAndStandsAlone) {
  LogOutClass log;
  log.SetLogFileName("/var/log/x.log");
  log.SetCycle("month");
  log.SetMaxLine(7);
  log.SetMode("Date");
  log.SetNotOut(true);
  auto copy = log.Clone();
  EXPECT_EQ(copy->LogFileName(), "/var/log/x.log");
  EXPECT_EQ(copy->Cycle(), "MONTH");
  EXPECT_EQ(copy->MaxLine(), 7);
  EXPECT_EQ(copy->Mode(), "Date");
  EXPECT_TRUE(copy->NotOut());
  copy->SetMaxLine(9);
  copy->SetLogFileName("other");
  EXPECT_EQ(log.MaxLine(), 7);
  EXPECT_EQ(log.LogFileName(), "/var/log/x.log");
}

TEST_F(LogOutClassTest, AFailedRewriteKeepsTheOldLog) {
  std::string path = dir_.Write("Log.txt", NumberedLines(1, 5));
  LogOutClass log;
  log.SetLogFileName(path);
  {
    testing::ScopedFileSizeLimit limit(64);
    EXPECT_FALSE(log.CyclicLogOut(std::string(200, 'x')));
  }
  EXPECT_EQ(TempDir::Read(path), NumberedLines(1, 5));
  EXPECT_EQ(EntriesIn(dir_.Path()), 1);
}

TEST_F(LogOutClassTest, AnUnreadableLogIsNotReplacedByTheNewLineAlone) {
  // A log anyone may write but nobody may read; the superuser reads everything, so the write is
  // tried by a child that has given its rights up.
  std::string path = dir_.Write("Log.txt", NumberedLines(1, 5));
  ::chmod(dir_.Str().c_str(), 0777);
  ::chmod(path.c_str(), 0222);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    LogOutClass log;
    log.SetLogFileName(path);
    _exit(log.CyclicLogOut("new") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write answered True, 2: no unprivileged user";
  EXPECT_EQ(TempDir::Read(path), NumberedLines(1, 5));
  EXPECT_EQ(EntriesIn(dir_.Path()), 1);
}

// Runs `writers` programs (forked) at once, each `write(w)` with its number, and waits for all:
// each must end with its writes done.
void RunWriterPrograms(int writers, const std::function<bool(int)>& write) {
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(write(w) ? 0 : 1);
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// The main program, the service and the engine's threads may log into one file at once. Each
// appends under the file's lock, and the one that cuts renames a new copy over it: without the
// common lock one writer's lines would vanish under another's copy. With room for every line
// all of them stay; with cuts, what stays of each writer is the end of its lines, in order.
TEST_F(LogOutClassTest, ConcurrentProgramsLoseNoLines) {
  constexpr int kWriters = 3;
  constexpr int kLinesEach = 60;
  for (const int maxLine : {1000, 40}) {
    SCOPED_TRACE(maxLine);
    std::string path = dir_.File("Log.txt");
    fs::remove(path);
    RunWriterPrograms(kWriters, [&](int w) {
      LogOutClass log;
      log.SetLogFileName(path);
      log.SetMaxLine(maxLine);
      bool ok = true;
      for (int i = 1; i <= kLinesEach; ++i) {
        ok = log.CyclicLogOut("writer " + std::to_string(w) + " line " + std::to_string(i)) && ok;
      }
      return ok;
    });

    FileReadClass reader;
    ASSERT_EQ(reader.FileRead(path), "");
    if (maxLine >= kWriters * kLinesEach) {
      ASSERT_EQ(reader.Count(), kWriters * kLinesEach);
    } else {
      ASSERT_GE(reader.Count(), maxLine);
      ASSERT_LE(reader.Count(), maxLine + maxLine / 4);
    }
    int seen[kWriters] = {};
    int first[kWriters] = {};
    for (int i = 1; i <= reader.Count(); ++i) {
      const std::string line = reader.Line(i);
      const int w = line[7] - '0';
      ASSERT_TRUE(w >= 0 && w < kWriters) << line;
      const int number = std::stoi(line.substr(line.rfind(' ') + 1));
      if (seen[w] == 0) first[w] = number;
      EXPECT_EQ(number, first[w] + seen[w]) << line;
      ++seen[w];
    }
    for (int w = 0; w < kWriters; ++w) {
      if (seen[w] > 0) {
        EXPECT_EQ(first[w] + seen[w] - 1, kLinesEach) << "writer " << w;
      }
    }
    EXPECT_EQ(EntriesIn(dir_.Path()), 1);
  }
}

// A dated log is appended to without a lock, one write a line: programs that write into the
// same day's file at once leave every line whole, each program's lines in its order.
TEST_F(LogOutClassTest, ConcurrentProgramsAppendWholeDatedLines) {
  constexpr int kWriters = 3;
  constexpr int kLinesEach = 300;
  const std::string padding(200, '.');
  RunWriterPrograms(kWriters, [&](int w) {
    LogOutClass log;
    log.SetMode("DATE");
    log.SetLogFileName(dir_.File("run.log"));
    bool ok = true;
    for (int i = 1; i <= kLinesEach; ++i) {
      ok = log.LogOut("writer " + std::to_string(w) + padding + " " + std::to_string(i)) && ok;
    }
    return ok;
  });
  FileReadClass reader;
  ASSERT_EQ(reader.FileRead(dir_.File("run20241010.log")), "");
  ASSERT_EQ(reader.Count(), kWriters * kLinesEach);
  int seen[kWriters] = {};
  for (int i = 1; i <= reader.Count(); ++i) {
    const std::string line = reader.Line(i);
    ASSERT_EQ(line.substr(8, padding.size()), padding) << line;
    const int w = line[7] - '0';
    ASSERT_TRUE(w >= 0 && w < kWriters) << line;
    EXPECT_EQ(line.substr(8 + padding.size()), " " + std::to_string(++seen[w])) << line;
  }
}

}  // namespace
}  // namespace veskolm::common
