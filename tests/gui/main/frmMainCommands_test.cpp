// The main window's commands: the settings windows behind the service interlock, with
// monitoring paused while they are open and their changes taken into the jobs; the toolbar
// dialog; the monitoring switch; the clear, stop, shell, version and service-control commands;
// closing during a run and the unload.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include "MainWindowTestSupport.h"
#include "common/base/RaisedError.h"
#include "gui/main/HtmlHelpClass.h"
#include "settings/DataSaveLoadClass.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::gui::main::testing {
namespace {

namespace ms = common::msgbox;
namespace service = servicecontrol;

// Both texts are compared whole by Questions(), so a change of wording in the window has to be
// made here too.
constexpr const char* kStopQuestion = "Veskolmサービスが動作中です。停止しますか？";
constexpr const char* kRestartQuestion = "Veskolmサービスを開始しますか？";

class MainWindowCommandsTest : public MainWindowTest {
 protected:
  MainWindowCommandsTest() {
    // Setting "S" every 10 seconds over "in/"; its options complete.
    MonitoredSetting("S", dir_.File("in"), "0:0:10");
    Option("txtMessageMaxLine", "Text", "500");
    Option("chkStartUpMonitor", "Value", "0");
    Option("chkStartUpMinimize", "Value", "0");
    Save();
    // Panel 2 at each call to the service, to see what the window said meanwhile.
    service_->onCall = [this](const std::string& call) {
      // Calls made while there is no window are skipped, because there is no panel to read then.
      // An entry looks like "StopService / " followed by the text of panel 2 at that moment.
      if (window_) panelAtCall.push_back(call + " / " + Panel(2));
    };
  }

  // A stand-in settings window that makes "S" due every 20 seconds.
  SettingsWindowFactory SlowerSchedule() {
    return [this](QWidget* owner) {
      return std::make_unique<StandInWindow>(owner, [this] {
        trees_.Text(SettingsTrees::SetPath("S"), "txtScheduleIntervalSecond", "20");
      });
    };
  }
  // The service installed and running.
  void Running() {
    // Set this before the command under test, which looks at both values: an installed service
    // that is stopped brings no question.
    service_->installed = true;
    service_->status = service::kServiceRunning;
  }
  // Counts the boxes with this text since ui_ was last replaced, and checks caption, buttons and
  // icon of each match on the way. A question with the right text but other buttons therefore
  // fails here.
  int Questions(const std::string& text) const {
    int count = 0;
    for (const auto& box : ui_.Boxes()) {
      if (box.message == text) {
        EXPECT_EQ(box.caption, "確認");
        EXPECT_EQ(box.style, ms::kYesNo | ms::kQuestion | ms::kDefaultButton1);
        ++count;
      }
    }
    return count;
  }
  // The whole text is compared, arguments included, so waiting for status 1 and waiting for status
  // 4 are different calls.
  bool Called(const std::string& call) const {
    return std::find(service_->calls.begin(), service_->calls.end(), call) !=
           service_->calls.end();
  }

