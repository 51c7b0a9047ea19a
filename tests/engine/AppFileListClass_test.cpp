// The input-file list: its tables as the writer leaves them, list numbers, stored and sorted
// reading, and names that SQL must not see as SQL.
#include "engine/AppFileListClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/base/RaisedError.h"
#include "support/TempDir.h"

namespace veskolm::engine {
namespace {

using common::RaisedError;
using common::SQLiteStatementClass;

// SQLite's own result codes: 100 means that a row is ready, 101 that the statement has no more
// rows. Step gives them back as they are.
constexpr std::int32_t kRow = 100;
constexpr std::int32_t kDone = 101;

// The file names of a reader's rows, in the order it gives them.
std::vector<std::string> Names(SQLiteStatementClass& reader) {
  // Reading uses the reader up. The loop ends at the first result that is not a row, and rows a
  // caller has already stepped over are missing from the names.
  std::vector<std::string> names;
  while (reader.Step() == kRow) names.push_back(reader.Data().Item("FileName"));
  return names;
}

// Writes the list as the main program does and releases the writer.
void WriteList(const std::string& db, const std::string& folder,
               const std::vector<std::string>& names) {
  AppFileListClass writer;
  writer.CreateDatabase(db);
  // Clearing, creating the list number and adding the rows share one transaction, and Commit must
  // come last. The writer then ends with the function, before a test opens the same file.
  writer.BeginTransaction();
  writer.ClearAll();
  const auto procNo = writer.GetProcNo(AppFileListClass::kInputFileList);
  std::int32_t no = 0;
  for (const auto& name : names) writer.AddFileList(procNo, folder, name, ++no);
  writer.Commit();
}

class AppFileListClassTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  std::string db_ = dir_.File("list.db");
};

TEST_F(AppFileListClassTest, ListNumberIsCreatedOnceAndRowsSurviveReopening) {
  WriteList(db_, dir_.Str(true), {"a.xdw", "b.xdw"});
  AppFileListClass reader;
  reader.CreateDatabase(db_);
  EXPECT_EQ(reader.DbFilePath(), db_);
  // Asking twice for one name gives 1 both times, and a new name gives the next number, 2. The two
  // files are counted under 1, the number the writer had used.
  EXPECT_EQ(reader.GetProcNo(AppFileListClass::kInputFileList), 1);
  EXPECT_EQ(reader.GetProcNo(AppFileListClass::kInputFileList), 1);
  EXPECT_EQ(reader.GetProcNo("Other"), 2);
  EXPECT_EQ(reader.GetFileListRecordCount(1), 2);
  auto rows = reader.GeteSqlOfFileListReader(1);
  ASSERT_EQ(rows->Step(), kRow);
  auto row = rows->Data();
  EXPECT_EQ(row.Item("Path") + row.Item("FileName"), dir_.File("a.xdw"));
  EXPECT_EQ(row.Item("No"), "1");
}

TEST_F(AppFileListClassTest, NamesWithQuotesAndSqlAreStoredAsTheyAre) {
  // Each name tries something different: a lone quote, a quote with a statement behind it,
  // characters outside ASCII, and plain digits that must stay text.
  const std::vector<std::string> names = {"it's.xdw", "x'); drop table FileList; --.xdw",
                                          "日本語 ファイル.xdw", "123"};
  WriteList(db_, "/in/o'clock/", names);
  AppFileListClass reader;
  reader.CreateDatabase(db_);
  // The reader asks for no order.
  auto read = Names(*reader.GeteSqlOfFileListReader(1));
  std::sort(read.begin(), read.end());
  auto written = names;
  std::sort(written.begin(), written.end());
  EXPECT_EQ(read, written);
  auto sorted = reader.Sort(AppFileListClass::kSortByFullPath, AppFileListClass::kSortAscending);
  ASSERT_EQ(sorted->Step(), kRow);
  // The full path is the sort key. 123 comes first because the digit 1 (0x31) is a lower byte than
  // i, x or the first byte of the Japanese name.
  EXPECT_EQ(sorted->Data().Item("Group1"), "/in/o'clock/123");
}

TEST_F(AppFileListClassTest, SortByNameComparesBytesInBothDirectionsAndReplacesItsLevel) {
  WriteList(db_, dir_.Str(true), {"b.xdw", "A.xdw", "c.xdw"});
  AppFileListClass reader;
  reader.CreateDatabase(db_);
  auto up = reader.Sort(AppFileListClass::kSortByFileName, AppFileListClass::kSortAscending);
  EXPECT_EQ(Names(*up), (std::vector<std::string>{"A.xdw", "b.xdw", "c.xdw"}));
  up.reset();
  auto down = reader.Sort(AppFileListClass::kSortByFileName, 7);
  EXPECT_EQ(Names(*down), (std::vector<std::string>{"c.xdw", "b.xdw", "A.xdw"}));
  down.reset();
  // Two sorts of three files leave 3 rows, not 6: the second sort took the place of the first, and
  // the list itself kept its rows.
  EXPECT_EQ(reader.GetFileListAfterEditRecordCount(1, 1), 3);
  EXPECT_EQ(reader.GetFileListRecordCount(1), 3);
}

TEST_F(AppFileListClassTest, SortByTimeFollowsTheClockNotTheText) {
  // 9 o'clock and 10 o'clock of one day: as general date texts "9:00:00" sorts after "10:00:00".
  std::tm morning{};
  // Years count from 1900 and months from 0, so this is 5 January 2024, 9:00 local time. With -1
  // in tm_isdst, mktime decides about summer time.
  morning.tm_year = 124, morning.tm_mon = 0, morning.tm_mday = 5, morning.tm_hour = 9;
  morning.tm_isdst = -1;
  const std::time_t nine = std::mktime(&morning);
  const std::vector<std::pair<std::string, std::time_t>> files = {
      {"ten.xdw", nine + 3600}, {"nine.xdw", nine}, {"eleven.xdw", nine + 7200}};
  std::vector<std::string> names;
  for (const auto& [name, time] : files) {
    const auto path = dir_.Write(name, "x");
    const auto stamp =
        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(time));
    std::filesystem::last_write_time(path, stamp);
    names.push_back(name);
  }
  WriteList(db_, dir_.Str(true), names);
  AppFileListClass reader;
  reader.CreateDatabase(db_);
  auto sorted =
      reader.Sort(AppFileListClass::kSortByLastWriteTime, AppFileListClass::kSortAscending);
  ASSERT_EQ(sorted->Step(), kRow);
  // The key pads the hour to 09, which makes the order of the texts the order of the times.
  // Unpadded, ten and eleven would come before nine.
  EXPECT_EQ(sorted->Data().Item("Group1"), "2024/01/05 09:00:00");
  sorted.reset();
  // The step above used up the row of nine.xdw, so the sort is made again to read all three names
  // from the start.
  sorted = reader.Sort(AppFileListClass::kSortByLastWriteTime, AppFileListClass::kSortAscending);
  EXPECT_EQ(Names(*sorted), (std::vector<std::string>{"nine.xdw", "ten.xdw", "eleven.xdw"}));
}

