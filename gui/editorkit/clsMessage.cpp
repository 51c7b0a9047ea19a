// The window message hook: registration, hooking by event filter and window property, and the
// dispatch with its re-entry guard.
#include "gui/editorkit/clsMessage.h"

#include <QVariant>
#include <algorithm>

#include "gui/editorkit/WindowMessageEvent.h"
#include "gui/editorkit/WordParts.h"

namespace veskolm::gui::editorkit {

// What stands in the window's event handling while it is hooked: a filter, owned by the window
// so that it ends with it, which finds the window's hook through the window property and hands
// it every event of the window.
class MessageWindowProc final : public QObject {
 public:
  MessageWindowProc(QWidget* window, std::weak_ptr<clsMessage> hook)
      : QObject(window), hook_(std::move(hook)) {
    setObjectName(QStringLiteral("MessageWindowProc"));
  }
  ~MessageWindowProc() override {
    if (auto hook = hook_.lock()) hook->WindowGone(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    const auto hook = clsMessage::MessageClass(window);
    if (!hook) return false;
    bool handled = false;
    hook->CallBackWindow(window, event, handled);
    return handled;
  }

 private:
  std::weak_ptr<clsMessage> hook_;
};

MessageListener::~MessageListener() {
  for (const auto& weak : hooks_) {
    if (auto hook = weak.lock()) hook->ForgetListener(this);
  }
}

std::shared_ptr<clsMessage> clsMessage::Create() {
  return std::make_shared<clsMessage>(ConstructionKey());
}

clsMessage::clsMessage(ConstructionKey) {}

clsMessage::~clsMessage() = default;

std::uint8_t clsMessage::HIBYTE(std::int32_t lngDWORD) { return HighByteOf(lngDWORD); }
std::uint8_t clsMessage::LOBYTE(std::int32_t lngDWORD) { return LowByteOf(lngDWORD); }
std::int16_t clsMessage::MAKEWORD(std::uint8_t bytLow, std::uint8_t bytHi) {
  return MakeWord(bytLow, bytHi);
}
std::int32_t clsMessage::MAKELONG(std::int32_t lngLow, std::int32_t lngHi) {
  return MakeLong(lngLow, lngHi);
}
std::int16_t clsMessage::HIWORD(std::int32_t lngLONG) { return HighWordOf(lngLONG); }
std::int16_t clsMessage::LOWORD(std::int32_t lngLONG) { return LowWordOf(lngLONG); }

std::int32_t clsMessage::LiveCount(const std::vector<Entry>& entries) {
  return static_cast<std::int32_t>(std::count_if(
      entries.begin(), entries.end(), [](const Entry& e) { return e.listener != nullptr; }));
}

std::int32_t clsMessage::MessageCount() const { return LiveCount(windowListeners_); }
std::int32_t clsMessage::ChildMessageCount() const { return LiveCount(childListeners_); }

QByteArray clsMessage::PropertyName(WId vWindowId) {
  return QByteArray::number(static_cast<qulonglong>(vWindowId));
}

std::shared_ptr<clsMessage> clsMessage::MessageClass(QWidget* lngDesthWnd) {
  // The id the window already has: looking a hook up never gives a window a native window.
  if (lngDesthWnd == nullptr || lngDesthWnd->internalWinId() == 0) return nullptr;
  const QVariant value = lngDesthWnd->property(PropertyName(lngDesthWnd->internalWinId()));
  if (!value.isValid()) return nullptr;
  const auto address = value.value<qulonglong>();
  if (address == 0) return nullptr;
  return reinterpret_cast<clsMessage*>(static_cast<quintptr>(address))->shared_from_this();
}

template <class Match>
bool clsMessage::RemoveEntries(std::vector<Entry>& entries, Match match) {
  bool removed = false;
  for (auto& entry : entries) {
    if (entry.listener != nullptr && match(entry)) {
      entry.listener = nullptr;
      removed = true;
    }
  }
  if (!dispatching_) {
    std::erase_if(entries, [](const Entry& e) { return e.listener == nullptr; });
  }
  return removed;
}

void clsMessage::Remember(MessageListener* listener) {
  auto& hooks = listener->hooks_;
  std::erase_if(hooks, [](const std::weak_ptr<clsMessage>& weak) { return weak.expired(); });
  const bool known = std::any_of(hooks.begin(), hooks.end(), [this](const auto& weak) {
    return weak.lock().get() == this;
  });
  if (!known) hooks.push_back(weak_from_this());
}

bool clsMessage::AddMessage(MessageListener* objDest, QWidget* lngDesthWnd, bool booMessage) {
  if (objDest == nullptr || lngDesthWnd == nullptr) return false;
  for (const auto& entry : windowListeners_) {
    if (entry.listener != nullptr && entry.window != lngDesthWnd) return false;
  }
  windowListeners_.push_back({objDest, lngDesthWnd, booMessage});
  Remember(objDest);
  if (!window_ && LiveCount(windowListeners_) == 1) Hook(lngDesthWnd);
  return true;
}

bool clsMessage::DeleteMessage(MessageListener* objDest, QWidget* /*lngDesthWnd*/) {
  const auto keep = shared_from_this();
  const bool removed =
      RemoveEntries(windowListeners_, [objDest](const Entry& e) { return e.listener == objDest; });
  if (removed && LiveCount(windowListeners_) == 0) Unhook();
  return removed;
}

bool clsMessage::DeleteChildMessage(MessageListener* /*objDest*/, QWidget* lngDesthWnd) {
  return RemoveEntries(childListeners_,
                       [lngDesthWnd](const Entry& e) { return e.window == lngDesthWnd; });
}

bool clsMessage::AddChildMessage(MessageListener* objDest, QWidget* lngDestChildhWnd,
                                 bool booMessage) {
  if (objDest == nullptr) return false;
  for (const auto& entry : childListeners_) {
    if (entry.listener != nullptr && entry.window == lngDestChildhWnd) return false;
  }
  childListeners_.push_back({objDest, lngDestChildhWnd, booMessage});
  Remember(objDest);
  return true;
}

void clsMessage::Hook(QWidget* window) {
  window_ = window;
  propertyName_ = PropertyName(window->winId());
  // The property first, then the filter: the filter always finds its hook.
  window->setProperty(propertyName_.constData(),
                      QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<quintptr>(this))));
  auto* proc = new MessageWindowProc(window, weak_from_this());
  proc_ = proc;
  window->installEventFilter(proc);
  self_ = shared_from_this();
}

