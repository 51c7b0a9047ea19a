// The real program Veskolm on a real X display, worked as a person would through its test
// driver: two documents dropped on the file list and run by hand with the default setting end
// in their target folder, with the run's rows in the message list; the window is photographed
// then; with monitoring switched on, a document put into a monitored folder whose setting runs
// every ten seconds is filed within half a minute. On a desktop whose panel has a notification
// area (tint2), the window minimised while monitoring hides behind its icon there, and every way
// back through the real icon (its menu's "画面を表示", a double click, its menu's "終了") works
// with the mouse and keys of the display, monitoring going on. The settings editor opened from
// the menu makes a new setting and saves it. Run under xvfb-run (see CMakeLists.txt).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../MovingSettings.h"
#include "common/base/UniqueFd.h"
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

  // Starts a program; with descriptors, what it writes to its standard output or error goes
  // there.
  static std::optional<SpawnedProcess> Start(const std::string& program, const Texts& arguments,
                                             int output = -1, int errors = -1) {
    int error = 0;
    Texts argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto process = SpawnedProcess::Start(program, argv, error, std::nullopt, output, errors);
    EXPECT_TRUE(process) << program << " " << error;
    return process;
  }

  // A file of the test's folder, emptied and opened for a program to write to.
  common::UniqueFd OutputFile(const std::string& name) const {
    return common::UniqueFd(
        ::open(File(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  }

  std::string Contents(const std::string& name) const {
    std::ifstream file(File(name));
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // Looks until the condition holds or the time is up; whether it came.
  static bool WaitUntil(const std::function<bool()>& holds, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    while (!holds()) {
      if (Clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
  }

  // The program's windows that the display shows now (its icon in the panel, a menu it opened),
  // by the display's numbers.
  Texts ShownProgramWindows() const {
    {
      const common::UniqueFd output = OutputFile("windows.txt");
      int error = 0;
      auto search = Start("/usr/bin/xdotool", {"search", "--onlyvisible", "--class", "Veskolm"},
                          output.Get());
      if (search) search->Wait(error);
    }
    std::istringstream lines(Contents("windows.txt"));
    Texts windows;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) windows.push_back(line);
    }
    return windows;
  }

  // Starts openbox and waits until it manages the display: a window mapped before would be
  // placed and minimised by nobody.
  std::optional<SpawnedProcess> StartWindowManager() const {
    const std::string up = File("signal/window-manager-up");
    auto windowManager = Start("/usr/bin/openbox", {"--startup", "touch '" + up + "'"});
    EXPECT_TRUE(WaitUntil([&up] { return fs::exists(up); }, std::chrono::seconds(30)))
        << "openbox did not start";
    return windowManager;
  }

  // Runs a program to its end.
  static void Run(const std::string& program, const Texts& arguments) {
    auto process = Start(program, arguments);
    int error = 0;
    if (process) process->Wait(error);
  }

  // A picture of the whole display, beside the smoke test's own when a name is given.
  static void TakeShot(const std::string& name = {}) {
    const fs::path shot = name.empty() ? fs::path(VESKOLM_SMOKE_SHOT)
                                       : fs::path(VESKOLM_SMOKE_SHOT).parent_path() / name;
    fs::create_directories(shot.parent_path());
    Run("/usr/bin/import", {"-window", "root", shot.string()});
  }

  // Starts the program under the window manager with the driver's script and lets vOnTick look
  // at the test's folder every tenth of a second until the program ends by itself or the limit
  // passes (then it is photographed and killed). The exit code; none when it had to be killed.
  std::optional<int> RunProgram(const std::function<void()>& vOnTick) {
    const ScopedEnv driver("VESKOLM_TEST_DRIVER", File("driver.txt"));
    auto windowManager = StartWindowManager();
    auto program = Start(VESKOLM_PROGRAM, {});
    if (!program) return std::nullopt;
    const auto limit = Clock::now() + kProgramLimit;
    std::optional<int> exitCode;
    int error = 0;
    while (!(exitCode = program->TryWait(error)) && Clock::now() < limit) {
      vOnTick();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!exitCode) {
      // Stuck (a box nobody answers?): the picture shows where.
      TakeShot();
      program->Kill();
    }
    if (windowManager) windowManager->Kill();
    return exitCode;
  }

  // The lines of the driver's dump that begin with the kind, without it.
  Texts Dumped(const std::string& kind) const {
    std::ifstream lists(File("lists.txt"));
    Texts rows;
    for (std::string line; std::getline(lists, line);) {
      if (line.rfind(kind + "\t", 0) == 0) rows.push_back(line.substr(kind.size() + 1));
    }
    return rows;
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
  bool shot = false;
  bool put = false;
  const std::optional<int> exitCode = RunProgram([&] {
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
  });

  ASSERT_EQ(exitCode, 0) << "the program did not end by itself";
  EXPECT_TRUE(shot);
  EXPECT_TRUE(put);
  EXPECT_TRUE(fs::exists(File("filed/一.xdw")));
  EXPECT_TRUE(fs::exists(File("filed/二.xdw")));
  EXPECT_TRUE(fs::exists(File("watched-out/三.xdw")));
  EXPECT_FALSE(fs::exists(File("watched/三.xdw")));

  const Texts messages = Dumped("livMessage");
  const Texts timeouts = Dumped("timeout");
  EXPECT_EQ(Dumped("livFileList"), Texts({"一.xdw\t処理終了\t" + File("drop") + "/",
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

TEST_F(MainProgramSmokeTest, TheSettingsEditorMakesANewSettingAndSavesIt) {
  // A settings file with options and no setting yet.
  SettingsTrees trees;
  auto options = trees.basic->CreateThread("オプション設定");
  for (const char* control : {"chkStartUpMonitor", "chkStartUpMinimize"}) {
    options->CreateThread(control)->AddData("0", "Value");
  }
  const std::string ini = File("user/Dravelin/Veskolm/Veskolm.ini");
  SaveSettings(trees, ini);
  WriteDriver({
      "trigger\tmnuArrangeSet",
      "click\tcmdNewSet",
      "touch\t" + File("signal/editor-shot-request"),
      "waitfile\t" + File("signal/editor-shot-done") + "\t30",
      "click\tcmdOK",
      "dump\t" + File("lists.txt"),
      "quit",
  });
  bool shot = false;
  const std::optional<int> exitCode = RunProgram([&] {
    if (!shot && fs::exists(File("signal/editor-shot-request"))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      TakeShot("frmArrangeSet.png");
      std::ofstream(File("signal/editor-shot-done")).flush();
      shot = true;
    }
  });

  ASSERT_EQ(exitCode, 0) << "the program did not end by itself";
  EXPECT_TRUE(shot);
  EXPECT_EQ(Dumped("timeout"), Texts{});
  settings::DataSaveLoadClass loader;
  const auto procSet = common::StructuredDataClass::Create();
  loader.SetData(procSet);
  loader.Load(ini, "ProcSet");
  EXPECT_EQ(procSet->GetAllDataKey(","), "設定1");
  const auto details = common::StructuredDataClass::Create();
  loader.SetData(details);
  loader.Load(ini, "DetailSet");
  ASSERT_TRUE(details->Exists("\\設定1\\"));
  EXPECT_EQ(details->Thread("\\設定1\\")->DataValue("ProcType"), "BASIC");
  const auto basic = common::StructuredDataClass::Create();
  loader.SetData(basic);
  loader.Load(ini, "BasicSet");
  EXPECT_TRUE(basic->Exists("オプション設定"));
  struct stat info {};
  ASSERT_EQ(::stat(ini.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}


// A panel with nothing but a notification area along the bottom of the screen.
constexpr const char* kPanelSettings = R"(panel_items = S
panel_size = 100% 32
panel_position = bottom center horizontal
panel_background_id = 0
systray_padding = 4 4 4
systray_icon_size = 24
)";

TEST_F(MainProgramSmokeTest, TheIconInTheNotificationAreaBringsTheWindowBackAndEndsTheProgram) {
  WriteSettings();
  platform::xdw::CreateBlankDocument(File("pending/四.xdw"), 1);
  WriteDriver({
      // Minimised as a user does it: once the window is on the screen.
      "waitshown\t20",
      "trigger\tmnuMonitor",
      "minimize",
      "trayplace\t" + File("signal/tray-menu-show") + "\t20",
      "waitshown\t20",
      "touch\t" + File("signal/shown"),
      "waitfile\t" + File("watched-out/四.xdw") + "\t30",
      "minimize",
      "trayplace\t" + File("signal/tray-double-click") + "\t20",
      "waitshown\t20",
      "dump\t" + File("lists.txt"),
      "minimize",
      "trayplace\t" + File("signal/tray-menu-end") + "\t20",
      // Only when the icon's "終了" did not end the program.
      "waitfile\t" + File("signal/never") + "\t60",
      "touch\t" + File("signal/not-ended"),
      "quit",
  });
  std::ofstream(File("tint2rc")) << kPanelSettings;
  const ScopedEnv driver("VESKOLM_TEST_DRIVER", File("driver.txt"));

  auto windowManager = StartWindowManager();
  // The program starts once the panel holds the notification area, which the panel says on its
  // output: an area that came later would find the window already back from a failed hiding.
  common::UniqueFd panelOutput = OutputFile("tint2.log");
  auto panel = Start("/usr/bin/tint2", {"-c", File("tint2rc")}, panelOutput.Get(), panelOutput.Get());
  panelOutput.Reset();
  EXPECT_TRUE(WaitUntil(
      [this] { return Contents("tint2.log").find("systray started") != std::string::npos; },
      std::chrono::seconds(30)));
  auto program = Start(VESKOLM_PROGRAM, {});
  ASSERT_TRUE(program);
  int error = 0;
  std::optional<int> exitCode;
  const auto ended = [&] {
    if (!exitCode) exitCode = program->TryWait(error);
    return exitCode.has_value();
  };

  // What the user does with the icon once it shows: its menu's first or last item chosen with
  // the keys, or a double click. The gesture has reached the program once the icon it was made
  // on leaves the screen (the window comes back, or the program ends); whether the window then
  // stays is the driver's to see. On a loaded desktop a click can come before the menu it opens
  // takes the keys, and two clicks too far apart for a double click: the gesture is made again
  // then, a menu left open closed first.
  const auto make = [&](const std::string& gesture, const std::string& x, const std::string& y) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0) Run("/usr/bin/xdotool", {"key", "Escape"});
      // The icon alone on the screen, no menu left open.
      Texts icon;
      WaitUntil([&] { return (icon = ShownProgramWindows()).size() == 1 || ended(); },
                std::chrono::seconds(10));
      if (gesture == "tray-double-click") {
        Run("/usr/bin/xdotool", {"mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"});
      } else {
        Run("/usr/bin/xdotool", {"mousemove", x, y, "click", "3"});
        // The menu is one more window of the program on the screen.
        if (!WaitUntil([&] { return ShownProgramWindows().size() > icon.size() || ended(); },
                       std::chrono::seconds(10))) {
          continue;
        }
        if (attempt == 0 && gesture == "tray-menu-show") TakeShot("tray-menu.png");
        Run("/usr/bin/xdotool", {"key", gesture == "tray-menu-show" ? "Down" : "Up", "Return"});
      }
      const auto iconLeft = [&] {
        const Texts shown = ShownProgramWindows();
        return std::none_of(icon.begin(), icon.end(), [&shown](const std::string& window) {
          return std::find(shown.begin(), shown.end(), window) != shown.end();
        });
      };
      if (WaitUntil([&] { return ended() || iconLeft(); }, std::chrono::seconds(10))) return;
    }
  };
  const Texts gestures = {"tray-menu-show", "tray-double-click", "tray-menu-end"};

  Texts made;
  bool put = false;
  const auto limit = Clock::now() + kProgramLimit;
  while (!ended() && Clock::now() < limit) {
    for (const std::string& gesture : gestures) {
      const std::string place = File("signal/" + gesture);
      if (std::find(made.begin(), made.end(), gesture) != made.end() || !fs::exists(place)) {
        continue;
      }
      int x = 0, y = 0, width = 0, height = 0;
      std::ifstream(place) >> x >> y >> width >> height;
      make(gesture, std::to_string(x + width / 2), std::to_string(y + height / 2));
      made.push_back(gesture);
    }
    if (!put && fs::exists(File("signal/shown"))) {
      fs::rename(File("pending/四.xdw"), File("watched/四.xdw"));
      put = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!exitCode) {
    TakeShot("tray-stuck.png");
    program->Kill();
  }
  if (panel) panel->Kill();
  if (windowManager) windowManager->Kill();

  // Ended by the icon's menu, by itself: neither a crash nor the driver's own end.
  ASSERT_EQ(exitCode, 0) << "the program did not end by itself";
  EXPECT_EQ(made, Texts({"tray-menu-show", "tray-double-click", "tray-menu-end"}));
  EXPECT_FALSE(fs::exists(File("signal/not-ended")));
  // Monitoring went on through the icon's ways back and filed what came meanwhile.
  EXPECT_TRUE(fs::exists(File("watched-out/四.xdw")));
  EXPECT_EQ(Dumped("monitoring"), Texts{"1"});
  EXPECT_EQ(Dumped("timeout"), Texts{});
  if (HasFailure()) std::cerr << "The panel said:\n" << Contents("tint2.log");
}

}  // namespace
}  // namespace veskolm::gui::main::testing
