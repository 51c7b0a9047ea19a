// The main window as it loads: its controls, captions and menus, the message list's columns, the
// toolbar's buttons and their visibility, the execution modes, the start-up options, the
// documents dropped on the file list and the marking of their rows, and a manual run of them.
#include <gtest/gtest.h>

#include <QSplitter>
#include <QToolButton>

#include "MainWindowTestSupport.h"
#include "common/base/RaisedError.h"
#include "gui/editorkit/ListViewColumns.h"
#include "gui/editorkit/Twips.h"
#include "run/RunThreadState.h"

namespace veskolm::gui::main::testing {
namespace {

using editorkit::PixelsToTwips;

class MainWindowLoadTest : public MainWindowTest {};

TEST_F(MainWindowLoadTest, HasTheSystemsControlsCaptionsAndMenus) {
  frmMain& window = Load();
  EXPECT_EQ(window.windowTitle().toStdString(), "Veskolm");
  EXPECT_GE(PixelsToTwips(window.minimumWidth(), window.logicalDpiX()), 4800 - 15);
  EXPECT_GE(PixelsToTwips(window.minimumHeight(), window.logicalDpiY()), 3500 - 15);

  // The file list above the message list, in the splitter, the pane at least 800 twips high.
  auto* splitter = window.findChild<QSplitter*>("ctlSplitter1");
  ASSERT_NE(splitter, nullptr);
  EXPECT_EQ(splitter->widget(0), &window.livFileList());
  EXPECT_EQ(splitter->widget(1), &window.livMessage());
  EXPECT_NEAR(PixelsToTwips(window.livFileList().minimumHeight(), window.logicalDpiY()), 800, 15);
  const QTreeWidgetItem* files = window.livFileList().headerItem();
  EXPECT_EQ(files->text(0).toStdString(), "ファイル名");
  EXPECT_EQ(files->text(1).toStdString(), "状態");
  EXPECT_EQ(files->text(2).toStdString(), "パス名");

  // The message list's columns as the layout "Msg01" gives them, unsorted; the status, date
  // and time as wide as the desktop's font needs, never narrower than the layout.
  const std::pair<const char*, double> columns[] = {
      {"種類", 900}, {"日付", 1100}, {"時刻", 800}, {"内容", 6000}};
  ASSERT_EQ(window.livMessage().columnCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const auto header = editorkit::ColumnHeaderOf(window.livMessage(), i);
    EXPECT_EQ(header.text, columns[i].first);
    if (i == 3) {
      EXPECT_NEAR(header.width, columns[i].second, 15) << header.text;
    } else {
      EXPECT_GE(header.width, columns[i].second - 15) << header.text;
    }
    EXPECT_EQ(header.alignment, 0);
  }
  EXPECT_FALSE(window.livMessage().isSortingEnabled());
  const QFontMetrics metrics(window.livMessage().font());
  EXPECT_GT(window.livMessage().columnWidth(1), metrics.horizontalAdvance("2025/06/02"));
  EXPECT_GT(window.livMessage().columnWidth(2), metrics.horizontalAdvance("23:59:59"));

  // The toolbar: 13 buttons by their tips, the separators such.
  const char* tips[] = {"セパレータ", "処理の実行", "セパレータ", "クリア", "ファイルリストをクリア",
                        "メッセージをクリア", "セパレータ", "オプション設定", "処理設定",
                        "セパレータ", "フォルダ監視", "セパレータ", "処理中止"};
  ASSERT_EQ(window.Toolbar1().actions().size(), 13);
  for (int index = 1; index <= 13; ++index) {
    const QAction& button = window.ToolbarButton(index);
    EXPECT_EQ(button.toolTip().toStdString(),
              index == 11 ? "監視機能を開始する" : tips[index - 1])
        << index;
    EXPECT_EQ(button.isSeparator(), std::string(tips[index - 1]) == "セパレータ") << index;
    // Every other button shows a picture.
    if (!button.isSeparator()) {
      auto* widget = qobject_cast<QToolButton*>(window.Toolbar1().widgetForAction(
          const_cast<QAction*>(&button)));
      ASSERT_NE(widget, nullptr) << index;
      EXPECT_FALSE(widget->icon().isNull()) << index;
    }
  }

  // The menus, their items and captions; the icon's menu is not on the menu bar.
  const std::pair<const char*, const char*> items[] = {
      {"mnuFile", "ファイル(&F)"},
      {"OpenIniFolder", "設定ファイルのフォルダを開く(&I)"},
      {"OpenAllUsersIniFolder", "設定ファイル(All Users)のフォルダを開く(&A)"},
      {"mnuOpenService", "サービスを開く(&S)"},
      {"mnuEnd", "終了(&X)"},
      {"mnuEdit", "編集(&E)"},
      {"mnuAllClear", "全てクリア(&A)"},
      {"mnuFileListClear", "ファイルリストをクリア(&F)"},
      {"mnuMessageClear", "メッセージをクリア(&M)"},
      {"mnuExecute", "実行(&X)"},
      {"mnuExecProc", "処理実行(&E)..."},
      {"mnuExecCancel", "処理中止"},
      {"menuStop", "強制停止"},
      {"mnuMonitor", "フォルダ監視を行う(&M)"},
      {"mnuTool", "ツール(&T)"},
      {"mnuOption", "オプション(&O)..."},
      {"mnuArrangeSet", "処理設定(&P)..."},
      {"mnuGlobalData", "グローバルデータの設定(&G)..."},
      {"mnuToolber", "ツールバーの設定(&T)..."},
      {"mnuServiceControl", "サービス制御(&S)"},
      {"mnuHelp", "ヘルプ(&H)"},
      {"mnuHelpIndex", "目次(&I)..."},
      {"mnuVersion", "バージョン情報(&V)..."},
      {"mnuTrayClick", "トレイクリック"},
      {"mnuTrayNomalSize", "画面を表示"},
      {"mnuTrayEnd", "終了"},
  };
  for (const auto& [name, caption] : items) {
    EXPECT_EQ(window.MenuItem(name).text().toStdString(), caption) << name;
  }
  EXPECT_FALSE(window.MenuItem("mnuTrayClick").isVisible());
  EXPECT_TRUE(window.MenuItem("mnuLine1").isSeparator());

  // The status bar: panel 1 says monitoring is off; the progress bars stand in the bar.
  EXPECT_EQ(Panel(1), "監視機能停止中");
  EXPECT_EQ(Panel(2), "");
  for (const char* name : {"ProgressBar1", "ProgressBar2"}) {
    auto* bar = window.findChild<QProgressBar*>(name);
    ASSERT_NE(bar, nullptr) << name;
    EXPECT_TRUE(window.statusBar()->isAncestorOf(bar)) << name;
  }
  EXPECT_EQ(window.Timer1().interval(), 10000);
  EXPECT_FALSE(Monitoring());
}

TEST_F(MainWindowLoadTest, SettingsWindowsWithoutAFactoryAreOutOfReach) {
  {
    frmMain& window = Load();
    for (const char* name : {"mnuArrangeSet", "mnuOption", "mnuGlobalData"}) {
      EXPECT_FALSE(window.MenuItem(name).isEnabled()) << name;
    }
    EXPECT_FALSE(window.ToolbarButton(8).isEnabled());
    EXPECT_FALSE(window.ToolbarButton(9).isEnabled());
    window.mnuOption_Click();
    window.ToolbarButton(9).trigger();
    EXPECT_TRUE(shown.empty());
  }
  const auto factory = [](QWidget* owner) { return std::make_unique<StandInWindow>(owner, nullptr); };
  const ScopedSettingsWindow editor(SettingsWindow::frmArrangeSet, factory);
  const ScopedSettingsWindow option(SettingsWindow::frmOption, factory);
  frmMain& window = Load();
  EXPECT_TRUE(window.MenuItem("mnuArrangeSet").isEnabled());
  EXPECT_TRUE(window.MenuItem("mnuOption").isEnabled());
  EXPECT_FALSE(window.MenuItem("mnuGlobalData").isEnabled());
  EXPECT_TRUE(window.ToolbarButton(8).isEnabled());
  EXPECT_TRUE(window.ToolbarButton(9).isEnabled());
  window.ToolbarButton(8).trigger();
  window.ToolbarButton(9).trigger();
  EXPECT_EQ(shown, Texts({"StandIn", "StandIn"}));
}

TEST_F(MainWindowLoadTest, ExecutionModesTurnMenusAndButtonsOffDuringARun) {
  const auto factory = [](QWidget* owner) { return std::make_unique<StandInWindow>(owner, nullptr); };
  const ScopedSettingsWindow editor(SettingsWindow::frmArrangeSet, factory);
  const ScopedSettingsWindow option(SettingsWindow::frmOption, factory);
  frmMain& window = Load();
  const char* menus[] = {"mnuFile", "mnuEdit", "mnuExecProc", "mnuMonitor", "mnuTool",
                         "mnuVersion"};
  const int buttons[] = {2, 4, 5, 6, 8, 9, 11};

  window.SetExecMode("NowExec");
  for (const char* name : menus) EXPECT_FALSE(window.MenuItem(name).isEnabled()) << name;
  EXPECT_TRUE(window.MenuItem("mnuHelpIndex").isEnabled());
  for (const int index : buttons) EXPECT_FALSE(window.ToolbarButton(index).isEnabled()) << index;
  EXPECT_TRUE(window.ToolbarButton(13).isEnabled());
  EXPECT_TRUE(Shows(window.ToolbarButton(2), toolbarimage::kExecProcGrey));
  EXPECT_TRUE(Shows(window.ToolbarButton(11), toolbarimage::kMonitorOff));
  EXPECT_TRUE(Shows(window.ToolbarButton(13), toolbarimage::kExecCancel));

  // A mode the window does not know changes nothing.
  window.SetExecMode("Other");
  EXPECT_FALSE(window.MenuItem("mnuFile").isEnabled());

  window.SetExecMode("Normal");
  for (const char* name : menus) EXPECT_TRUE(window.MenuItem(name).isEnabled()) << name;
  for (const int index : buttons) EXPECT_TRUE(window.ToolbarButton(index).isEnabled()) << index;
  EXPECT_TRUE(Shows(window.ToolbarButton(2), toolbarimage::kExecProc));
  EXPECT_TRUE(Shows(window.ToolbarButton(4), toolbarimage::kAllClear));
}

TEST_F(MainWindowLoadTest, StartUpOptionsDecideMonitoringAndTheMinimisedStart) {
  struct Case {
    std::string name;
    bool options;
    std::string monitor;  // chkStartUpMonitor
    bool withMinimize;    // the options hold chkStartUpMinimize
    std::string minimize;
    bool installed;
    std::int32_t status;
    bool monitoring;
    bool minimised;
    Texts boxes;
    bool serviceControl;  // mnuServiceControl enabled
    bool openService;     // mnuOpenService enabled
  };
  const std::string blocked =
      "Veskolmサービスが実行中のため、監視状態にできません。\r\n"
      "オプション設定の「起動時に自動監視を開始する」の設定を見直してください。";
  const std::string missing =
      "スレッドに存在しないキーを参照しようとしました。(StructuredDataClass Thread)\r\nKey = "
      "chkStartUpMinimize";
  const auto running = servicecontrol::kServiceRunning;
  const auto stopped = servicecontrol::kServiceStopped;
  const Case cases[] = {
      {"no options", false, "", true, "", false, stopped, false, false, {}, false, false},
      {"monitor, no service", true, "1", true, "0", false, stopped, true, false, {}, false, false},
      // The service menus follow the installation, also while monitoring.
      {"monitor, service stopped", true, "1", true, "0", true, stopped, true, false, {}, true, true},
      {"monitor, service runs", true, "1", true, "0", true, running, false, false, {blocked}, true,
       true},
      {"minimised", true, "0", true, "1", false, stopped, false, true, {}, false, false},
      // A missing option ends the load before the service menus are set: monitoring has turned
      // the service control off, the other menu is left as designed.
      {"no minimise option", true, "1", false, "", false, stopped, true, false, {missing}, false,
       true},
  };
  for (const Case& c : cases) {
    trees_.basic->Clear();
    if (c.options) {
      Option("chkStartUpMonitor", "Value", c.monitor);
      if (c.withMinimize) Option("chkStartUpMinimize", "Value", c.minimize);
    }
    service_->installed = c.installed;
    service_->status = c.status;
    const auto boxes = ui_.Boxes().size();

    frmMain& window = Load();

    EXPECT_EQ(Monitoring(), c.monitoring) << c.name;
    EXPECT_EQ(window.MenuItem("mnuMonitor").isChecked(), c.monitoring) << c.name;
    EXPECT_EQ(window.isMinimized(), c.minimised) << c.name;
    Texts shownBoxes;
    for (std::size_t i = boxes; i < ui_.Boxes().size(); ++i) shownBoxes.push_back(ui_.Boxes()[i].message);
    EXPECT_EQ(shownBoxes, c.boxes) << c.name;
    EXPECT_EQ(window.MenuItem("mnuServiceControl").isEnabled(), c.serviceControl) << c.name;
    EXPECT_EQ(window.MenuItem("mnuOpenService").isEnabled(), c.openService) << c.name;
    // The load keeps the controller of an installed service.
    if (c.boxes.empty()) {
      EXPECT_EQ(ThisProgram().gcService != nullptr, c.installed) << c.name;
    }
    window_.reset();
  }
  EXPECT_EQ(ui_.Boxes().front().caption, "警告メッセージ");
}

TEST_F(MainWindowLoadTest, ToolbarButtonsShowAsTheSettingsSay) {
  auto toolbar = trees_.basic->CreateThread("ツールバー");
  toolbar->AddData("False", "5");
  toolbar->AddData("True", "6");
  toolbar->AddData("False", "10");
  frmMain& window = Load();
  for (int index = 1; index <= 13; ++index) {
    EXPECT_EQ(window.ToolbarButton(index).isVisible(), index != 5 && index != 10) << index;
  }

  // An entry that is no Boolean text stops the load with the type mismatch.
  toolbar->AddData("はい", "4");
  window_.reset();
  Load();
  ASSERT_FALSE(ui_.Boxes().empty());
  EXPECT_EQ(ui_.Boxes().back().message, common::RuntimeErrorText(common::kErrTypeMismatch));
}

TEST_F(MainWindowLoadTest, DroppedDocumentsAreListedOnceInAnyLetterCase) {
  frmMain& window = Load();
  const std::string in = dir_.File("in") + "/";
  fs::create_directories(in + "フォルダ");
  Drop({in + "a.xdw", in + "B.XDW", in + "c.xbd", in + "フォルダ", in + "d.xdw.txt"});
  const std::vector<Texts> rows = {{"a.xdw", " ", in}, {"B.XDW", " ", in}};
  EXPECT_EQ(FileRows(), rows);

  // The same documents again, in other letter cases: nothing new.
  Drop({in + "A.XDW", in + "b.xdw"});
  EXPECT_EQ(FileRows(), rows);

  // Cleared, they can be dropped again.
  window.mnuFileListClear_Click();
  EXPECT_TRUE(FileRows().empty());
  Drop({in + "b.xdw"});
  EXPECT_EQ(FileRows(), std::vector<Texts>({{"b.xdw", " ", in}}));
}

TEST_F(MainWindowLoadTest, ProgressOfTheFilesMarksTheRows) {
  frmMain& window = Load();
  const std::string in = dir_.File("in") + "/";
  Drop({in + "1.xdw", in + "2.xdw", in + "3.xdw"});
  window.livFileList().topLevelItem(0)->setText(1, "処理終了");

  window.mMsgEvents_eProgressStart("ProgressBar1", 2);
  EXPECT_EQ(Statuses(), Texts({"処理終了", "処理中", " "}));
  // The pages of a file move nothing.
  window.mMsgEvents_eProgressStart("ProgressBar2", 5);
  window.mMsgEvents_eProgressNext("ProgressBar2");
  EXPECT_EQ(Statuses(), Texts({"処理終了", "処理中", " "}));
  window.mMsgEvents_eProgressNext("ProgressBar1");
  EXPECT_EQ(Statuses(), Texts({"処理終了", "処理終了", "処理中"}));
  window.mMsgEvents_eProgressNext("ProgressBar1");
  EXPECT_EQ(Statuses(), Texts({"処理終了", "処理終了", "処理終了"}));

  // A start over a list run through stands on the last row.
  window.mMsgEvents_eProgressStart("ProgressBar1", 1);
  EXPECT_EQ(Statuses(), Texts({"処理終了", "処理終了", "処理中"}));
}

TEST_F(MainWindowLoadTest, DroppedDocumentsRunByHandWithTheDefaultSetting) {
  MovingSetting("S", dir_.File("out"), {});
  Option("chkManualSetSelectNoDisp", "Value", "1");
  Option("cboDefaultManualSet", "ListIndex", "0");
  Option("txtMessageMaxLine", "Text", "100");
  Save();
  frmMain& window = Load();
  Drop({Document("in/a.xdw"), Document("in/b.xdw")});

  window.MenuItem("mnuExecProc").trigger();

  EXPECT_EQ(FilesIn("out"), Texts({"a.xdw", "b.xdw"}));
  EXPECT_EQ(Statuses(), Texts({"処理終了", "処理終了"}));
  EXPECT_FALSE(Messages().empty());
  EXPECT_EQ(run::ThisRunThread().gCallProgramName, "Veskolm Manual");
  EXPECT_FALSE(window.ExecFlag());
  EXPECT_TRUE(window.MenuItem("mnuExecProc").isEnabled());
  EXPECT_EQ(window.StatusBar().ProgressBar1().value(), 2);

  // Processed rows stay out of the next run.
  const auto messages = Messages().size();
  window.ToolbarButton(2).trigger();
  EXPECT_EQ(Messages().size(), messages);
}

}  // namespace
}  // namespace veskolm::gui::main::testing
