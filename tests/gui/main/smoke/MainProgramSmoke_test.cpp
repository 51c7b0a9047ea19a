// The real program Veskolm on a real X display, worked as a person would through its test
// driver: two documents dropped on the file list and run by hand with the default setting end
// in their target folder, with the run's rows in the message list; the window is photographed
// then; with monitoring switched on, a document put into a monitored folder whose setting runs
// every ten seconds is filed within half a minute. Run under xvfb-run (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../MovingSettings.h"
#include "common/process/SpawnedProcess.h"
#include "platform/xdw/BlankDocument.h"
#include "support/TempDir.h"

namespace veskolm::gui::main::testing {
namespace {

namespace fs = std::filesystem;
using common::SpawnedProcess;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;
using Texts = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Whatever happens, the program has this long to do everything.
constexpr auto kProgramLimit = std::chrono::seconds(150);

class MainProgramSmokeTest : public ::testing::Test {
 protected:
  MainProgramSmokeTest()
      : user_("XDG_CONFIG_HOME", dir_.File("user")),
        common_("XDG_CONFIG_DIRS", dir_.File("common")),
        runtime_("XDG_RUNTIME_DIR", dir_.File("run")),
        cache_("XDG_CACHE_HOME", dir_.File("cache")) {
    for (const char* folder : {"run", "drop", "pending", "watched", "signal"}) {
      fs::create_directories(dir_.File(folder));
    }
    ::chmod(dir_.File("run").c_str(), 0700);
  }

  std::string File(const std::string& name) const { return dir_.File(name); }

  // The program's settings file: "手動の整理" files what is dropped into "filed/" and is the
  // default of a manual run; "監視フォルダの整理" files what "watched/" holds into "watched-out/"
  // every ten seconds while monitoring is on.
  void WriteSettings() {
    SettingsTrees trees;
    MovingSetting(trees, "設定1", File("filed"), {}, "手動の整理");
    MovingSetting(trees, "設定2", File("watched-out"), {File("watched")}, "監視フォルダの整理");
    trees.Check(SettingsTrees::SetPath("設定1"), "chkProcScheduleSw", "0");
    const std::string watched = SettingsTrees::SetPath("設定2");
    trees.Check(watched, "chkProcScheduleSw", "1")
        .Option(watched, "optScheduleSetting", "0", "True")
        .Option(watched, "optScheduleSetting", "1", "False")
        .Text(watched, "txtScheduleIntervalHour", "0")
        .Text(watched, "txtScheduleIntervalMinute", "0")
        .Text(watched, "txtScheduleIntervalSecond", "10");
    auto options = trees.basic->CreateThread("オプション設定");
    const std::pair<const char*, std::pair<const char*, const char*>> entries[] = {
        {"chkStartUpMonitor", {"Value", "0"}},       {"chkStartUpMinimize", {"Value", "0"}},
        {"chkManualSetSelectNoDisp", {"Value", "1"}}, {"cboDefaultManualSet", {"ListIndex", "0"}},
        {"txtMessageMaxLine", {"Text", "500"}},     {"txtProcWait", {"Text", "0"}}};
    for (const auto& [control, entry] : entries) {
      options->CreateThread(control)->AddData(entry.second, entry.first);
    }
    SaveSettings(trees, File("user/Dravelin/Veskolm/Veskolm.ini"));
  }

  void WriteDriver(const Texts& steps) {
    std::ofstream driver(File("driver.txt"));
    for (const std::string& step : steps) driver << step << "\n";
  }

  static std::optional<SpawnedProcess> Start(const std::string& program, const Texts& arguments) {
    int error = 0;
    Texts argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto process = SpawnedProcess::Start(program, argv, error);
    EXPECT_TRUE(process) << program << " " << error;
    return process;
  }

  // A picture of the whole display.
  static void TakeShot() {
    fs::create_directories(fs::path(VESKOLM_SMOKE_SHOT).parent_path());
    auto shot = Start("/usr/bin/import", {"-window", "root", VESKOLM_SMOKE_SHOT});
    int error = 0;
    if (shot) shot->Wait(error);
  }

