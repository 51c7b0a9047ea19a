// The main window: creation, load, layout, closing and unload, and what the runs use of it.
#include "gui/main/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <exception>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"
#include "common/messages/LogOutClass.h"
#include "common/messages/MessageControlClass.h"
#include "common/messages/MessageControlEvents.h"
#include "docuworks/DocuWorksClass.h"
#include "dwobject/DwApi.h"
#include "engine/SettingNodes.h"
#include "engine/VeskoltClass.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/IconClass.h"
#include "gui/editorkit/QtMessageTargets.h"
#include "gui/editorkit/Twips.h"
#include "gui/main/ArrangeRuns.h"
#include "gui/main/FileListStatuses.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/MainStatusBar.h"
#include "gui/main/MainWindowImages.h"
#include "gui/main/ScheduleClass.h"
#include "gui/main/ShowSelectArrangeList.h"
#include "gui/main/modMain.h"
#include "gui/main/mojSubclassing.h"
#include "ui_frmMain.h"

namespace veskolm::gui::main {
namespace {

using editorkit::TwipsToPixels;

// The file list's pane: never lower than this, and always this much of the window left for
// the rest (twips).
constexpr double kPaneMinHeightTwips = 800;
constexpr double kPaneRoomTwips = 1400;
// The first window and the first pane (twips): the message list's columns side by side, a few
// documents and a few messages in sight.
constexpr double kFirstWidthTwips = 11400;
constexpr double kFirstHeightTwips = 8100;
constexpr double kFirstPaneTwips = 2400;
// The file list's columns (twips): file name, status, folder.
constexpr double kFileListColumnTwips[] = {3000, 1100, 6000};

constexpr const char* kMonitorBlockedByService =
    "Veskolmサービスが実行中のため、監視状態にできません。\r\n"
    "オプション設定の「起動時に自動監視を開始する」の設定を見直してください。";
constexpr const char* kCannotCloseWhileRunning =
    "監視中また、処理が実行中です。処理が終了するまで終了できません。\r\n"
    "監視中の場合は、監視を停止します｡再度、終了してください。 ";

void ShowLoadError(const std::exception_ptr& vError) {
  std::string description;
  try {
    std::rethrow_exception(vError);
  } catch (const common::RaisedError& error) {
    description = error.Description();
  } catch (const std::exception& error) {
    description = error.what();
  } catch (...) {
    description = common::RuntimeErrorText(common::kErrInvalidArgument);
  }
  common::Ui().MessageBox(description, kProgramTitle, common::msgbox::kOkOnly);
}

}  // namespace

// The window's receiver of the engine's message events (mMsgEvents). A message needs nothing of
// the window: the list has asked for its painting already, which comes with the run's next paced
// pump.
class frmMain::MessageEventReceiver : public common::MessageControlEvents {
 public:
  explicit MessageEventReceiver(frmMain& vWindow) : window_(vWindow) {}
  void eProgressStart(const std::string& vName, std::int32_t vMaxCount) override {
    window_.mMsgEvents_eProgressStart(vName, vMaxCount);
  }
  void eProgressNext(const std::string& vName) override { window_.mMsgEvents_eProgressNext(vName); }

 private:
  frmMain& window_;
};

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), mUi_(std::make_unique<Ui::frmMain>()) {
  Form_Initialize();
  mUi_->setupUi(this);
  BuildControls();
  mRuns_ = std::make_unique<ArrangeRuns>(*this, *mEngine_);
  ConnectCommands();
  Form_Load();
}

frmMain::~frmMain() {
  mTimer1_.stop();
  // Nothing of the window may hear the engine's messages once it is gone.
  if (mRuns_) mRuns_->DisconnectMessageEvents();
  mRuns_.reset();
  mclsSysTray_.reset();
  UnSubclass(this, this);
  mEngine_.reset();
}

void frmMain::Form_Initialize() {
  mDroppedFiles_ = common::StructuredDataClass::Create();
  mStopFlag_ = false;
  ThisProgram().gcDwApi = dwobject::CreateDwApi();
  mEngine_ = std::make_unique<engine::VeskoltClass>();
}