  Texts panelAtCall;
};

TEST_F(MainWindowCommandsTest, SettingsWindowsStopTheServiceFirstAndPauseMonitoring) {
  // panelEmptied tells the commands apart at their end: the first one clears panel 2, while the
  // other two leave the message about the started service standing.
  struct Window {
    SettingsWindow which;
    const char* menu;
    bool panelEmptied;
  };
  const Window windows[] = {{SettingsWindow::frmArrangeSet, "mnuArrangeSet", true},
                            {SettingsWindow::frmOption, "mnuOption", false},
                            {SettingsWindow::frmGlobalData, "mnuGlobalData", false}};
  for (const Window& w : windows) {
    Interval("S", "0:0:10");
    Running();
    const ScopedSettingsWindow window(w.which, SlowerSchedule());
    frmMain& main = Load();
    main.SetMonitor("ON");
    // These records live in the fixture and would carry entries over from the pass before.
    shown.clear();
    timerDuringModal.clear();
    panelAtCall.clear();
    // Two answers are queued because two questions come: stop the service before the window opens,
    // and start it again after it has closed.
    ui_.QueueAnswer(ms::kAnswerYes);
    ui_.QueueAnswer(ms::kAnswerYes);

    main.MenuItem(w.menu).trigger();

    EXPECT_EQ(shown, Texts({"StandIn"})) << w.menu;
    // One entry of false: the timer was off at the moment the settings window was open.
    EXPECT_EQ(timerDuringModal, std::vector<bool>({false})) << w.menu;
    EXPECT_TRUE(Called("StopService")) << w.menu;
    EXPECT_TRUE(Called("WaitForStatus 1")) << w.menu;
    EXPECT_TRUE(Called("StartService")) << w.menu;
    EXPECT_EQ(service_->status, service::kServiceRunning) << w.menu;
    // The wait for status 4 is the last call to the service, and panel 2 already says that it is
    // starting. The window has to set that text before it waits.
    EXPECT_EQ(panelAtCall.back(), "WaitForStatus 4 / Veskolmサービスの開始中") << w.menu;
    EXPECT_NE(std::find(panelAtCall.begin(), panelAtCall.end(),
                        "WaitForStatus 1 / Veskolmサービスの停止中"),
              panelAtCall.end())
        << w.menu;
    EXPECT_EQ(Panel(2), w.panelEmptied ? "" : "Veskolmサービスを開始しました。") << w.menu;
    EXPECT_EQ(ThisProgram().gcService, nullptr);
    // Monitoring is back, its jobs built from the changed settings: due every second tick.
    EXPECT_TRUE(Monitoring()) << w.menu;
    // The same call is made twice because 20 seconds fall due at the second one: first an empty
    // list, then "S". Each call moves the schedule on, so neither can be left out.
    EXPECT_EQ(DueJobs(), Texts()) << w.menu;
    EXPECT_EQ(DueJobs(), Texts({"S"})) << w.menu;
    // The window goes before the next pass loads its own, so that nothing of its state or its jobs
    // is carried over.
    window_.reset();
    service_->calls.clear();
  }
}

TEST_F(MainWindowCommandsTest, TheServiceOffersFollowTheServiceAndTheAnswers) {
  // Each row gives the service's state, the queued answers and what must follow. In "declined" one
  // No leads to one stop question, no settings window and a service that still runs; in the last
  // two rows nothing is asked and the window opens at once.
  struct Case {
    std::string name;
    bool installed;
    std::int32_t status;
    std::vector<int> answers;
    bool shown;
    int stopQuestions;
    int restartQuestions;
    std::int32_t statusAfter;
  };
  const auto running = service::kServiceRunning;
  const auto stopped = service::kServiceStopped;
  const Case cases[] = {
      {"declined", true, running, {ms::kAnswerNo}, false, 1, 0, running},
      {"stopped, not restarted", true, running, {ms::kAnswerYes, ms::kAnswerNo}, true, 1, 1,
       stopped},
      {"stopped before", true, stopped, {}, true, 0, 0, stopped},
      {"not installed", false, stopped, {}, true, 0, 0, stopped},
  };
  const ScopedSettingsWindow option(SettingsWindow::frmOption, SlowerSchedule());
  for (const Case& c : cases) {
    service_->installed = c.installed;
    service_->status = c.status;
    service_->calls.clear();
    shown.clear();
    const auto boxes = ui_.Boxes().size();
    for (const int answer : c.answers) ui_.QueueAnswer(answer);
    frmMain& window = Load();
    window.SetMonitor("ON");

    window.mnuOption_Click();

    EXPECT_EQ(shown.size(), c.shown ? 1u : 0u) << c.name;
    EXPECT_EQ(Questions(kStopQuestion), c.stopQuestions) << c.name;
    EXPECT_EQ(Questions(kRestartQuestion), c.restartQuestions) << c.name;
    // As many boxes as answers: neither a further question nor an error box came up.
    EXPECT_EQ(ui_.Boxes().size() - boxes, c.answers.size()) << c.name;
    EXPECT_EQ(service_->status, c.statusAfter) << c.name;
    EXPECT_EQ(ThisProgram().gcService, nullptr) << c.name;
    // Declined: monitoring was never paused.
    EXPECT_TRUE(Monitoring()) << c.name;
    window_.reset();
    // Questions() counts over all boxes kept, so the next case needs an empty set. Assigning keeps
    // the object at its address, and pointers to it stay valid.
    ui_ = veskolm::testing::HeadlessUiServices();
  }
}

TEST_F(MainWindowCommandsTest, ARefusalForLackOfRightsTellsHowToRunTheProgram) {
  const ScopedSettingsWindow editor(SettingsWindow::frmArrangeSet, SlowerSchedule());
  Running();
  // The failure is tied to the call by its name and holds a number and a text. The box shows them
  // as "number : text" and adds the advice on a second line.
  service_->failures["StopService"] = {service::kErrServiceAccessDenied, "アクセスが拒否されました。"};
  frmMain& window = Load();
  window.SetMonitor("ON");
  ui_.QueueAnswer(ms::kAnswerYes);

  window.mnuArrangeSet_Click();

  // The service could not be stopped, so the settings window must not open, although the question
  // was answered with Yes.
  EXPECT_TRUE(shown.empty());
  ASSERT_FALSE(ui_.Boxes().empty());
  const auto& box = ui_.Boxes().back();
  EXPECT_EQ(box.message,
            "-2146233079 : アクセスが拒否されました。\r\nVeskolmを終了し、管理者として実行してください。");
  EXPECT_EQ(box.caption, "Veskolm");
  EXPECT_EQ(box.style, ms::kOkOnly);
  // The editor's command empties panel 2 after an error too.
  EXPECT_EQ(Panel(2), "");
}

TEST_F(MainWindowCommandsTest, DialogCommandsWaitWhileARunIsInProgress) {
  const ScopedSettingsWindow option(SettingsWindow::frmOption, SlowerSchedule());
  Running();
  frmMain& window = Load();
  // The flag alone marks a run, so no real job is needed. The commands must look at it before they
  // ask about the service, which is running here and would otherwise bring the stop question.
  window.SetExecFlag(true);
  for (const char* menu : {"mnuOption", "mnuToolber", "mnuVersion"}) {
    window.MenuItem(menu).trigger();
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Questions(kStopQuestion), 0);
}

TEST_F(MainWindowCommandsTest, TheToolbarDialogStoresTheButtonsWithoutPausingMonitoring) {
  frmMain& window = Load();
  window.SetMonitor("ON");
  // This runs while the dialog is open. An ASSERT inside it leaves just the lambda, so the test
  // goes on and the expectations after the command report the rest.
  onModal = [](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("lstToolbar");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 13);
    EXPECT_EQ(list->item(0)->text().toStdString(), "セパレータ");
    // Rows count from 0 and buttons from 1, so row 4 is button 5. The same number is the key under
    // which "False" is looked up in the saved file.
    list->item(4)->setCheckState(Qt::Unchecked);
    dialog.findChild<QPushButton*>("cmdOk")->click();
  };

