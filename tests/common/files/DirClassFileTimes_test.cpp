// File times as the general date-time text, and their retries.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ctime>

#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "support/FakeWaits.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

using testing::FakeWaits;
using testing::ScopedEnv;
using testing::TempDir;

// Sets known times on real files and compares the texts DirClass makes of them, then checks how a
// missing file is reported and retried. The texts are in local time, so the fixture fixes the time
// zone before each test and drops it afterwards. The GetFileTime functions wait and try again,
// while the Sub variant tested for a missing file gives up at once.
class DirClassFileTimesTest : public ::testing::Test {
 protected:
  // tz_ is initialised before the body runs, so tzset already sees the new value. In this notation
  // the sign is reversed: JST-9 is nine hours ahead of UTC.
  DirClassFileTimesTest() : tz_("TZ", "JST-9") { tzset(); }
  ~DirClassFileTimesTest() override {
    unsetenv("TZ");
    tzset();
  }
  ScopedEnv tz_;
  TempDir dir_;
};

TEST_F(DirClassFileTimesTest, TimesAreLocalGeneralDateTexts) {
  std::string file = dir_.Write("scan.xdw", "x");
  struct Case {
    time_t access;
    time_t write;
    std::string accessText;
    std::string writeText;
  };
  const Case cases[] = {
      // 2024-10-10 00:05:03 UTC is 09:05:03 in Tokyo; the hour has no leading zero.
      {1728518703, 1728518703 + 3600, "2024/10/10 9:05:03", "2024/10/10 10:05:03"},
      // Exactly midnight local time: the date alone.
      {1728486000, 1728486000 + 86399, "2024/10/10", "2024/10/10 23:59:59"},
  };
  for (const auto& c : cases) {
    // The first entry is the access time, the second the write time. The write time carries almost
    // a full extra second, which must be cut off and not rounded: 23:59:59 may not become the next
    // day.
    const struct timespec times[2] = {{c.access, 0}, {c.write, 999999999}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(DirClass::GetFileTimeLastAccess(file), c.accessText);
    EXPECT_EQ(DirClass::GetFileTimeLastWrite(file), c.writeText);
    EXPECT_EQ(DirClass::GetFileTimeLastWriteSub(file), c.writeText);
  }
  // Folders have times too.
  EXPECT_FALSE(DirClass::GetFileTimeLastWrite(dir_.Str()).empty());
}

// utimensat cannot set a creation time, so the test can only compare the date with today's.
TEST_F(DirClassFileTimesTest, CreationTimeOfANewFileIsToday) {
  std::string file = dir_.Write("new.xdw", "x");
  char today[16];
  time_t now = std::time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  std::strftime(today, sizeof today, "%Y/%m/%d", &local);
  // Ten characters cover the date, whether or not a time of day follows it.
  EXPECT_EQ(DirClass::GetFileTimeCreation(file).substr(0, 10), today);
}

TEST_F(DirClassFileTimesTest, AMissingFileFailsAfterSixteenAttempts) {
  FakeWaits waits;
  std::string missing = dir_.File("none.xdw");
  const std::string expected =
      "GetFileTimeCreation(2)指定されたファイルが見つかりません。\r\nFileName = \"" + missing + "\"";
  try {
    DirClass::GetFileTimeCreationSub(missing);
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrFileOperation);
    EXPECT_EQ(error.Description(), expected);
  }
  // The Sub variant makes one attempt without waiting. The retrying one below ends with the same
  // text but another error number.
  EXPECT_EQ(waits.sleeps, 0);
  try {
    DirClass::GetFileTimeCreation(missing);
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& error) {
    EXPECT_EQ(error.Number(), kErrFileOpen);
    EXPECT_EQ(error.Description(), expected);
  }
  EXPECT_EQ(waits.sleeps, 16);
  // 16 waits of 200 ms each, with one pump per wait.
  EXPECT_EQ(waits.sleptMs, 3200);
  EXPECT_EQ(waits.pumps, 16);

  // A file that appears during the retries is read.
  waits.onSleep = [&](int sleeps) {
    // The count goes on from the 16 waits above, so 20 is the fourth wait of this call.
    if (sleeps == 20) dir_.Write("none.xdw", "late");
  };
  EXPECT_FALSE(DirClass::GetFileTimeLastWrite(missing).empty());
  EXPECT_EQ(waits.sleeps, 20);
}

}  // namespace
}  // namespace veskolm::common
