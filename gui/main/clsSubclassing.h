// clsSubclassing: the one-method listener through which several objects share the events of
// one window (mojSubclassing.h). Listeners are referenced by the windows, never owned; a
// listener leaves every window it is registered on when it ends.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace veskolm::gui::main {

class clsSubclassing {
 public:
  clsSubclassing(const clsSubclassing&) = delete;
  clsSubclassing& operator=(const clsSubclassing&) = delete;
  // Leaves every window it is still registered on.
  virtual ~clsSubclassing();

  // One event of a window it is registered on. uMsg is the event itself: what a listener
  // changes in it, the listeners after it and the window see. callNext is true on entry; a
  // listener that clears it stops the dispatch: neither the listeners after it nor the window
  // see the event, and the event counts as accepted when result is set (a close event left
  // unaccepted keeps the window open). callNext and result are shared by the whole dispatch.
  virtual void WindowProc(QWidget* hWnd, QEvent* uMsg, bool& callNext, bool& result) = 0;

 protected:
  clsSubclassing() = default;

 private:
  friend void Subclass(QWidget* hWnd, clsSubclassing* listener);
  friend void UnSubclass(QWidget* hWnd, clsSubclassing* listener);
  // The windows it is registered on, to leave them when it ends.
  std::vector<QPointer<QWidget>> windows_;
};

}  // namespace veskolm::gui::main
