// The window manager's hint that a window starts iconic, which the X11 desktop reads each time
// the window is mapped after it was hidden.
#pragma once

#include <QWidget>

namespace veskolm::gui::main {

// Tells the window manager that the window, when next mapped, starts as a normal window, not as
// an icon. A window that Qt minimised itself (the start-up option) keeps the hint "start as an
// icon": Qt takes it back only when it restores a window it still counts as minimised, and then
// only after mapping it; once the desktop has reported the hidden window as no longer minimised,
// not at all. The window brought back from the notification area would be mapped as an icon
// again. Nothing on a display that is not X11, or for a window not yet created.
void ClearIconicStartHint(QWidget& vWindow);

}  // namespace veskolm::gui::main
