// The result window of the plug-in.
#include "plugin/frmDisplay.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <exception>
#include <optional>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/messages/MessageControlClass.h"
#include "common/messages/MessageControlEvents.h"
#include "common/vb/VbNumber.h"
#include "engine/EngineMessages.h"
#include "engine/VeskoltClass.h"
#include "gui/editorkit/PacedEventPump.h"
#include "gui/editorkit/QtMessageTargets.h"
#include "gui/editorkit/Twips.h"
#include "plugin/PluginErrorBoxes.h"
#include "plugin/PluginRun.h"
#include "plugin/PluginServices.h"
#include "plugin/PluginSettingsFile.h"
#include "plugin/PluginThreadState.h"
#include "plugin/PluginWindowPlace.h"
#include "plugin/StatusSaveLoadClass.h"

namespace veskolm::plugin {
namespace {

using common::MessageControlClass;
using gui::editorkit::PixelsToTwips;
using gui::editorkit::TwipsToPixels;

const char kItemName[] = "PluginDisplay";
const char kRunningMessage[] =
    "処理が実行中です。処理が終了するか、キャンセルするまで終了できません。";

// The layout in twips, for a client area of 6750 x 3495 as designed.
constexpr int kDesignWidth = 6750;
constexpr int kDesignHeight = 3495;
constexpr int kListRoom = 960;
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;
constexpr int kCancelFromRight = 2190;
constexpr int kCloseFromRight = 1100;
constexpr int kButtonsFromBottom = 855;
constexpr int kStatusBarHeight = 375;
constexpr int kBarWidth = 1900;
constexpr int kBarHeight = 120;
constexpr int kBarsFromRight = 2200;
constexpr int kBar1FromBottom = 285;
constexpr int kBar2FromBottom = 180;

}  // namespace

// The message object's events while a run is shown: the window paints what they changed when
// the run next lets events in, so that painting never holds the run up.
class frmDisplay::MessageEvents : public common::MessageControlEvents {
 public:
  explicit MessageEvents(frmDisplay& vWindow) : window_(vWindow) {}
  void eMessageOut(const std::string&, const std::string&, const std::string&) override {
    Refresh();
  }
  void eProgressStart(const std::string&, std::int32_t) override { Refresh(); }
  void eProgressNext(const std::string&) override { Refresh(); }

