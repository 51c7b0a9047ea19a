// TempFileClass: free names near the caller's path, recorded in order, and the deletion of the
// files behind them on request and when the object ends.
#include "common/files/TempFileClass.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/base/RaisedError.h"
#include "tests/support/FakeWaits.h"
#include "tests/support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;

// A path that looks like a file but can never be deleted, whoever runs the test.
const std::string kUndeletable = "/proc/self/status";

TEST(TempFileClassTest, RegisterHandsOutFreeNamesAndRecordsEachCall) {
  testing::TempDir dir;
  TempFileClass temp;
  dir.Write("taken.tif", "x");
  const std::string free = temp.RegisterTempFile(dir.File("free.tif"));
  const std::string numbered = temp.RegisterTempFile(dir.File("taken.tif"));
  const std::string again = temp.RegisterTempFile(dir.File("free.tif"));
  EXPECT_EQ(free, dir.File("free.tif"));
  EXPECT_EQ(numbered, dir.File("taken_0001.tif"));
  EXPECT_EQ(again, free);  // nothing was created in between
  EXPECT_FALSE(fs::exists(free));

  const auto list = temp.FileList();
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->DataValueOfNumber(1), free);
  EXPECT_EQ(list->DataValueOfNumber(2), numbered);
  EXPECT_EQ(list->DataValueOfNumber(3), free);
  EXPECT_EQ(list->DataTypeOfNumber(1), "DATA");
}

TEST(TempFileClassTest, BareNameIsFreeInTheCurrentFolder) {
  testing::TempDir dir;
  dir.Write("page.tif", "x");
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.Path());
  std::string name;
  {
    TempFileClass temp;
    name = temp.RegisterTempFile("page.tif");
    dir.Write("page_0001.tif", "scratch");
  }
  fs::current_path(cwd);
  EXPECT_EQ(name, "page_0001.tif");
  EXPECT_FALSE(fs::exists(dir.File("page_0001.tif")));
  EXPECT_TRUE(fs::exists(dir.File("page.tif")));
}

TEST(TempFileClassTest, DeleteTempFileDeletesWhatIsLeftAndKeepsTheList) {
  testing::TempDir dir;
  testing::FakeWaits waits;
  TempFileClass temp;
  const std::string a = temp.RegisterTempFile(dir.File("a.xdw"));
  const std::string b = temp.RegisterTempFile(dir.File("b.xdw"));
  const std::string folder = temp.RegisterTempFile(dir.File("c"));
  dir.Write("a.xdw", "x");
  fs::create_directory(folder);  // a folder under a recorded name is not a scratch file
  // b.xdw was never created (or the caller deleted it already).
  temp.DeleteTempFile();
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(temp.FileList()->Count(), 3);
  temp.DeleteTempFile();
  EXPECT_EQ(waits.sleeps, 0);
  (void)b;
}

TEST(TempFileClassTest, UndeletableFileStopsTheCallWith6800) {
  testing::TempDir dir;
  testing::FakeWaits waits;
  TempFileClass temp;
  temp.FileList()->AddData(kUndeletable);
  const std::string after = temp.RegisterTempFile(dir.File("after.xdw"));
  dir.Write("after.xdw", "x");
  try {
    temp.DeleteTempFile();
    ADD_FAILURE() << "no error raised";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number(), kErrFileOperation);
  }
  EXPECT_EQ(waits.sleeps, 50);  // 5 seconds of attempts, no window messages
  EXPECT_EQ(waits.pumps, 0);
  EXPECT_TRUE(fs::exists(after));
}

TEST(TempFileClassTest, EndingTheObjectDeletesEveryRecordedFileAndNeverThrows) {
  testing::TempDir dir;
  testing::FakeWaits waits;
  StructuredDataPtr list;
  {
    TempFileClass temp;
    temp.FileList()->AddData(kUndeletable);
    for (const char* name : {"a.xdw", "b.xdw"}) {
      temp.RegisterTempFile(dir.File(name));
      dir.Write(name, "x");
    }
    list = temp.FileList();
  }
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  EXPECT_EQ(list->Count(), 0);
}

}  // namespace
}  // namespace veskolm::common