void frmMain::BuildControls() {
  setObjectName(QStringLiteral("frmMain"));
  const int dpi = logicalDpiY();
  setMinimumSize(TwipsToPixels(kMinWidthTwips, logicalDpiX()), TwipsToPixels(kMinHeightTwips, dpi));
  resize(TwipsToPixels(kFirstWidthTwips, logicalDpiX()), TwipsToPixels(kFirstHeightTwips, dpi));

  // The form cannot make an action a separator, and a toolbar shows an action as what it was
  // when it was added: the buttons are added anew once their separators are such.
  const QList<QAction*> buttons = mUi_->Toolbar1->actions();
  mUi_->Toolbar1->clear();
  for (int index = 1; index <= buttons.size(); ++index) {
    QAction* button = buttons[index - 1];
    button->setSeparator(index == 1 || index == 3 || index == 7 || index == 10 || index == 12);
    button->setProperty("controlIndex", index);
    mUi_->Toolbar1->addAction(button);
  }
  const QList<QAction*> trayItems = mUi_->mnuTrayClick->actions();
  mUi_->mnuTrayClick->clear();
  mUi_->mnuLine1->setSeparator(true);
  mUi_->mnuTrayClick->addActions(trayItems);
  // The icon menu's items by key, as every popup menu of the program is chosen from.
  mUi_->mnuTrayNomalSize->setData(kTrayNomalSizeKey);
  mUi_->mnuTrayEnd->setData(kTrayEndKey);

  mStatusBar_ = std::make_unique<MainStatusBar>(mUi_->StatusBar1);
  mMessageList_ = std::make_shared<editorkit::QtMessageListView>(mUi_->livMessage);
  mProgressBar1_ = std::make_shared<editorkit::QtMessageProgressBar>(&mStatusBar_->ProgressBar1());
  mProgressBar2_ = std::make_shared<editorkit::QtMessageProgressBar>(&mStatusBar_->ProgressBar2());
  mMsgEvents_ = std::make_shared<MessageEventReceiver>(*this);
  mRowStatuses_ = std::make_unique<FileListStatuses>(mUi_->livFileList);

  QTreeWidget& fileList = livFileList();
  for (int column = 0; column < 3; ++column) {
    fileList.setColumnWidth(column, TwipsToPixels(kFileListColumnTwips[column], logicalDpiX()));
  }
  fileList.viewport()->installEventFilter(this);
  mUi_->Toolbar1->installEventFilter(this);
  mUi_->ctlSplitter1->setSizes({TwipsToPixels(kFirstPaneTwips, dpi),
                               TwipsToPixels(kFirstHeightTwips - kFirstPaneTwips, dpi)});
  mUi_->ctlSplitter1->setStretchFactor(0, 0);
  mUi_->ctlSplitter1->setStretchFactor(1, 1);
  ApplyPaneLimits();

  mTimer1_.setObjectName(QStringLiteral("Timer1"));
  mTimer1_.setInterval(kTimerInterval);
  connect(&mTimer1_, &QTimer::timeout, this, &frmMain::Timer1_Timer);
  mPicIcon1_ = editorkit::ProgramIconResource("Arrangement");
}

void frmMain::Form_Load() {
  try {
    // The file list takes drops through its viewport's filter (BuildControls).
    Subclass(this, this);
    editorkit::IconClass().SetIcon(this, "Arrangement", true);
    SetExecMode("Normal");
    mUi_->mnuTrayClick->menuAction()->setVisible(false);
    SetToolbarVisible();
    SetMessageColumns();
    mclsSysTray_ = std::make_unique<clsSysTray>();
    mclsSysTray_->SetEvents(this);
    mclsSysTray_->Settarget(this);
    mTaskbarCreatedMsg_ = mclsSysTray_->RegisterWindowMessage("TaskbarCreated");
    ApplyStartUpOptions();
    const bool installed = ExistsService();
    mUi_->mnuServiceControl->setEnabled(installed);
    mUi_->mnuOpenService->setEnabled(installed);
  } catch (...) {
    ShowLoadError(std::current_exception());
  }
}

void frmMain::ApplyStartUpOptions() {
  auto& program = ThisProgram();
  if (!program.gcBasicSet->Exists("オプション設定")) {
    SetMonitor("OFF");
    return;
  }
  const auto options = engine::RequiredThread(program.gcBasicSet, "オプション設定");
  if (engine::RequiredThread(options, "chkStartUpMonitor")->DataValue("Value") != "1") {
    SetMonitor("OFF");
  } else if (ExistsService() &&
             program.gcService->Status() == servicecontrol::kServiceRunning) {
    SetMonitor("OFF");
    program.gcCommonLib->WorningMsgBox(kMonitorBlockedByService);
  } else {
    SetMonitor("ON");
  }
  program.gcService.reset();
  if (engine::RequiredThread(options, "chkStartUpMinimize")->DataValue("Value") == "1") {
    setWindowState(windowState() | Qt::WindowMinimized);
  }
}

