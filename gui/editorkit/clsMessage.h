// clsMessage: the message hook of one window. It puts itself in front of the window's own
// event handling (an event filter, the window procedure it replaces), keeps an ordered list of
// listeners for the window and for its child controls, hands every message of the window to
// them, and lets the window handle the message afterwards unless a listener marked it handled.
// The menus (clsMenu) learn through it which of their items was chosen.
//
// A hooked window carries the dynamic property named by its native window id in decimal
// (winId()), holding the address of its hook: the only way to find a window's hook
// (MessageClass). From the moment it hooks its window a hook keeps itself alive, whatever its
// users hold; it ends when its last window listener leaves (or the window ends), and a later
// registration on the window makes a new one. Hooking asks the window for its native id, which
// gives a child widget a native window of its own; the menus hook top-level windows. Members in
// their declared order.
#pragma once

#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/editorkit/MessageListener.h"

namespace veskolm::gui::editorkit {

class MessageWindowProc;

class clsMessage : public std::enable_shared_from_this<clsMessage> {
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  // A new hook, not yet on any window.
  static std::shared_ptr<clsMessage> Create();
  explicit clsMessage(ConstructionKey);
  ~clsMessage();
  clsMessage(const clsMessage&) = delete;
  clsMessage& operator=(const clsMessage&) = delete;

  // Parts of message values (WordParts.h); MAKEWORD and MAKELONG raise 6 as described there.
  static std::uint8_t HIBYTE(std::int32_t lngDWORD);
  static std::uint8_t LOBYTE(std::int32_t lngDWORD);
  static std::int16_t MAKEWORD(std::uint8_t bytLow, std::uint8_t bytHi);
  static std::int32_t MAKELONG(std::int32_t lngLow, std::int32_t lngHi);
  static std::int16_t HIWORD(std::int32_t lngLONG);
  static std::int16_t LOWORD(std::int32_t lngLONG);

  // Numbers of window and child listener entries.
  std::int32_t MessageCount() const;
  std::int32_t ChildMessageCount() const;

  // The hook on that window; none when the window carries no hook property.
  static std::shared_ptr<clsMessage> MessageClass(QWidget* lngDesthWnd);

  // Appends a window listener (called for every message while booMessage is set; an inactive
  // one still keeps the window hooked). False, changing nothing, when the hook already serves
  // another window (or for no window or listener). The first entry hooks the window. A
  // listener added twice is called twice.
  bool AddMessage(MessageListener* objDest, QWidget* lngDesthWnd, bool booMessage);
  // Removes every window listener entry of objDest (the window takes no part); True when one
  // was removed. Removing the last one unhooks the window and ends the hook.
  bool DeleteMessage(MessageListener* objDest, QWidget* lngDesthWnd);
  // Removes every child listener entry of that child control (the listener takes no part).
  bool DeleteChildMessage(MessageListener* objDest, QWidget* lngDesthWnd);
  // Appends the listener of a child control, which gets the commands that control sends to the
  // window; False when the control already has one.
  bool AddChildMessage(MessageListener* objDest, QWidget* lngDestChildhWnd, bool booMessage);

  // Dispatches one message: the child listener of the sending control (for a command that
  // names one), then every active window listener in registration order, all with the same
  // handled flag, which comes back in booReturn (true: the window must not handle the
  // message). A message that arrives while a dispatch of this hook runs reaches no listener.
  // Returns the result of the last listener called, 0 when none was.
  std::int32_t CallBackWindow(QWidget* hwnd, QEvent* uMsg, bool& booReturn);

  // Our own: the name of the hook property of a window with that native id.
  static QByteArray PropertyName(WId vWindowId);

 private:
  friend class MessageWindowProc;
  friend class MessageListener;

  struct Entry {
    // None once removed during a dispatch; such entries are dropped after it.
    MessageListener* listener = nullptr;
    const QWidget* window = nullptr;
    bool active = false;
  };

  static std::int32_t LiveCount(const std::vector<Entry>& entries);
  // Removes the entries that match; during a dispatch it only blanks them.
  template <class Match>
  bool RemoveEntries(std::vector<Entry>& entries, Match match);
  void Remember(MessageListener* listener);
  void Hook(QWidget* window);
  void Unhook();
  // A listener that ends leaves both lists.
  void ForgetListener(MessageListener* listener);
  // The window ended and took its filter along.
  void WindowGone(const MessageWindowProc* proc);
  std::int32_t Call(MessageListener* listener, QWidget* hwnd, QEvent* uMsg, bool& handled);

  QPointer<QWidget> window_;
  QPointer<QObject> proc_;
  QByteArray propertyName_;
  std::vector<Entry> windowListeners_;
  std::vector<Entry> childListeners_;
  bool dispatching_ = false;
  // Held while the window is hooked: the hook lives by itself then.
  std::shared_ptr<clsMessage> self_;
};

}  // namespace veskolm::gui::editorkit