  window.MenuItem("mnuToolber").trigger();

  EXPECT_EQ(shown, Texts({"frmButtonSetting"}));
  // True here, unlike with the settings windows: the timer keeps running while the toolbar dialog
  // is open.
  EXPECT_EQ(timerDuringModal, std::vector<bool>({true}));
  EXPECT_FALSE(window.ToolbarButton(5).isVisible());
  EXPECT_TRUE(window.ToolbarButton(6).isVisible());
  // Saved as the settings say it.
  auto saved = common::StructuredDataClass::Create();
  settings::DataSaveLoadClass loader;
  loader.SetData(saved);
  loader.Load(ThisProgram().gIniFilePathForSave, "BasicSet");
  EXPECT_EQ(saved->ThreadOfPath("\\ツールバー\\")->DataValue("5"), "False");

  // A double click on the toolbar opens the same dialog.
  onModal = nullptr;
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window.Toolbar1(), &click);
  EXPECT_EQ(shown, Texts({"frmButtonSetting", "frmButtonSetting"}));
}

TEST_F(MainWindowCommandsTest, MonitoringAsksAboutTheServiceOnlyWhenSwitchedOn) {
  Running();
  frmMain& window = Load();

  // From the menu: declined, then accepted; switching off asks nothing.
  ui_.QueueAnswer(ms::kAnswerNo);
  window.MenuItem("mnuMonitor").trigger();
  EXPECT_FALSE(Monitoring());
  // The check mark must follow the real state, so after a declined question the item is unchecked
  // like the monitoring itself.
  EXPECT_FALSE(window.MenuItem("mnuMonitor").isChecked());
  ui_.QueueAnswer(ms::kAnswerYes);
  window.MenuItem("mnuMonitor").trigger();
  EXPECT_TRUE(Monitoring());
  EXPECT_TRUE(window.MenuItem("mnuMonitor").isChecked());
  EXPECT_EQ(service_->status, service::kServiceStopped);
  window.MenuItem("mnuMonitor").trigger();
  EXPECT_FALSE(Monitoring());
  EXPECT_EQ(Questions(kStopQuestion), 2);

  // From the toolbar: a declined stop springs the button back.
  service_->status = service::kServiceRunning;
  ui_.QueueAnswer(ms::kAnswerNo);
  window.ToolbarButton(11).trigger();
  // Triggering a checkable action flips its mark before the command runs, so a refusal has to put
  // it back.
  EXPECT_FALSE(window.ToolbarButton(11).isChecked());
  EXPECT_FALSE(Monitoring());
  ui_.QueueAnswer(ms::kAnswerYes);
  window.ToolbarButton(11).trigger();
  EXPECT_TRUE(window.ToolbarButton(11).isChecked());
  EXPECT_TRUE(Monitoring());
  EXPECT_EQ(Panel(2), "");
  window.ToolbarButton(11).trigger();
  EXPECT_FALSE(Monitoring());
  // The count goes on from the menu part: two questions there and two here, out of six clicks. The
  // two that switched monitoring off added none.
  EXPECT_EQ(Questions(kStopQuestion), 4);
  // No restart offer after the monitoring switch.
  EXPECT_EQ(Questions(kRestartQuestion), 0);
}

