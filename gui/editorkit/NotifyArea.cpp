// The desktop's notification area over QSystemTrayIcon, and the area of the calling thread.
#include "gui/editorkit/NotifyArea.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/RegisteredWindowMessage.h"

namespace veskolm::gui::editorkit {
namespace {

// How often the area is looked for while the program runs: a restarted panel is noticed within
// this time, at the cost of one question to the window system.
constexpr int kWatchMilliseconds = 2000;

// Where no application runs there is no area: every request fails.
class NoNotifyArea : public NotifyArea {
 public:
  bool Available() const override { return false; }
  bool Add(const NotifyIconData&) override { return false; }
  bool Modify(const NotifyIconData&) override { return false; }
  bool Delete(const NotifyIconData&) override { return false; }
};

// Keeps the desktop's area of the application, so that its icons go when the application ends
// (and not later, after Qt itself).
class AreaHolder : public QObject {
 public:
  explicit AreaHolder(QObject* application) : QObject(application) {}
  QtNotifyArea area;
};

}  // namespace

QEvent::Type NotifyIconEvent::Type() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

QtNotifyArea::QtNotifyArea() : wasAvailable_(QSystemTrayIcon::isSystemTrayAvailable()) {
  QObject::connect(&watch_, &QTimer::timeout, [this] { CheckReturn(Available()); });
  watch_.start(kWatchMilliseconds);
}

QtNotifyArea::~QtNotifyArea() = default;

void QtNotifyArea::LaterDeleter::operator()(QSystemTrayIcon* vTray) const {
  vTray->hide();
  vTray->deleteLater();
}

bool QtNotifyArea::Available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

std::int32_t QtNotifyArea::MouseMessageOf(QSystemTrayIcon::ActivationReason vReason) {
  switch (vReason) {
    case QSystemTrayIcon::Context: return mousemsg::kRButtonUp;
    case QSystemTrayIcon::DoubleClick: return mousemsg::kLButtonDblClk;
    case QSystemTrayIcon::MiddleClick: return mousemsg::kMButtonUp;
    case QSystemTrayIcon::Trigger: return mousemsg::kLButtonUp;
    default: return 0;
  }
}

void QtNotifyArea::Apply(Icon& vIcon, const NotifyIconData& vData) {
  if ((vData.uFlags & NotifyIconData::kFlagMessage) != 0) vIcon.callbackMessage = vData.uCallbackMessage;
  if ((vData.uFlags & NotifyIconData::kFlagIcon) != 0) vIcon.tray->setIcon(vData.hIcon);
  if ((vData.uFlags & NotifyIconData::kFlagTip) != 0) {
    vIcon.tray->setToolTip(QString::fromStdString(vData.szTip));
  }
}

bool QtNotifyArea::Add(const NotifyIconData& vData) {
  if (vData.hWnd == nullptr || !Available()) return false;
  const IconKey key(vData.hWnd, vData.uID);
  if (icons_.contains(key)) return false;
  Icon& icon = icons_[key];
  icon.owner = vData.hWnd;
  icon.tray.reset(new QSystemTrayIcon(&anchor_));
  Apply(icon, vData);
  const std::int32_t id = vData.uID;
  QObject::connect(icon.tray.get(), &QSystemTrayIcon::activated,
                   [this, key, id](QSystemTrayIcon::ActivationReason reason) {
                     Dispatch(key, id, reason);
                   });
  icon.tray->show();
  return true;
}

void QtNotifyArea::Dispatch(const IconKey& vKey, std::int32_t vId,
                            QSystemTrayIcon::ActivationReason vReason) {
  const auto found = icons_.find(vKey);
  if (found == icons_.end() || found->second.owner == nullptr) return;
  const std::int32_t message = MouseMessageOf(vReason);
  if (message == 0) return;
  NotifyIconEvent event(found->second.callbackMessage, vId, message);
  const QPointer<QWidget> owner = found->second.owner;
  ++dispatching_;
  QCoreApplication::sendEvent(owner, &event);
  if (--dispatching_ > 0 || retired_.empty()) return;
  // Still inside the icon's own mouse event: the icons go once it has returned.
  QTimer::singleShot(0, &anchor_, [this] {
    if (dispatching_ == 0) retired_.clear();
  });
}

void QtNotifyArea::Retire(TrayPointer vTray) {
  // Otherwise it goes here and now.
  if (dispatching_ > 0) retired_.push_back(std::move(vTray));
}

bool QtNotifyArea::Modify(const NotifyIconData& vData) {
  const auto found = icons_.find(IconKey(vData.hWnd, vData.uID));
  if (found == icons_.end()) return false;
  Apply(found->second, vData);
  return true;
}

bool QtNotifyArea::Delete(const NotifyIconData& vData) {
  const auto found = icons_.find(IconKey(vData.hWnd, vData.uID));
  if (found == icons_.end()) return false;
  Retire(std::move(found->second.tray));
  icons_.erase(found);
  return true;
}

QRect QtNotifyArea::IconGeometry(const QWidget* vOwner, std::int32_t vId) const {
  const auto found = icons_.find(IconKey(vOwner, vId));
  if (found == icons_.end() || !found->second.tray->isVisible()) return {};
  // Until the area has taken the icon in, its window waits unmapped where Qt made it, and a
  // click at that place reaches nothing: the icon shows once its own window is on the screen.
  const QRect place = found->second.tray->geometry();
  for (const QWindow* window : QGuiApplication::allWindows()) {
    if (window->isExposed() && QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) == place) {
      return place;
    }
  }
  return {};
}

void QtNotifyArea::CheckReturn(bool vAvailableNow) {
  const bool returned = vAvailableNow && !wasAvailable_;
  wasAvailable_ = vAvailableNow;
  if (!returned) return;
  for (auto& [key, icon] : icons_) Retire(std::move(icon.tray));
  icons_.clear();
  const auto type = static_cast<QEvent::Type>(RegisteredWindowMessage("TaskbarCreated"));
  if (type == 0) return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QCoreApplication::postEvent(window, new QEvent(type));
  }
}

NotifyArea& ThisNotifyArea() {
  if (NotifyArea* installed = ThisGuiThread().notifyArea) return *installed;
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) {
    thread_local NoNotifyArea none;
    return none;
  }
  thread_local QPointer<AreaHolder> holder;
  if (holder == nullptr) holder = new AreaHolder(application);
  return holder->area;
}

}  // namespace veskolm::gui::editorkit