void frmMain::ApplyPaneLimits() {
  const int dpi = logicalDpiY();
  QTreeWidget& pane = livFileList();
  pane.setMinimumHeight(TwipsToPixels(kPaneMinHeightTwips, dpi));
  const double innerTwips = editorkit::PixelsToTwips(height(), dpi);
  if (innerTwips > kPaneRoomTwips) {
    pane.setMaximumHeight(std::max(pane.minimumHeight(),
                                   TwipsToPixels(innerTwips - kPaneRoomTwips, dpi)));
  }
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyPaneLimits();
}

void frmMain::SetExecMode(const std::string& vMode) {
  if (vMode != "Normal" && vMode != "NowExec") return;
  const bool normal = vMode == "Normal";
  for (QAction* item : {mUi_->mnuFile->menuAction(), mUi_->mnuEdit->menuAction(), mUi_->mnuExecProc,
                        mUi_->mnuMonitor, mUi_->mnuTool->menuAction(), mUi_->mnuVersion}) {
    item->setEnabled(normal);
  }
  mUi_->mnuHelpIndex->setEnabled(true);
  SetToolbarMode(vMode);
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (mUnloaded_) {
    event->accept();
    return;
  }
  if (mExecFlag_) {
    ThisProgram().gcCommonLib->WorningMsgBox(kCannotCloseWhileRunning, kProgramTitle);
    mnuExecCancel_Click();
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
  emit Unloaded();
}

void frmMain::Form_Unload() {
  mUnloaded_ = true;
  mTimer1_.stop();
  auto& program = ThisProgram();
  try {
    docuworks::DocuWorksClass dw;
    dw.Finalize();
  } catch (...) {
    // The program ends whether or not the document API says goodbye.
  }
  mDroppedFiles_->Clear();
  for (common::StructuredDataPtr* tree : {&program.gcBasicSet, &program.gcProcSet,
                                          &program.gcProcPropertySet, &program.gcDetailSet}) {
    if (*tree) (*tree)->Clear();
    tree->reset();
  }
  editorkit::ThisGuiThread().gcBasicSet.reset();
  const std::string dbFilePath = mRuns_->DbFilePath();
  mRuns_->DisconnectMessageEvents();
  mRuns_.reset();
  program.gcCommonLib.reset();
  program.gcLogOut.reset();
  program.gcMsg.reset();
  program.gcSchedule.reset();
  mEngine_.reset();
  program.gcDwApi.reset();
  mclsSysTray_.reset();
  UnSubclass(this, this);
  // The engine deletes the list after its run; one left behind by a failed run goes now.
  if (!dbFilePath.empty() && common::DirClass::ExistsFile(dbFilePath)) {
    try {
      common::DirClass::DeleteFile(dbFilePath, 3, false);
    } catch (...) {
      // A work file that stays behind in the product's temporary folder harms nobody, and the
      // program is ending: nobody is left to tell.
    }
  }
}

void frmMain::PanelTextOut(const std::string& vText) {
  ThisProgram().gcCommonLib->PanelTextOut(vText, *mStatusBar_, 2);
}

QTreeWidget& frmMain::livFileList() const { return *mUi_->livFileList; }

QTreeWidget& frmMain::livMessage() const { return *mUi_->livMessage; }

QToolBar& frmMain::Toolbar1() const { return *mUi_->Toolbar1; }

QAction& frmMain::ToolbarButton(int vIndex) const {
  if (vIndex < 1 || vIndex > kButtonCount) {
    common::RaiseRuntime(common::kErrSubscriptOutOfRange, "Toolbar1");
  }
  return *mUi_->Toolbar1->actions().at(vIndex - 1);
}

QAction& frmMain::MenuItem(const std::string& vName) const {
  const QString name = QString::fromStdString(vName);
  if (auto* item = findChild<QAction*>(name)) return *item;
  if (auto* menu = findChild<QMenu*>(name)) return *menu->menuAction();
  common::RaiseRuntime(common::kErrInvalidArgument, "frmMain");
}

std::shared_ptr<common::MessageListView> frmMain::MessageList() { return mMessageList_; }

std::shared_ptr<common::MessageProgressBar> frmMain::ProgressBar1() { return mProgressBar1_; }

std::shared_ptr<common::MessageProgressBar> frmMain::ProgressBar2() { return mProgressBar2_; }

common::PanelStatusBar& frmMain::StatusBar1() { return *mStatusBar_; }

std::vector<FileListRow> frmMain::FileListRows() const {
  std::vector<FileListRow> rows;
  const QTreeWidget& list = livFileList();
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list.topLevelItem(i);
    rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                    item->text(2).toStdString()});
  }
  return rows;
}

std::vector<int> frmMain::SelectArrangeList() { return ShowSelectArrangeList(this); }

std::shared_ptr<common::MessageControlEvents> frmMain::MessageEvents() { return mMsgEvents_; }

}  // namespace veskolm::gui::main
