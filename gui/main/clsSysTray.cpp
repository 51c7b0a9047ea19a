// The notification-area icons of one window and their mouse events.
#include "gui/main/clsSysTray.h"

#include <QApplication>
#include <algorithm>

#include "common/CommonLibClass.h"
#include "gui/editorkit/RegisteredWindowMessage.h"
#include "gui/main/mojSubclassing.h"

namespace veskolm::gui::main {
namespace {

using editorkit::NotifyIconData;
namespace mm = editorkit::mousemsg;

// The icon's mouse messages come back as the window's own mouse-move message.
constexpr std::int32_t kCallbackMessage = mm::kMouseMove;
constexpr std::int16_t kTipBytes = 63;

editorkit::NotifyArea& Area() { return editorkit::ThisNotifyArea(); }

// A window disabled, or kept behind a modal window, takes no clicks.
bool TakesInput(const QWidget& window) {
  if (!window.isEnabled()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  return modal == nullptr || modal == window.window();
}

}  // namespace

clsSysTray::~clsSysTray() {
  *alive_ = false;
  while (!icons_.empty()) {
    const std::size_t before = icons_.size();
    RemoveIcon(icons_.back().uID);
    // An icon the area will not take away stays with the area; the table goes anyway.
    if (icons_.size() == before) icons_.pop_back();
  }
  if (target_ != nullptr) UnSubclass(target_, this);
}

std::string clsSysTray::CutToolTip(const std::string& vTip) {
  // Mended: the tip was cut after its 63rd byte even inside a double-byte character, which left
  // half a character at its end.
  return common::CommonLibClass().CLibLeftB(vTip, kTipBytes);
}

void clsSysTray::Settarget(QWidget* lngTarget) {
  if (target_ != nullptr || lngTarget == nullptr) return;
  target_ = lngTarget;
  Subclass(target_, this);
}

NotifyIconData* clsSysTray::Find(std::int32_t lngKey) {
  const auto found = std::find_if(icons_.begin(), icons_.end(),
                                  [lngKey](const NotifyIconData& icon) { return icon.uID == lngKey; });
  return found == icons_.end() ? nullptr : &*found;
}

const NotifyIconData* clsSysTray::Find(std::int32_t lngKey) const {
  return const_cast<clsSysTray*>(this)->Find(lngKey);
}

std::string clsSysTray::IconToolTip(std::int32_t lngKey) const {
  const NotifyIconData* icon = Find(lngKey);
  return icon == nullptr ? std::string() : icon->szTip;
}

void clsSysTray::SetIconToolTip(std::int32_t lngKey, const std::string& strNewValue) {
  NotifyIconData* icon = Find(lngKey);
  if (icon == nullptr) return;
  icon->uFlags |= NotifyIconData::kFlagTip;
  icon->szTip = CutToolTip(strNewValue);
  ret_ = Area().Modify(*icon);
}

QIcon clsSysTray::IconIcon(std::int32_t lngKey) const {
  const NotifyIconData* icon = Find(lngKey);
  return icon == nullptr ? QIcon() : icon->hIcon;
}

void clsSysTray::SetIconIcon(std::int32_t lngKey, const QIcon& lngNewValue) {
  NotifyIconData* icon = Find(lngKey);
  if (icon == nullptr) return;
  icon->hIcon = lngNewValue;
  icon->uFlags = NotifyIconData::kFlagIcon;
  ret_ = Area().Modify(*icon);
}

std::int32_t clsSysTray::RegisterWindowMessage(const std::string& vName) const {
  return editorkit::RegisteredWindowMessage(vName);
}

bool clsSysTray::RemoveIcon(std::int32_t lngKey) {
  const std::int32_t index = IconIndex(lngKey);
  if (index < 0) return false;
  ret_ = Area().Delete(icons_[static_cast<std::size_t>(index)]);
  if (ret_) icons_.erase(icons_.begin() + index);
  return ret_;
}

bool clsSysTray::AddIcon(std::int32_t lngKey, const QIcon& lngIcon, const std::string& strToolTip) {
  if (Find(lngKey) != nullptr) return false;
  NotifyIconData icon;
  icon.hWnd = target_;
  icon.uID = lngKey;
  icon.uFlags = NotifyIconData::kFlagMessage;
  icon.uCallbackMessage = kCallbackMessage;
  if (!lngIcon.isNull()) {
    icon.hIcon = lngIcon;
    icon.uFlags |= NotifyIconData::kFlagIcon;
  }
  if (!strToolTip.empty()) {
    icon.szTip = CutToolTip(strToolTip);
    icon.uFlags |= NotifyIconData::kFlagTip;
  }
  // The desktop's area either takes the icon or has none; there is no busy shell to wait for
  // and ask again.
  ret_ = Area().Add(icon);
  if (ret_) icons_.push_back(std::move(icon));
  return ret_;
}

std::int32_t clsSysTray::IconIndex(std::int32_t lngKey) const {
  for (std::size_t i = 0; i < icons_.size(); ++i) {
    if (icons_[i].uID == lngKey) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void clsSysTray::RaiseMouseEvent(std::int32_t vId, std::int32_t vMouseMessage) {
  if (events_ == nullptr) return;
  switch (vMouseMessage) {
    case mm::kMouseMove: events_->MouseMove(vId); break;
    case mm::kLButtonDown: events_->MouseDown(vId, 1); break;
    case mm::kRButtonDown: events_->MouseDown(vId, 2); break;
    case mm::kMButtonDown: events_->MouseDown(vId, 4); break;
    case mm::kLButtonUp: events_->MouseUp(vId, 1); break;
    case mm::kRButtonUp: events_->MouseUp(vId, 2); break;
    case mm::kMButtonUp: events_->MouseUp(vId, 4); break;
    case mm::kLButtonDblClk: events_->MouseDblClick(vId, 1); break;
    case mm::kRButtonDblClk: events_->MouseDblClick(vId, 2); break;
    case mm::kMButtonDblClk: events_->MouseDblClick(vId, 4); break;
    default: break;
  }
}

void clsSysTray::WindowProc(QWidget* hWnd, QEvent* uMsg, bool& /*callNext*/, bool& /*result*/) {
  // A click that arrives while a handler still runs (its menu or box is open) passes by.
  if (busy_) return;
  busy_ = true;
  const std::shared_ptr<bool> alive = alive_;
  if (uMsg->type() == editorkit::NotifyIconEvent::Type() && TakesInput(*hWnd)) {
    const auto* message = static_cast<const editorkit::NotifyIconEvent*>(uMsg);
    if (message->uMsg == kCallbackMessage) RaiseMouseEvent(message->wParam, LoWord(message->lParam));
  }
  // A handler may have ended the object (the icon's menu ends the program, whose end takes its
  // icons away): the platform's objects stayed alive while they were called, here the dispatch
  // leaves the ended object alone.
  if (!*alive) return;
  busy_ = false;
}

}  // namespace veskolm::gui::main