TEST_F(AppFileListClassTest, AnOtherSortItemLeavesTheKeyEmpty) {
  WriteList(db_, "/in/", {"a.xdw"});
  AppFileListClass reader;
  reader.CreateDatabase(db_);
  // The item number 9 selects no sort key. The file is still listed, but both of its group columns
  // are empty.
  auto sorted = reader.Sort(9, AppFileListClass::kSortAscending);
  ASSERT_EQ(sorted->Step(), kRow);
  EXPECT_EQ(sorted->Data().Item("Group1"), "");
  EXPECT_EQ(sorted->Data().Item("Group2"), "");
}

TEST_F(AppFileListClassTest, EmptyListReadsNothing) {
  WriteList(db_, "/in/", {});
  AppFileListClass reader;
  reader.CreateDatabase(db_);
  EXPECT_EQ(reader.GeteSqlOfFileListReader(1)->Step(), kDone);
  EXPECT_EQ(reader.Sort(0, 0)->Step(), kDone);
  EXPECT_EQ(reader.GetFileListRecordCount(1), 0);
  EXPECT_EQ(reader.GetFileListAfterEditRecordCount(1, 1), 0);
}

TEST_F(AppFileListClassTest, FailuresAreTheDatabaseErrors) {
  AppFileListClass list;
  try {
    list.CloseDb();
    FAIL() << "closing without a database";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrSqlite);
  }
  list.CreateDatabase(db_);
  const auto procNo = list.GetProcNo(AppFileListClass::kInputFileList);
  list.AddFileList(procNo, "/in/", "a.xdw", 1);
  try {
    // The number 2 is new, so the refusal comes from the same folder and name being in this list
    // already.
    list.AddFileList(procNo, "/in/", "a.xdw", 2);
    FAIL() << "a file added twice";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), common::kErrSqlite);
  }
  list.CloseDb();
}

}  // namespace
}  // namespace veskolm::engine
