// The listener side of the window message hooks (clsMessage): an object that wants the
// messages of a window it does not own implements CallBackWindow. The hooks reference their
// listeners and never own them; a listener leaves every hook it is registered on when it ends,
// so no hook ever calls a listener that is gone.
#pragma once

#include <QEvent>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

namespace veskolm::gui::editorkit {

class clsMessage;

class MessageListener {
 public:
  MessageListener(const MessageListener&) = delete;
  MessageListener& operator=(const MessageListener&) = delete;
  // Leaves every hook it is still registered on (a hook whose last window listener this was
  // unhooks its window).
  virtual ~MessageListener();

  // One message of the hooked window. uMsg is the message itself: what a listener changes in
  // it, the listeners after it and the window see. booReturn is the handled flag of the whole
  // dispatch: setting it keeps the message from the window's own handling. Returns the result
  // of the message; a listener that fails by raising is passed over.
  virtual std::int32_t CallBackWindow(QWidget* hwnd, QEvent* uMsg, bool& booReturn) = 0;

 protected:
  MessageListener() = default;

 private:
  friend class clsMessage;
  // The hooks this listener was registered on, to leave them when it ends.
  std::vector<std::weak_ptr<clsMessage>> hooks_;
};

}  // namespace veskolm::gui::editorkit