  TempDir dir_;
  ScopedEnv user_;
  ScopedEnv common_;
  ScopedEnv runtime_;
  ScopedEnv cache_;
};

TEST_F(MainProgramSmokeTest, DroppedDocumentsAreFiledByHandAndMonitoredFoldersOnSchedule) {
  WriteSettings();
  const std::string one = File("drop/一.xdw");
  const std::string two = File("drop/二.xdw");
  platform::xdw::CreateBlankDocument(one, 1);
  platform::xdw::CreateBlankDocument(two, 2);
  platform::xdw::CreateBlankDocument(File("pending/三.xdw"), 1);
  WriteDriver({
      "drop\t" + one + "\t" + two,
      "trigger\tmnuExecProc",
      "waitfile\t" + File("filed/一.xdw") + "\t20",
      "waitfile\t" + File("filed/二.xdw") + "\t20",
      "touch\t" + File("signal/shot-request"),
      "waitfile\t" + File("signal/shot-done") + "\t30",
      "trigger\tmnuMonitor",
      "touch\t" + File("signal/monitoring"),
      "waitfile\t" + File("watched-out/三.xdw") + "\t30",
      "dump\t" + File("lists.txt"),
      "quit",
  });
  const ScopedEnv driver("VESKOLM_TEST_DRIVER", File("driver.txt"));

  auto windowManager = Start("/usr/bin/openbox", {});
  std::this_thread::sleep_for(std::chrono::seconds(1));
  auto program = Start(VESKOLM_PROGRAM, {});
  ASSERT_TRUE(program);

  const auto limit = Clock::now() + kProgramLimit;
  bool shot = false;
  bool put = false;
  std::optional<int> exitCode;
  int error = 0;
  while (!(exitCode = program->TryWait(error)) && Clock::now() < limit) {
    if (!shot && fs::exists(File("signal/shot-request"))) {
      // Time for the window to draw what the run left in it.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      TakeShot();
      std::ofstream(File("signal/shot-done")).flush();
      shot = true;
    }
    if (!put && fs::exists(File("signal/monitoring"))) {
      fs::rename(File("pending/三.xdw"), File("watched/三.xdw"));
      put = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!exitCode) {
    // Stuck (a box nobody answers?): the picture shows where.
    TakeShot();
    program->Kill();
  }
  if (windowManager) windowManager->Kill();

  ASSERT_EQ(exitCode, 0) << "the program did not end by itself";
  EXPECT_TRUE(shot);
  EXPECT_TRUE(put);
  EXPECT_TRUE(fs::exists(File("filed/一.xdw")));
  EXPECT_TRUE(fs::exists(File("filed/二.xdw")));
  EXPECT_TRUE(fs::exists(File("watched-out/三.xdw")));
  EXPECT_FALSE(fs::exists(File("watched/三.xdw")));

  std::ifstream lists(File("lists.txt"));
  Texts fileRows;
  Texts messages;
  Texts timeouts;
  for (std::string line; std::getline(lists, line);) {
    if (line.rfind("livFileList\t", 0) == 0) fileRows.push_back(line.substr(12));
    if (line.rfind("livMessage\t", 0) == 0) messages.push_back(line.substr(11));
    if (line.rfind("timeout\t", 0) == 0) timeouts.push_back(line.substr(8));
  }
  EXPECT_EQ(fileRows, Texts({"一.xdw\t処理終了\t" + File("drop") + "/",
                             "二.xdw\t処理終了\t" + File("drop") + "/"}));
  EXPECT_TRUE(timeouts.empty()) << ::testing::PrintToString(timeouts);
  const auto mentions = [&messages](const std::string& text) {
    for (const std::string& row : messages) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(mentions(one)) << ::testing::PrintToString(messages);
  EXPECT_TRUE(mentions(two));
  EXPECT_TRUE(mentions("三.xdw"));
  for (const std::string& row : messages) EXPECT_EQ(row.rfind("エラー", 0), std::string::npos) << row;
}

}  // namespace
}  // namespace veskolm::gui::main::testing
