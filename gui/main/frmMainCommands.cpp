// The main window's menu commands, and the interlock that keeps the outside service and the
// program from working on the settings at the same time.
#include <QCoreApplication>
#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"
#include "engine/VeskoltClass.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/CommandErrorText.h"
#include "gui/main/HtmlHelpClass.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/ShowModal.h"
#include "gui/main/WaitCursor.h"
#include "gui/main/frmAbout.h"
#include "gui/main/frmButtonSetting.h"
#include "gui/main/frmMain.h"
#include "gui/main/frmServiceControl.h"
#include "gui/main/modMain.h"
#include "ui_frmMain.h"

namespace veskolm::gui::main {
namespace {

namespace service = servicecontrol;

// Connects the menu entries and toolbar buttons to their commands and carries the commands out.
// Commands that edit settings first call ConfirmStopService, which notes in mServiceStopped_
// whether it stopped the service; ConfirmRestartService reads that flag once the dialog has
// closed, so the two must run in this order. The settings windows also hold monitoring off while
// they are open. Commands that would disturb a run return at once while mExecFlag_ is set, whereas
// the two cancel commands work through flags that the engine and the monitoring tick read.
// Failures of the dialog and folder commands are turned into message boxes here.
constexpr const char* kStopQuestion = "Veskolmサービスが動作中です。停止しますか？";
constexpr const char* kStopping = "Veskolmサービスの停止中";
constexpr const char* kStopped = "Veskolmサービスを停止しました。";
constexpr const char* kRestartQuestion = "Veskolmサービスを開始しますか？";
constexpr const char* kStarting = "Veskolmサービスの開始中";
constexpr const char* kStarted = "Veskolmサービスを開始しました。";

void ShowCommandError(const std::exception_ptr& vError) {
  common::Ui().MessageBox(CommandErrorText(vError), kProgramTitle, common::msgbox::kOkOnly);
}

// The error box of the shell commands: the lead text, then "<number>:<description>".
void ShowShellError(const char* vLead, const std::exception_ptr& vError) {
  // Error 5 under a given lead gives the lead on the first line and "5:" with the description on
  // the second.
  const CaughtError error = CaughtErrorOf(vError);
  ThisProgram().gcCommonLib->ErrMsgBox(std::string(vLead) + "\r\n" +
                                       std::to_string(error.number) + ":" + error.description);
}

// The reference holds only while gcCommonLib exists. The end of the program releases it, so code
// that has pumped messages must test the pointer before coming here.
common::CommonLibClass& CommonLib() { return *ThisProgram().gcCommonLib; }

}  // namespace

void frmMain::ConnectCommands() {
  // mnuMonitor is left out because its check mark needs the handling further down.
  const std::pair<QAction*, void (frmMain::*)()> commands[] = {
      {mUi_->OpenIniFolder, &frmMain::OpenIniFolder_Click},
      {mUi_->OpenAllUsersIniFolder, &frmMain::OpenAllUsersIniFolder_Click},
      {mUi_->mnuOpenService, &frmMain::mnuOpenService_Click},
      {mUi_->mnuEnd, &frmMain::mnuEnd_Click},
      {mUi_->mnuAllClear, &frmMain::mnuAllClear_Click},
      {mUi_->mnuFileListClear, &frmMain::mnuFileListClear_Click},
      {mUi_->mnuMessageClear, &frmMain::mnuMessageClear_Click},
      {mUi_->mnuExecProc, &frmMain::mnuExecProc_Click},
      {mUi_->mnuExecCancel, &frmMain::mnuExecCancel_Click},
      {mUi_->menuStop, &frmMain::menuStop_Click},
      {mUi_->mnuOption, &frmMain::mnuOption_Click},
      {mUi_->mnuArrangeSet, &frmMain::mnuArrangeSet_Click},
      {mUi_->mnuGlobalData, &frmMain::mnuGlobalData_Click},
      {mUi_->mnuToolber, &frmMain::mnuToolber_Click},
      {mUi_->mnuServiceControl, &frmMain::mnuServiceControl_Click},
      {mUi_->mnuHelpIndex, &frmMain::mnuHelpIndex_Click},
      {mUi_->mnuVersion, &frmMain::mnuVersion_Click},
      {mUi_->mnuTrayNomalSize, &frmMain::mnuTrayNomalSize_Click},
      {mUi_->mnuTrayEnd, &frmMain::mnuTrayEnd_Click},
  };
  for (const auto& [item, command] : commands) connect(item, &QAction::triggered, this, command);
  // Qt has turned the check mark over before the command sees it; the command turns it itself.
  connect(mUi_->mnuMonitor, &QAction::triggered, this, [this](bool vChecked) {
    // setChecked does not emit triggered, so this cannot call itself. With monitoring off, a click
    // arrives as checked; the mark goes back to unchecked, and mnuMonitor_Click then sees the
    // state before the click. If the user declines to stop the service, the mark is already right.
    mUi_->mnuMonitor->setChecked(!vChecked);
    mnuMonitor_Click();
  });
  for (int index = 1; index <= kButtonCount; ++index) {
    // The index is captured by value, as the loop variable is gone by the time a button is
    // clicked.
    connect(&ToolbarButton(index), &QAction::triggered, this,
            [this, index] { Toolbar1_ButtonClick(index); });
  }
  ApplySettingsWindowAvailability();
}

// Only the menu entries are set here. OpenSettingsWindow asks SettingsWindowAvailable again, so a
// call that does not come through the menu is ignored as well.
void frmMain::ApplySettingsWindowAvailability() {
  mUi_->mnuArrangeSet->setEnabled(SettingsWindowAvailable(SettingsWindow::frmArrangeSet));
  mUi_->mnuOption->setEnabled(SettingsWindowAvailable(SettingsWindow::frmOption));
  mUi_->mnuGlobalData->setEnabled(SettingsWindowAvailable(SettingsWindow::frmGlobalData));
}

bool frmMain::ConfirmStopService() {
  auto& program = ThisProgram();
  // Forgets a stop made for an earlier command; otherwise a later ConfirmRestartService would
  // offer a restart for a service this command never stopped.
  mServiceStopped_ = false;
  // gcService is used only after ExistsService has returned true, and is released again on both
  // ways out. A service that is absent or not running needs no question and counts as consent.
  if (ExistsService() && program.gcService->Status() == service::kServiceRunning) {
    if (!CommonLib().QuestionBox(kStopQuestion, true)) {
      program.gcService.reset();
      return false;
    }
    PanelTextOut(kStopping);
    program.gcService->StopService();
    program.gcService->WaitForStatus(service::kServiceStopped);
    // Set only after the wait has returned: if stopping raises an error, the flag stays false and
    // no restart is offered.
    mServiceStopped_ = true;
    PanelTextOut(kStopped);
  }
  program.gcService.reset();
  return true;
}

void frmMain::ConfirmRestartService() {
  if (!mServiceStopped_) return;
  auto& program = ThisProgram();
  // The state is asked afresh, because the service may have been started by other means while the
  // dialog was open; then there is nothing to offer.
  if (ExistsService() && program.gcService->Status() == service::kServiceStopped) {
    if (!CommonLib().QuestionBox(kRestartQuestion, true)) {
      program.gcService.reset();
      return;
    }
    PanelTextOut(kStarting);
    program.gcService->StartService();
    program.gcService->WaitForStatus(service::kServiceRunning);
    PanelTextOut(kStarted);
  }
  program.gcService.reset();
}

void frmMain::OpenSettingsWindow(SettingsWindow vWindow) {
  if (mExecFlag_ || !SettingsWindowAvailable(vWindow)) return;
  const bool editor = vWindow == SettingsWindow::frmArrangeSet;
  try {
    if (!ConfirmStopService()) return;
    // Must be read before SetMonitor("OFF"), which stops the timer and with it the only record
    // that monitoring was on.
    const bool monitoring = mTimer1_.isActive();
    SetMonitor("OFF");
    std::unique_ptr<QDialog> window;
    if (editor) {
      // The block ends the cursor object's life before ShowModal, so that it covers the loading
      // and not the time the user spends in the window.
      const WaitCursor wait;
      window = LoadSettingsWindow(vWindow, this);
    } else {
      window = LoadSettingsWindow(vWindow, this);
    }
    if (window) ShowModal(*window);
    if (editor) {
      const WaitCursor wait;
      // What the closing window still has to do is done before it goes, whenever the last pump
      // was.
      QCoreApplication::processEvents();
      window.reset();
    } else {
      window.reset();
    }
    // Mended: the pump above may have run an end of the program queued while the window was up
    // (the tray's 終了, a session's end); the program's objects are gone then, and going on to
    // the status bar called into a released object.
    if (!ThisProgram().gcCommonLib) return;
    repaint();
    // Switching on goes through EntryScheduleJobs, so the job table is rebuilt from the settings
    // as they stand after the dialog.
    if (monitoring) SetMonitor("ON");
    ConfirmRestartService();
  } catch (...) {
    ShowCommandError(std::current_exception());
  }
  // Reached after a failure too, hence the second test of gcCommonLib. It wipes the service
  // messages from panel 2 for the editor; the other windows leave them standing.
  if (editor && ThisProgram().gcCommonLib) PanelTextOut("");
}

void frmMain::mnuArrangeSet_Click() { OpenSettingsWindow(SettingsWindow::frmArrangeSet); }

void frmMain::mnuOption_Click() { OpenSettingsWindow(SettingsWindow::frmOption); }

void frmMain::mnuGlobalData_Click() { OpenSettingsWindow(SettingsWindow::frmGlobalData); }

void frmMain::mnuToolber_Click() {
  if (mExecFlag_) return;
  try {
    if (!ConfirmStopService()) return;
    auto& program = ThisProgram();
    {
      frmButtonSetting window(*mUi_->Toolbar1, program.gcBasicSet, program.gIniFilePath,
                              program.gIniFilePathForSave, CopyIniFileToAllUsers, this);
      ShowModal(window);
    }
    // Runs after the inner block has destroyed the dialog, and brings the buttons into line with
    // the settings. An entry that is no Boolean text raises 13, which ends in the box below.
    SetToolbarVisible();
    ConfirmRestartService();
  } catch (...) {
    ShowCommandError(std::current_exception());
  }
}

// Asks for no service stop and does not test for a run. SetMonitor disables the menu entry while
// monitoring is on.
void frmMain::mnuServiceControl_Click() {
  try {
    PanelTextOut("");
    frmServiceControl window(this);
    ShowModal(window);
  } catch (...) {
    const CaughtError error = CaughtErrorOf(std::current_exception());
    common::Ui().MessageBox(std::to_string(error.number) + " : " + error.description,
                            kProgramTitle, common::msgbox::kOkOnly);
  }
}

void frmMain::mnuVersion_Click() {
  if (mExecFlag_) return;
  frmAbout window(this);
  ShowModal(window);
}

void frmMain::mnuMonitor_Click() {
  try {
    // Unchecked means the click is about to switch monitoring on, and only then must the service
    // give way. Switching off asks nothing.
    if (!mUi_->mnuMonitor->isChecked() && !ConfirmStopService()) return;
    mUi_->mnuMonitor->setChecked(!mUi_->mnuMonitor->isChecked());
    SetMonitor(mUi_->mnuMonitor->isChecked() ? "ON" : "OFF");
  } catch (...) {
    ShowCommandError(std::current_exception());
  }
}

void frmMain::mnuExecProc_Click() { mRuns_->mnuExecProc_Click(); }

void frmMain::mnuExecCancel_Click() {
  if (mTimerFlag_) {
    // Stopping the timer does not end a tick already under way. With settings A, B and C due and a
    // cancel during A, the loop in Timer1_Timer finds this flag before B, clears it and leaves. If
    // A was the last one, the flag stays set until SetMonitor("ON") clears it.
    mStopFlag_ = true;
    if (mEngine_) mEngine_->SetCancelFileFlag(true);
  }
  SetMonitor("OFF");
}

void frmMain::menuStop_Click() {
  if (mEngine_) mEngine_->SetCancelFlag(true);
  SetMonitor("OFF");
}

void frmMain::mnuEnd_Click() {
  if (mExecFlag_) return;
  // Goes through closeEvent, which does the unloading.
  close();
}

void frmMain::mnuTrayEnd_Click() { mnuEnd_Click(); }

void frmMain::mnuTrayNomalSize_Click() { MouseDblClick(kTrayIconKey, 1); }

void frmMain::mnuAllClear_Click() {
  if (mExecFlag_) return;
  mnuFileListClear_Click();
  mnuMessageClear_Click();
}

void frmMain::mnuFileListClear_Click() {
  if (mExecFlag_) return;
  mUi_->livFileList->clear();
  // Must be emptied together with the rows: the drop handler skips paths found here, so a document
  // cleared from the list could otherwise not be dropped again.
  mDroppedFiles_->Clear();
}

void frmMain::mnuMessageClear_Click() {
  if (mExecFlag_) return;
  mUi_->livMessage->clear();
}

void frmMain::mnuHelpIndex_Click() {
  try {
    CommonLib().QuickOpen(ProgramHelpFile());
  } catch (...) {
    // The help not opening is seen by the user; there is nothing to add to it.
  }
}

void frmMain::mnuOpenService_Click() {
  // The service's definition stands where the services console stood: its unit file, opened
  // with the desktop.
  try {
    auto& program = ThisProgram();
    std::string unitFile;
    // The path is copied out before gcService is released in the next line.
    if (ExistsService()) unitFile = program.gcService->UnitFilePath();
    program.gcService.reset();
    // A missing service and an empty path both take this way, so the user gets the same box as for
    // a failed opening.
    if (unitFile.empty()) common::RaiseRuntime(common::kErrFileNotFound, "mnuOpenService");
    CommonLib().QuickOpen(unitFile);
  } catch (...) {
    ShowShellError("サービスがオープンできません。", std::current_exception());
  }
}

void frmMain::OpenIniFolder_Click() {
  try {
    CommonLib().ExploreOpen(common::DirClass::GetPathFromFullPath(ThisProgram().gIniFilePathForSave));
  } catch (...) {
    ShowShellError("エクスプローラが起動できません。", std::current_exception());
  }
}

void frmMain::OpenAllUsersIniFolder_Click() {
  try {
    const std::string folder = common::DirClass::GetPathFromFullPath(
        SettingsFileLocation().GetAllUsersAppDataIniFilePath());
    // Tested first so that the message can name the missing folder.
    if (!common::DirClass::ExistsDir(folder)) {
      CommonLib().ErrMsgBox("設定ファイル(All User)のフォルダが存在しません。\r\n" + folder);
      return;
    }
    CommonLib().ExploreOpen(folder);
  } catch (...) {
    ShowShellError("エクスプローラが起動できません。", std::current_exception());
  }
}

}  // namespace veskolm::gui::main
