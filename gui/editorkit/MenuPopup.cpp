// The Qt and the scripted popup, and the thread's choice between them.
#include "gui/editorkit/MenuPopup.h"

#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuItemInfo.h"

namespace veskolm::gui::editorkit {

QAction* QtMenuPopup::Exec(QMenu& vMenu, const QPoint& vPosition) { return vMenu.exec(vPosition); }

QAction* ScriptedMenuPopup::Exec(QMenu& vMenu, const QPoint& vPosition) {
  positions_.push_back(vPosition);
  std::optional<std::int32_t> key;
  if (!keys_.empty()) {
    key = keys_.front();
    keys_.pop_front();
  }
  vMenu.popup(vPosition);
  QAction* chosen = key ? FindMenuItem(&vMenu, *key, false).action : nullptr;
  if (chosen != nullptr && (!chosen->isEnabled() || chosen->isSeparator() || chosen->menu())) {
    chosen = nullptr;
  }
  // As Qt's own menu does: closed first, then the choice is carried out.
  vMenu.hide();
  if (chosen != nullptr) chosen->activate(QAction::Trigger);
  return chosen;
}

MenuPopup& Popup() {
  if (MenuPopup* installed = ThisGuiThread().popup) return *installed;
  thread_local ScriptedMenuPopup headless;
  return headless;
}

}  // namespace veskolm::gui::editorkit
