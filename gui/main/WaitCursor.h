// The wait (hourglass) mouse pointer of the program, shown for as long as the object lives or
// until it is restored: while the settings load, and while the settings editor loads and
// unloads. Nothing happens without an application.
#pragma once

#include <QApplication>

namespace veskolm::gui::main {

class WaitCursor {
 public:
  WaitCursor() {
    if (qApp != nullptr) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      shown_ = true;
    }
  }
  ~WaitCursor() { Restore(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // The normal pointer again, before the object ends.
  void Restore() {
    if (shown_) QApplication::restoreOverrideCursor();
    shown_ = false;
  }

 private:
  bool shown_ = false;
};

}  // namespace veskolm::gui::main