TEST_F(MainWindowCommandsTest, ClearCommandsEmptyTheListsUnlessARunIsInProgress) {
  frmMain& window = Load();
  // The file list is emptied first, so that after each filling there is one file and, with the
  // messages cleared at the end of a pass, one message.
  const auto fill = [&] {
    window.mnuFileListClear_Click();
    Drop({dir_.File("in/a.xdw")});
    new QTreeWidgetItem(&window.livMessage(), QStringList({"情報", "", "", "メッセージ"}));
  };
  // The two flags say what is still filled afterwards: button 4 empties both lists, button 5 the
  // files and button 6 the messages.
  const struct {
    int button;
    bool files;
    bool messages;
  } buttons[] = {{4, false, false}, {5, false, true}, {6, true, false}};
  for (const auto& b : buttons) {
    fill();
    window.ToolbarButton(b.button).trigger();
    EXPECT_EQ(window.livFileList().topLevelItemCount() > 0, b.files) << b.button;
    EXPECT_EQ(window.livMessage().topLevelItemCount() > 0, b.messages) << b.button;
    window.livMessage().clear();
  }

  fill();
  window.SetExecFlag(true);
  for (const char* menu : {"mnuAllClear", "mnuFileListClear", "mnuMessageClear"}) {
    window.findChild<QAction*>(menu)->trigger();
  }
  // The counts are exactly those fill() made, so none of the three commands touched a list while
  // the run flag was set.
  EXPECT_EQ(window.livFileList().topLevelItemCount(), 1);
  EXPECT_EQ(window.livMessage().topLevelItemCount(), 1);
}