 private:
  // The list and the bars ask for their own painting; repainting the whole window at every
  // pump that lets events in would cost more than the run between two of them.
  void Refresh() { window_.livMessage_->viewport()->update(); }
  frmDisplay& window_;
};

frmDisplay::frmDisplay(QWidget* vParent)
    : QDialog(vParent),
      livMessage_(new QTreeWidget(this)),
      cmdCancel_(new QPushButton(QStringLiteral("処理中断"), this)),
      cmdClose_(new QPushButton(QStringLiteral("閉じる"), this)),
      StatusBar1_(new QStatusBar(this)),
      ProgressBar1_(new QProgressBar(this)),
      ProgressBar2_(new QProgressBar(this)) {
  setObjectName(QStringLiteral("frmDisplay"));
  setWindowTitle(QStringLiteral("処理結果"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  livMessage_->setObjectName(QStringLiteral("livMessage"));
  livMessage_->setRootIsDecorated(false);
  livMessage_->setUniformRowHeights(true);
  livMessage_->setHeaderLabels({QStringLiteral("種類"), QStringLiteral("日付"),
                                QStringLiteral("時刻"), QStringLiteral("内容")});
  const int dpi = logicalDpiX();
  for (const auto& [column, twips] : {std::pair{0, 900}, {1, 1200}, {2, 950}}) {
    livMessage_->setColumnWidth(column, TwipsToPixels(twips, dpi));
  }
  livMessage_->header()->setStretchLastSection(true);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1_->setSizeGripEnabled(false);
  for (QProgressBar* bar : {ProgressBar1_, ProgressBar2_}) {
    bar->setTextVisible(false);
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->raise();
  }
  ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar2_->setObjectName(QStringLiteral("ProgressBar2"));
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdClose_, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  mMessageList_ = std::make_shared<gui::editorkit::QtMessageListView>(livMessage_);
  mProgress1_ = std::make_shared<gui::editorkit::QtMessageProgressBar>(ProgressBar1_);
  mProgress2_ = std::make_shared<gui::editorkit::QtMessageProgressBar>(ProgressBar2_);
  mMsgEvents_ = std::make_shared<MessageEvents>(*this);
  resize(TwipsToPixels(kDesignWidth, dpi), TwipsToPixels(kDesignHeight, logicalDpiY()));
  ArrangeControls();
  Form_Load();
}

frmDisplay::~frmDisplay() = default;

void frmDisplay::Form_Load() { LoadWindowPlace(*this, kItemName); }

void frmDisplay::Form_Unload() {
  try {
    if (auto& engine = ThisPluginThread().gcEngine) {
      const auto msg = engine->Msg();
      msg->RemoveEventSink(mMsgEvents_);
      // Mended: the engine kept this window's list and bars after the window was gone, and the
      // next run of the same plug-in object failed at its first message or file.
      for (const char* name : {"Msg1", "ProgressBar1", "ProgressBar2"}) msg->ClearControl(name);
    }
    mMsgEvents_.reset();
  } catch (...) {
    HandlerErrorBox("Form_Unload:", std::current_exception());
    return;
  }
  SaveWindowPlace(*this, kItemName);
}

void frmDisplay::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored from the task bar is shown again by the window system: that is no new
  // showing, and runs nothing.
  if (event->spontaneous() || mRunPending_) return;
  mRunPending_ = true;
  QTimer::singleShot(0, this, [this] {
    FitFramedSize(*this);
    Form_Activate();
  });
}

void frmDisplay::Form_Activate() {
  if (!mRunPending_) return;
  mRunPending_ = false;
  RunSettings();
}

void frmDisplay::RunSettings() {
  auto& state = ThisPluginThread();
  std::optional<PluginWaitCursor> waitCursor;
  std::string autoCloseSwitch = "0";
  std::int16_t waitSeconds = 1;
  try {
    const std::string button = ButtonPath(mPluginId_);
    if (state.gcPluginSet && state.gcPluginSet->ExistsOfPath(button)) {
      const auto options = state.gcPluginSet->ThreadOfPath(button)->Thread(kAutoSaveGroup);
      autoCloseSwitch = options->Thread("chkPluginProcResultAutoClose")->DataValue("Value");
      // Mended: the wait was converted even with auto-close off, where the settings dialog
      // accepts any text, and such a text stopped every run of the button without a word.
      if (autoCloseSwitch == "1") {
        waitSeconds =
            common::CInt(options->Thread("txtPluginProcResultDispWait")->DataValue("Text"));
      }
    }
    update();
    waitCursor.emplace();
    gui::editorkit::LetEventsInAtNextPump();
    cmdClose_->setEnabled(false);

    engine::VeskoltClass& engine = PluginEngine();
    const auto msg = engine.Msg();
    msg->RemoveEventSink(mMsgEvents_);
    msg->AddEventSink(mMsgEvents_);
    msg->RegisterControl("ProgressBar1", mProgress1_, MessageControlClass::TYPE_PROGRESSBAR, "ALL");
    msg->RegisterControl("ProgressBar2", mProgress2_, MessageControlClass::TYPE_PROGRESSBAR, "ALL");
    for (std::int16_t i = 1; mProcName_ && i <= mProcName_->Count(); ++i) {
      const std::string key = mProcName_->DataValueOfNumber(i);
      engine.DefaultLoadSetting(key);
      msg->RegisterControl("Msg1", mMessageList_, MessageControlClass::TYPE_LISTVIEW, "ALL");
      msg->SetControlPropertyOfLog("Msg1", engine.GetLogOut(key), "ALL");
      msg->SetControlPropertyOfListSequence("Msg1", false, "ALL");
      ExecSetting(key, mPluginId_);
    }

    state.gExecFlag = false;
    cmdCancel_->setEnabled(false);
    cmdClose_->setEnabled(true);
    waitCursor.reset();
  } catch (...) {
    waitCursor.reset();
    EndAfterError(std::current_exception());
    return;
  }
  if (autoCloseSwitch == "1") AutoClose(waitSeconds);
}

void frmDisplay::EndAfterError(const std::exception_ptr& vError) {
  auto& state = ThisPluginThread();
  state.gExecFlag = false;
  cmdCancel_->setEnabled(false);
  cmdClose_->setEnabled(true);
  for (QProgressBar* bar : {ProgressBar1_, ProgressBar2_}) {
    bar->setMaximum(1);
    bar->setValue(1);
  }
  // Mended: the error that ended the run was dropped unseen; it stands in the list as an error
  // row, with what the engine wrote before it.
  try {
    const auto msg = PluginEngine().Msg();
    msg->SetNormalIconNo(1);
    msg->SetErrorIconNo(2);
    msg->SetWarningIconNo(3);
    // A run that failed before the list's length was set would keep no row at all.
    if (msg->OutputMaxLine() <= 0) msg->SetOutputMaxLine(kDefaultMessageMaxLine);
    msg->RegisterControl("Msg1", mMessageList_, MessageControlClass::TYPE_LISTVIEW, "ALL");
    msg->SetControlPropertyOfListSequence("Msg1", false, "ALL");
    msg->MessageOut(engine::ErrorNumberAndText(vError), "Msg1", "ERR");
  } catch (...) {
    // Without the engine's message object the list cannot say more.
  }
}

void frmDisplay::AutoClose(std::int16_t vWaitSeconds) {
  if (vWaitSeconds > 0 && isVisible()) {
    // The wait lets the window's events through; closing the window ends it.
    QEventLoop wait;
    mWait_ = &wait;
    QTimer::singleShot(vWaitSeconds * 1000, &wait, &QEventLoop::quit);
    wait.exec();
    mWait_ = nullptr;
  }
  hide();
}

void frmDisplay::cmdCancel_Click() {
  auto& state = ThisPluginThread();
  if (state.gExecFlag && state.gcEngine) state.gcEngine->SetCancelFlag(true);
}

bool frmDisplay::RefuseClosingWhileRunning() {
  if (!ThisPluginThread().gExecFlag) return false;
  ThreadCommonLib().InformationMsgBox(kRunningMessage);
  return true;
}

void frmDisplay::cmdClose_Click() {
  if (RefuseClosingWhileRunning()) return;
  hide();
  if (mWait_ != nullptr) mWait_->quit();
}

void frmDisplay::reject() { cmdClose_Click(); }

void frmDisplay::closeEvent(QCloseEvent* event) {
  if (RefuseClosingWhileRunning()) {
    event->ignore();
    return;
  }
  event->accept();
  if (mWait_ != nullptr) mWait_->quit();
}

void frmDisplay::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ArrangeControls();
}

void frmDisplay::ArrangeControls() {
  const int dpiX = logicalDpiX();
  const int dpiY = logicalDpiY();
  const double width = PixelsToTwips(this->width(), dpiX);
  const double height = PixelsToTwips(this->height(), dpiY);
  const auto x = [dpiX](double twips) { return TwipsToPixels(twips, dpiX); };
  const auto y = [dpiY](double twips) { return TwipsToPixels(twips, dpiY); };
  // A minimised window may report sizes that place nothing sensibly: the rest is left as it is.
  if (width <= 0 || height <= 0) return;
  ProgressBar1_->setGeometry(x(width - kBarsFromRight), y(height - kBar1FromBottom), x(kBarWidth),
                             y(kBarHeight));
  ProgressBar2_->setGeometry(x(width - kBarsFromRight), y(height - kBar2FromBottom), x(kBarWidth),
                             y(kBarHeight));
  QRect list = livMessage_->geometry();
  list.moveTopLeft({0, 0});
  if (this->width() > 1) list.setWidth(this->width());
  if (height > kListRoom) list.setHeight(y(height - kListRoom));
  livMessage_->setGeometry(list);
  cmdClose_->setGeometry(x(width - kCloseFromRight), y(height - kButtonsFromBottom), x(kButtonWidth),
                         y(kButtonHeight));
  cmdCancel_->setGeometry(x(width - kCancelFromRight), y(height - kButtonsFromBottom),
                          x(kButtonWidth), y(kButtonHeight));
  StatusBar1_->setGeometry(0, this->height() - y(kStatusBarHeight), this->width(),
                           y(kStatusBarHeight));
}

void ShowResultWindow(const common::StructuredDataPtr& vRunList, const std::string& vPluginId) {
  frmDisplay window;
  window.SetProcName(vRunList);
  window.SetPluginId(vPluginId);
  window.exec();
  window.Form_Unload();
}

}  // namespace veskolm::plugin
