// frmMain: the one main window of Veskolm, whose life is the program's. It shows the documents
// dropped for a manual run (livFileList), the messages of the runs (livMessage), the toolbar,
// the status bar with its progress bars and the menus, owns the engine and the monitoring timer
// Timer1, hides behind a notification-area icon while it is minimised during monitoring, and
// keeps the outside service from working on the settings at the same time as the program.
//
// Definitions by topic: frmMain.cpp (creation, load, layout, closing and unload, what the runs
// use of the window), frmMainTray.cpp (notification area), frmMainFileList.cpp (drops and the
// progress marking of the rows), frmMainMonitor.cpp (monitoring switch, job registration and
// the tick), frmMainCommands.cpp (menu commands and the service interlock), frmMainToolbar.cpp
// (message-list columns, toolbar visibility and buttons).
#pragma once

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "gui/main/ArrangeRunsHost.h"
#include "gui/main/SettingsWindows.h"
#include "gui/main/clsSubclassing.h"
#include "gui/main/clsSysTray.h"

namespace Ui {
class frmMain;
}

namespace veskolm::engine {
class VeskoltClass;
}

namespace veskolm::gui::editorkit {
class QtMessageListView;
class QtMessageProgressBar;
}  // namespace veskolm::gui::editorkit

namespace veskolm::gui::main {

class ArrangeRuns;
class FileListStatuses;
class MainStatusBar;

class frmMain : public QMainWindow,
                public ArrangeRunsHost,
                public clsSubclassing,
                public clsSysTrayEvents {
  Q_OBJECT

 public:
  // The toolbar's buttons, counted from 1; 1, 3, 7, 10 and 12 are separators.
  static constexpr int kButtonCount = 13;
  // The icon the window hides behind, and the keys of its menu's items.
  static constexpr std::int32_t kTrayIconKey = 1;
  static constexpr std::int32_t kTrayNomalSizeKey = 1;
  static constexpr std::int32_t kTrayEndKey = 2;
  // The monitoring tick.
  static constexpr int kTimerInterval = 10000;
  // The smallest window, in twips.
  static constexpr int kMinWidthTwips = 4800;
  static constexpr int kMinHeightTwips = 3500;

  // Initialises the window (the program's document API object and the engine; their failures
  // are raised to the caller and the window is not to be shown) and loads it: controls, icon,
  // menus, toolbar, message-list columns, the notification-area icon object and the start-up
  // options. A failure of the load is shown in a box; the window is shown all the same.
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // ---- Controls ----
  QTreeWidget& livFileList() const;
  QTreeWidget& livMessage() const;
  QToolBar& Toolbar1() const;
  // The toolbar button of that index (1 to kButtonCount).
  QAction& ToolbarButton(int vIndex) const;
  // A menu item or top menu by its name (mnuMonitor, mnuTool ...); error 5 for none.
  QAction& MenuItem(const std::string& vName) const;
  MainStatusBar& StatusBar() const { return *mStatusBar_; }
  QTimer& Timer1() { return mTimer1_; }
  clsSysTray& SysTray() { return *mclsSysTray_; }
  ArrangeRuns& Runs() { return *mRuns_; }
  engine::VeskoltClass* Engine() { return mEngine_.get(); }

  // ---- Execution modes and the notification area (frmMain.cpp, frmMainTray.cpp) ----
  // "Normal" or "NowExec": the menus, then the toolbar; any other text changes nothing.
  void SetExecMode(const std::string& vMode) override;
  void SetToolbarMode(const std::string& vMode);
  // While monitoring is on: hides the window behind icon 1. Where the desktop has no
  // notification area the window stays minimised on the taskbar and panel 2 says why.
  void HideToTray();
  // The icon's events: a double click (any button) restores the window; a right click opens
  // the icon's menu ("画面を表示", "終了") at the mouse.
  void MouseDblClick(std::int32_t ID, std::int16_t Button) override;
  void MouseUp(std::int32_t ID, std::int16_t Button) override;
  // The window's listener: "TaskbarCreated" (the notification area came back and forgot its
  // icons) hides the window behind its icon anew while monitoring is on.
  void WindowProc(QWidget* hWnd, QEvent* uMsg, bool& callNext, bool& result) override;

  // ---- File list (frmMainFileList.cpp) ----
  // Adds a row for every dropped path ending in "xdw" (any letter case) that is not listed
  // yet (letter case ignored), in order; then the window takes the focus.
  void livFileList_OLEDragDrop(const std::vector<std::string>& vPaths);
  // The engine's message events while a run is connected: "ProgressBar1" marks the rows.
  void mMsgEvents_eProgressStart(const std::string& vName, std::int32_t vMaxCount);
  void mMsgEvents_eProgressNext(const std::string& vName);

  // ---- Monitoring (frmMainMonitor.cpp) ----
  // "ON" switches monitoring on (the jobs rebuilt from the settings, the cached settings of the
  // scheduled runs dropped, the timer started); any other text switches it off. A job table
  // that cannot be built is raised to the caller with monitoring shown off.
  void SetMonitor(const std::string& vSwitch);
  // Rebuilds the job table from the settings trees; raises for a setting whose options are
  // incomplete.
  void EntryScheduleJobs();
  // One tick: every setting that fell due runs, one after another, each followed by the
  // option's pause; nothing while a run is in progress. Raises nothing.
  void Timer1_Timer();
  // The setting key of a job name: the text before "<Split>".
  static std::string CutJobName(const std::string& vJobName);
  bool TimerFlag() const { return mTimerFlag_; }
  bool StopFlag() const { return mStopFlag_; }

  // ---- Commands and the service interlock (frmMainCommands.cpp) ----
  // Offers to stop a running outside service; false when the user declined.
  bool ConfirmStopService();
  // After the program stopped the service itself: offers to start it again.
  void ConfirmRestartService();
  void mnuEnd_Click();
  void mnuTrayEnd_Click();
  void mnuTrayNomalSize_Click();
  void mnuAllClear_Click();
  void mnuFileListClear_Click();
  void mnuMessageClear_Click();
  void mnuExecProc_Click();
  void mnuExecCancel_Click();
  void menuStop_Click();
  void mnuMonitor_Click();
  void mnuArrangeSet_Click();
  void mnuOption_Click();
  void mnuGlobalData_Click();
  void mnuToolber_Click();
  void mnuServiceControl_Click();
  void mnuOpenService_Click();
  void OpenIniFolder_Click();
  void OpenAllUsersIniFolder_Click();
  void mnuHelpIndex_Click();
  void mnuVersion_Click();

  // ---- Message list and toolbar (frmMainToolbar.cpp) ----
  void SetMessageColumns();
  // Shows and hides the buttons as the settings' "ツールバー" thread says; raises 13 for an
  // entry that is no Boolean text.
  void SetToolbarVisible();
  // A click on the button of that index; errors end in a box.
  void Toolbar1_ButtonClick(int vIndex);
  // A double click on the toolbar opens the toolbar-button dialog.
  void Toolbar1_DblClick();

  // ---- What the runs use of the window (ArrangeRunsHost) ----
  std::shared_ptr<common::MessageListView> MessageList() override;
  std::shared_ptr<common::MessageProgressBar> ProgressBar1() override;
  std::shared_ptr<common::MessageProgressBar> ProgressBar2() override;
  common::PanelStatusBar& StatusBar1() override;
  std::vector<FileListRow> FileListRows() const override;
  bool ExecFlag() const override { return mExecFlag_; }
  void SetExecFlag(bool vValue) override { mExecFlag_ = vValue; }
  std::vector<int> SelectArrangeList() override;
  std::shared_ptr<common::MessageControlEvents> MessageEvents() override;

 signals:
  // The window has unloaded: the program ends.
  void Unloaded();

 protected:
  // Closing: refused while a run is in progress (the processing is stopped instead); otherwise
  // the window unloads.
  void closeEvent(QCloseEvent* event) override;
  // Minimising hides the window into the notification area while monitoring is on.
  void changeEvent(QEvent* event) override;
  // The file list's pane keeps room for the message list.
  void resizeEvent(QResizeEvent* event) override;
  // Drops on the file list, double clicks on the toolbar.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class MessageEventReceiver;

  void Form_Initialize();
  void Form_Load();
  void Form_Unload();
  // The window's controls beyond the form: separators, status bar, pictures, connections.
  void BuildControls();
  void ConnectCommands();
  // The file list's pane between its limits for the window's present height.
  void ApplyPaneLimits();
  // Restores the window from the notification area or the taskbar.
  void RestoreWindow();
  // Writes into status-bar panel 2.
  void PanelTextOut(const std::string& vText);
  // The dialog commands of the settings windows: ignored during a run, the stop offer, monitoring
  // paused while the window is open, the restart offer afterwards.
  void OpenSettingsWindow(SettingsWindow vWindow);
  // Whether the window's menu entry and button can open it.
  void ApplySettingsWindowAvailability();
  // The start-up options: monitoring and the minimised start.
  void ApplyStartUpOptions();
  // Marks a file-list row (0-based) with a status.
  void SetRowStatus(int vRow, const std::string& vStatus);
  std::string RowStatus(int vRow) const;

  std::unique_ptr<Ui::frmMain> mUi_;
  std::unique_ptr<MainStatusBar> mStatusBar_;
  std::unique_ptr<engine::VeskoltClass> mEngine_;
  std::unique_ptr<ArrangeRuns> mRuns_;
  std::unique_ptr<clsSysTray> mclsSysTray_;
  std::shared_ptr<editorkit::QtMessageListView> mMessageList_;
  std::shared_ptr<editorkit::QtMessageProgressBar> mProgressBar1_;
  std::shared_ptr<editorkit::QtMessageProgressBar> mProgressBar2_;
  std::shared_ptr<MessageEventReceiver> mMsgEvents_;
  std::unique_ptr<FileListStatuses> mRowStatuses_;
  QTimer mTimer1_;
  // The picture of the notification-area icon.
  QIcon mPicIcon1_;

  // One entry per listed document, key and value its path as dropped.
  common::StructuredDataPtr mDroppedFiles_;
  std::int32_t mTaskbarCreatedMsg_ = 0;
  // The file-list row the progress marking stands on (1-based).
  int mCurrentRow_ = 0;
  bool mExecFlag_ = false;
  bool mTimerFlag_ = false;
  bool mStopFlag_ = false;
  bool mServiceStopped_ = false;
  bool mUnloaded_ = false;
};

}  // namespace veskolm::gui::main
