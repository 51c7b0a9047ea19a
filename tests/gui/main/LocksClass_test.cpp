// Named locks held as directories: one lock against another of the same key, the set's keys in
// any letter case, a lock whose directory cannot be removed, and the help opened through the
// desktop.
#include "gui/main/LocksClass.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "gui/main/HtmlHelpClass.h"
#include "gui/main/LockClass.h"
#include "support/FakeWaits.h"
#include "support/HeadlessUiServices.h"
#include "support/TempDir.h"

namespace veskolm::gui::main {
namespace {

namespace fs = std::filesystem;

class LocksClassTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  testing::FakeWaits waits_;
};

TEST_F(LocksClassTest, ASecondLockOfTheSameKeyFailsAfterItsAttempts) {
  const std::string key = dir_.File("lock");
  LockClass first;
  first.SetKey(key);
  ASSERT_TRUE(first.DoLock());
  EXPECT_TRUE(first.Status());
  EXPECT_TRUE(fs::is_directory(key));
  // Writing the key of a held lock changes nothing.
  first.SetKey(dir_.File("other"));
  EXPECT_EQ(first.Key(), key);

  LockClass second;
  second.SetKey(key);
  second.SetInterval(250);
  second.SetRetry(2);
  EXPECT_FALSE(second.DoLock());
  EXPECT_FALSE(second.Status());
  EXPECT_EQ(waits_.sleeps, 2);
  EXPECT_EQ(waits_.sleptMs, 500);
  // Releasing what it does not hold removes nothing.
  EXPECT_FALSE(second.DoUnlock());
  EXPECT_TRUE(fs::is_directory(key));

  EXPECT_TRUE(first.DoUnlock());
  EXPECT_FALSE(fs::exists(key));
  EXPECT_TRUE(second.DoLock());
}

TEST_F(LocksClassTest, DefaultsAndIgnoredValues) {
  LockClass lock;
  EXPECT_EQ(lock.Key(), ".lock");
  EXPECT_EQ(lock.Interval(), 1000);
  EXPECT_EQ(lock.Retry(), 5);
  lock.SetKey("");
  lock.SetInterval(-1);
  lock.SetRetry(-1);
  EXPECT_EQ(lock.Key(), ".lock");
  EXPECT_EQ(lock.Interval(), 1000);
  EXPECT_EQ(lock.Retry(), 5);
}

TEST_F(LocksClassTest, ALockWhoseDirectoryCannotBeRemovedStaysHeld) {
  const std::string key = dir_.File("lock");
  {
    LockClass lock;
    lock.SetKey(key);
    ASSERT_TRUE(lock.DoLock());
    dir_.Write("lock/inside.txt", "x");
    EXPECT_FALSE(lock.DoUnlock());
    EXPECT_TRUE(lock.Status());
    fs::remove(key + "/inside.txt");
  }
  // The lock released itself when it ended.
  EXPECT_FALSE(fs::exists(key));
}

TEST_F(LocksClassTest, TheSetTakesEachKeyOnceInAnyLetterCase) {
  const std::string key = dir_.File("Lock");
  LocksClass locks;
  EXPECT_EQ(locks.Interval(), 500);
  EXPECT_EQ(locks.Retry(), 3);
  ASSERT_TRUE(locks.DoLock(key));
  EXPECT_TRUE(locks.DoLock(dir_.File("LOCK")));
  EXPECT_EQ(waits_.sleeps, 0);

  // Another set waits its 4 attempts, 500 ms apart, in vain.
  LocksClass others;
  EXPECT_FALSE(others.DoLock(key));
  EXPECT_EQ(waits_.sleptMs, 1500);
  EXPECT_FALSE(others.DoUnlock(key));

  EXPECT_TRUE(locks.DoUnlock(dir_.File("lock")));
  EXPECT_FALSE(fs::exists(key));
  EXPECT_FALSE(locks.DoUnlock(key));
}

TEST_F(LocksClassTest, ReleasingALockWhoseDirectoryStaysFailsAndKeepsIt) {
  const std::string key = dir_.File("lock");
  LocksClass locks;
  ASSERT_TRUE(locks.DoLock(key));
  dir_.Write("lock/inside.txt", "x");
  // Mended: the set used to answer true here and forget the lock, whose directory stayed.
  EXPECT_FALSE(locks.DoUnlock(key));
  EXPECT_TRUE(fs::is_directory(key));
  fs::remove(key + "/inside.txt");
  EXPECT_TRUE(locks.DoUnlock(key));
  EXPECT_FALSE(fs::exists(key));
}

TEST_F(LocksClassTest, EveryLockGoesWithDoUnLockAllAndWithTheSet) {
  const std::string a = dir_.File("a");
  const std::string b = dir_.File("b");
  {
    LocksClass locks;
    ASSERT_TRUE(locks.DoLock(a));
    ASSERT_TRUE(locks.DoLock(b));
    locks.DoUnLockAll();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    ASSERT_TRUE(locks.DoLock(a));
  }
  EXPECT_FALSE(fs::exists(a));
}

TEST_F(LocksClassTest, HelpOpensThroughTheDesktop) {
  veskolm::testing::HeadlessUiServices ui;
  common::ThisThread().ui = &ui;
  HtmlHelpClass help;
  help.SetHelpFileName(ProgramHelpFile());
  help.HtmlHelpDisplay(nullptr);
  help.HtmlHelpTopicDisplay(nullptr, "steps.html");
  help.HtmlHelpTopicDisplay(nullptr, "");
  help.HtmlHelpClose();
  common::ThisThread().ui = nullptr;
  const std::string folder = fs::path(ProgramHelpFile()).parent_path().string();
  using Opened = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ui.Opened(), (Opened{{"open", folder + "/index.html"},
                                 {"open", folder + "/steps.html"},
                                 {"open", folder + "/index.html"}}));
  // The page itself lies beside the programs.
  EXPECT_TRUE(fs::is_regular_file(ProgramHelpFile()));
}

}  // namespace
}  // namespace veskolm::gui::main