TEST_F(MainWindowCommandsTest, StopProcessingSwitchesMonitoringOffAndForcedStopCancelsTheRun) {
  Option("chkManualSetSelectNoDisp", "Value", "1");
  Option("cboDefaultManualSet", "ListIndex", "0");
  MoveStep("S", "P", dir_.File("out"));
  Save();
  frmMain& window = Load();
  std::function<void()> request;
  // The pump is called during a run, which is how a click in the middle of one is imitated. The
  // request is moved out and emptied before it is called, so a pump call from within the command
  // cannot start it a second time.
  common::ThisThread().messagePump = [&] {
    if (!request || !window.ExecFlag()) return;
    const auto once = std::move(request);
    request = nullptr;
    once();
  };

  // Stop processing during a manual run: monitoring goes off, the run goes on.
  window.SetMonitor("ON");
  Drop({Document("in/a.xdw"), Document("in/b.xdw")});
  // The request has to be in place before the run starts, because the command returns after the
  // run has ended.
  request = [&] { window.mnuExecCancel_Click(); };
  window.mnuExecProc_Click();
  EXPECT_FALSE(Monitoring());
  EXPECT_EQ(FilesIn("out"), Texts({"a.xdw", "b.xdw"}));

  // Forced stop: the run ends before its next file.
  window.SetMonitor("ON");
  Drop({Document("in/c.xdw"), Document("in/d.xdw")});
  request = [&] { window.menuStop_Click(); };
  window.ToolbarButton(2).trigger();
  EXPECT_FALSE(Monitoring());
  // Two files were there from the first run, and one more was added before the stop took hold: 2 +
  // 1 = 3, so one of the second pair was left undone.
  EXPECT_EQ(FilesIn("out").size(), 3u);
  const Texts messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "ユーザによりキャンセルされました。"),
            messages.end());
}

TEST_F(MainWindowCommandsTest, ShellCommandsOpenWithTheDesktop) {
  // The service menus are there for an installed service.
  service_->installed = true;
  frmMain& window = Load();
  // parent_path() gives the folder without a closing slash, while the command passes it with one,
  // so it is added for the comparison.
  const std::string userFolder = fs::path(ThisProgram().gIniFilePathForSave).parent_path().string() + "/";

  window.MenuItem("OpenIniFolder").trigger();
  window.MenuItem("mnuHelpIndex").trigger();
  using Opened = std::pair<std::string, std::string>;
  // The list is compared whole and in order, so neither menu may open anything besides its own
  // target.
  EXPECT_EQ(ui_.Opened(), std::vector<Opened>({{"explore", userFolder},
                                               {"open", ProgramHelpFile()}}));

  // The all-users folder, missing and then there.
  const std::string allUsers = dir_.File("common") + "/Dravelin/Veskolm/";
  // The same command runs twice. While the folder is missing it brings an error box with the path,
  // and once the folder exists it is opened.
  window.MenuItem("OpenAllUsersIniFolder").trigger();
  ASSERT_FALSE(ui_.Boxes().empty());
  EXPECT_EQ(ui_.Boxes().back().message, "設定ファイル(All User)のフォルダが存在しません。\r\n" + allUsers);
  EXPECT_EQ(ui_.Boxes().back().caption, "エラーメッセージ");
  fs::create_directories(allUsers);
  window.MenuItem("OpenAllUsersIniFolder").trigger();
  EXPECT_EQ(ui_.Opened().back(), Opened("explore", allUsers));

  // The service's definition: its unit file, or an error box when none is known.
  window.MenuItem("mnuOpenService").trigger();
  // No unit file is set yet, so the box names error 53 with its text. The path set next is then
  // handed to the desktop unchanged.
  EXPECT_EQ(ui_.Boxes().back().message,
            "サービスがオープンできません。\r\n53:" + common::RuntimeErrorText(common::kErrFileNotFound));
  service_->unitFile = "/etc/systemd/system/VeskolmService.service";
  window.MenuItem("mnuOpenService").trigger();
  EXPECT_EQ(ui_.Opened().back(), Opened("open", service_->unitFile));
  EXPECT_EQ(ThisProgram().gcService, nullptr);
}