void clsMessage::Unhook() {
  if (window_) {
    // The filter first, then the property. The filter may be the caller (a listener that left
    // during its own message), so it goes when the event loop next runs.
    if (proc_) {
      window_->removeEventFilter(proc_);
      proc_->deleteLater();
    }
    window_->setProperty(propertyName_.constData(), QVariant());
  }
  window_ = nullptr;
  proc_ = nullptr;
  propertyName_.clear();
  RemoveEntries(childListeners_, [](const Entry&) { return true; });
  // Discarded: the hook ends as soon as its callers let go of it.
  self_.reset();
}

void clsMessage::ForgetListener(MessageListener* listener) {
  const auto keep = shared_from_this();
  const auto matches = [listener](const Entry& e) { return e.listener == listener; };
  RemoveEntries(childListeners_, matches);
  if (RemoveEntries(windowListeners_, matches) && LiveCount(windowListeners_) == 0) Unhook();
}

void clsMessage::WindowGone(const MessageWindowProc* proc) {
  if (proc_.data() != proc) return;
  // The window is being destroyed: nothing of it may be touched any more.
  window_ = nullptr;
  proc_ = nullptr;
  propertyName_.clear();
  RemoveEntries(windowListeners_, [](const Entry&) { return true; });
  RemoveEntries(childListeners_, [](const Entry&) { return true; });
  self_.reset();
}

std::int32_t clsMessage::Call(MessageListener* listener, QWidget* hwnd, QEvent* uMsg,
                              bool& handled) {
  try {
    return listener->CallBackWindow(hwnd, uMsg, handled);
  } catch (...) {
    // A listener's failure is its own: the other listeners and the window still get the
    // message, and nothing may leave through Qt's event delivery, which cannot carry it.
    return 0;
  }
}

std::int32_t clsMessage::CallBackWindow(QWidget* hwnd, QEvent* uMsg, bool& booReturn) {
  booReturn = false;
  if (dispatching_) return 0;
  const auto keep = shared_from_this();
  const QPointer<QWidget> window(hwnd);
  dispatching_ = true;
  bool handled = false;
  std::int32_t result = 0;

  if (const auto* command = AsWindowMessage(uMsg, WindowMessageEvent::Command());
      command != nullptr && command->handle != nullptr) {
    for (std::size_t i = 0; i < childListeners_.size(); ++i) {
      const Entry entry = childListeners_[i];
      if (entry.listener == nullptr || !entry.active || entry.window != command->handle) continue;
      result = Call(entry.listener, hwnd, uMsg, handled);
      break;
    }
  }
  // Listeners added by a listener wait for the next message.
  const std::size_t count = windowListeners_.size();
  for (std::size_t i = 0; i < count && i < windowListeners_.size(); ++i) {
    if (!window) break;  // a listener ended the window
    const Entry entry = windowListeners_[i];
    if (entry.listener == nullptr || !entry.active) continue;
    result = Call(entry.listener, hwnd, uMsg, handled);
  }

  dispatching_ = false;
  std::erase_if(windowListeners_, [](const Entry& e) { return e.listener == nullptr; });
  std::erase_if(childListeners_, [](const Entry& e) { return e.listener == nullptr; });
  // Once the window is gone nobody may hand the message on to it.
  booReturn = handled || !window;
  return result;
}

}  // namespace veskolm::gui::editorkit
