// The desktop's notification area, as the programs' tray icons use it: icons added, changed and
// deleted per owner window and icon id, and their mouse messages sent to the owner window as
// events. The Qt programs use the desktop's own area (QSystemTrayIcon); a test installs its
// own in the thread's GUI block.
#pragma once

#include <QEvent>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veskolm::gui::editorkit {

// One icon as the area is told about it. uFlags says which of the fields count.
struct NotifyIconData {
  static constexpr std::int32_t kFlagMessage = 1;
  static constexpr std::int32_t kFlagIcon = 2;
  static constexpr std::int32_t kFlagTip = 4;

  QWidget* hWnd = nullptr;
  std::int32_t uID = 0;
  std::int32_t uFlags = 0;
  // The number of the callback message the owner expects (the mouse-move message).
  std::int32_t uCallbackMessage = 0;
  QIcon hIcon;
  std::string szTip;
};

// The mouse messages of an icon, in the low word of the callback's second parameter.
namespace mousemsg {
inline constexpr std::int32_t kMouseMove = 512;
inline constexpr std::int32_t kLButtonDown = 513;
inline constexpr std::int32_t kLButtonUp = 514;
inline constexpr std::int32_t kLButtonDblClk = 515;
inline constexpr std::int32_t kRButtonDown = 516;
inline constexpr std::int32_t kRButtonUp = 517;
inline constexpr std::int32_t kRButtonDblClk = 518;
inline constexpr std::int32_t kMButtonDown = 519;
inline constexpr std::int32_t kMButtonUp = 520;
inline constexpr std::int32_t kMButtonDblClk = 521;
}  // namespace mousemsg

// The callback message of an icon, sent to its owner window: wParam the icon's id, lParam the
// mouse message; uMsg the callback message number the icon was added with.
class NotifyIconEvent : public QEvent {
 public:
  static QEvent::Type Type();

  NotifyIconEvent(std::int32_t uMsg, std::int32_t wParam, std::int32_t lParam)
      : QEvent(Type()), uMsg(uMsg), wParam(wParam), lParam(lParam) {}

  std::int32_t uMsg;
  std::int32_t wParam;
  std::int32_t lParam;
};

class NotifyArea {
 public:
  virtual ~NotifyArea() = default;
  // Whether the desktop has a notification area at all.
  virtual bool Available() const = 0;
  // Adds the icon of (hWnd, uID); false without an area or when that icon is there already.
  virtual bool Add(const NotifyIconData& vData) = 0;
  // Changes the fields that uFlags names of an icon that is there; false for any other.
  virtual bool Modify(const NotifyIconData& vData) = 0;
  // Takes the icon of (hWnd, uID) away; false when it is not there.
  virtual bool Delete(const NotifyIconData& vData) = 0;
};

// The desktop's area through QSystemTrayIcon. A click, a right click, a middle click and a
// double click on an icon reach its owner as the button-up or double-click message. When the
// area comes back after it was gone (its panel restarted, or it appeared after the program),
// the area has forgotten every icon, as the shell does, and every top-level window gets the
// registered message "TaskbarCreated", so that owners add their icons again.
class QtNotifyArea : public NotifyArea {
 public:
  QtNotifyArea();
  ~QtNotifyArea() override;
  QtNotifyArea(const QtNotifyArea&) = delete;
  QtNotifyArea& operator=(const QtNotifyArea&) = delete;

  bool Available() const override;
  bool Add(const NotifyIconData& vData) override;
  bool Modify(const NotifyIconData& vData) override;
  bool Delete(const NotifyIconData& vData) override;

  // The mouse message an activation of an icon stands for.
  static std::int32_t MouseMessageOf(QSystemTrayIcon::ActivationReason vReason);

  // Looks whether the area came back (the watch's tick; public for tests).
  void CheckReturn(bool vAvailableNow);

  // Where the area shows the icon of (vOwner, vId) on the screen; empty while it shows none
  // (for a test that clicks it).
  QRect IconGeometry(const QWidget* vOwner, std::int32_t vId) const;

 private:
  // An icon goes when the event loop next runs (hidden at once); the area's anchor takes the
  // rest with it.
  struct LaterDeleter {
    void operator()(QSystemTrayIcon* vTray) const;
  };
  using TrayPointer = std::unique_ptr<QSystemTrayIcon, LaterDeleter>;
  struct Icon {
    QPointer<QWidget> owner;
    std::int32_t callbackMessage = 0;
    TrayPointer tray;
  };
  using IconKey = std::pair<const QWidget*, std::int32_t>;

  void Apply(Icon& vIcon, const NotifyIconData& vData);
  // Hands a click of an icon to its owner. The owner may take the icon away from within (its
  // menu's items restore the window or end the program): hiding the icon then would destroy the
  // window of the icon whose mouse event is still being handled, so icons taken away meanwhile
  // wait until that event has returned.
  void Dispatch(const IconKey& vKey, std::int32_t vId, QSystemTrayIcon::ActivationReason vReason);
  // Takes an icon off the area: at once, or after the click being handled.
  void Retire(TrayPointer vTray);

  QObject anchor_;
  std::map<IconKey, Icon> icons_;
  int dispatching_ = 0;
  std::vector<TrayPointer> retired_;
  QTimer watch_;
  bool wasAvailable_ = false;
};

// The area of the calling thread: the one installed in its GUI block, else the desktop's.
NotifyArea& ThisNotifyArea();

}  // namespace veskolm::gui::editorkit