TEST_F(MainWindowCommandsTest, VersionAndServiceControlWindows) {
  service_->installed = true;
  frmMain& window = Load();
  // Panel 2 gets a text first, so that finding it empty shows the command cleared it before its
  // window opened.
  window.StatusBar().SetPanelText(2, "前の表示");
  onModal = [this](QDialog& dialog) {
    if (dialog.objectName() == "frmServiceControl") {
      EXPECT_EQ(Panel(2), "");
    }
    // Closes each dialog from inside, so that the modal call returns and the next command can run.
    dialog.reject();
  };
  window.MenuItem("mnuVersion").trigger();
  window.MenuItem("mnuServiceControl").trigger();
  EXPECT_EQ(shown, Texts({"frmAbout", "frmServiceControl"}));
}

TEST_F(MainWindowCommandsTest, ClosingDuringARunStopsItAndTheUnloadReleasesTheProgram) {
  // A database-mode run leaves its list's path behind; a list still there goes at the unload.
  FileListType("S", true);
  Save();
  frmMain& window = Load();
  window.SetMonitor("ON");
  Document("in/a.xdw");
  Tick();
  const std::string list = window.Runs().DbFilePath();
  ASSERT_FALSE(list.empty());
  // A file is put at the path the run has left, so that there is something to delete at the
  // unload. Write() takes names relative to the test folder, hence the conversion.
  dir_.Write(fs::relative(list, dir_.Path()).string(), "left behind");
  QSignalSpy unloaded(&window, &frmMain::Unloaded);

  window.SetExecFlag(true);
  // With a run in progress this command ends without any effect, and monitoring stays on. close()
  // goes further: it brings the message and switches monitoring off, but the window is not
  // unloaded and the settings stay.
  window.mnuEnd_Click();
  EXPECT_TRUE(Monitoring());
  window.close();
  ASSERT_FALSE(ui_.Boxes().empty());
  EXPECT_EQ(ui_.Boxes().back().message,
            "監視中また、処理が実行中です。処理が終了するまで終了できません。\r\n"
            "監視中の場合は、監視を停止します｡再度、終了してください。 ");
  EXPECT_EQ(ui_.Boxes().back().caption, "Veskolm");
  EXPECT_FALSE(Monitoring());
  EXPECT_EQ(unloaded.count(), 0);
  EXPECT_NE(ThisProgram().gcBasicSet, nullptr);

  window.SetExecFlag(false);
  // Monitoring is switched on again to show that it does not hold the exit back by itself; with
  // the run flag off, the window closes and stops it.
  window.SetMonitor("ON");
  window.MenuItem("mnuEnd").trigger();
  EXPECT_EQ(unloaded.count(), 1);
  EXPECT_FALSE(Monitoring());
  EXPECT_FALSE(fs::exists(list));
  // Whatever the window put into the shared program state has to be released, or the next load
  // would meet objects of a window that is gone.
  const auto& program = ThisProgram();
  EXPECT_EQ(program.gcBasicSet, nullptr);
  EXPECT_EQ(program.gcDetailSet, nullptr);
  EXPECT_EQ(program.gcCommonLib, nullptr);
  EXPECT_EQ(program.gcSchedule, nullptr);
  EXPECT_EQ(program.gcDwApi, nullptr);
  EXPECT_EQ(editorkit::ThisGuiThread().gcBasicSet, nullptr);
  EXPECT_EQ(window.Engine(), nullptr);
  // The trees were emptied, not only let go.
  EXPECT_EQ(trees_.proc->Count(), 0);
}

}  // namespace
}  // namespace veskolm::gui::main::testing
