// The main window in the notification area: hidden behind its icon while minimised during
// monitoring, restored by the icon's double click or its menu, and put back behind a new icon
// when the notification area comes back.
#include <QCursor>
#include <QTimer>

#include "gui/editorkit/MenuPopup.h"
#include "gui/main/IconicStartHint.h"
#include "gui/main/MainStatusBar.h"
#include "gui/main/frmMain.h"
#include "ui_frmMain.h"

namespace veskolm::gui::main {
namespace {

constexpr const char* kTrayTip = "Veskolm 監視中";
constexpr const char* kTrayFailed =
    "Veskolmを再起動してください。（タスクトレイへの格納に失敗しました。）";

}  // namespace

void frmMain::HideToTray() {
  if (!mTimer1_.isActive()) return;
  if (!mclsSysTray_->AddIcon(kTrayIconKey, mPicIcon1_, kTrayTip)) {
    // The desktop has no notification area to hide in: the window comes back at once, so that
    // a desktop without a taskbar does not leave it iconified out of reach.
    PanelTextOut(kTrayFailed);
    RestoreWindow();
    return;
  }
  hide();
}

void frmMain::RestoreWindow() {
  // Before anything maps the window (the state change below may): a window that hid behind the
  // icon after the program minimised it would otherwise be mapped as an icon again, and go
  // straight back behind a new one.
  ClearIconicStartHint(*this);
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
  repaint();
}

void frmMain::MouseDblClick(std::int32_t /*ID*/, std::int16_t /*Button*/) {
  mclsSysTray_->RemoveIcon(kTrayIconKey);
  RestoreWindow();
}

void frmMain::MouseUp(std::int32_t ID, std::int16_t Button) {
  if (ID != kTrayIconKey || Button != 2) return;
  editorkit::Popup().Exec(*mUi_->mnuTrayClick, QCursor::pos());
}

void frmMain::WindowProc(QWidget* /*hWnd*/, QEvent* uMsg, bool& /*callNext*/, bool& /*result*/) {
  if (mTaskbarCreatedMsg_ == 0 || uMsg->type() != static_cast<QEvent::Type>(mTaskbarCreatedMsg_)) {
    return;
  }
  mclsSysTray_->ClearNotifyIndex();
  // Mended: a notification area that appeared later made an open window vanish behind a new
  // icon. Only a window that is minimised, or was hidden behind the icon the area forgot, goes
  // there.
  if (isMinimized() || !isVisible()) HideToTray();
}

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
  // Hidden once the minimising is done: hiding from within the state change would leave the
  // desktop showing a window that is gone, and a window minimised before it is first shown
  // would be shown again by its show.
  QTimer::singleShot(0, this, [this] {
    if (isMinimized() && !mUnloaded_) HideToTray();
  });
}

}  // namespace veskolm::gui::main
