// The seam through which menus are shown as popups and the user's choice comes back: Qt's own
// modal menu in the programs, scripted choices where nobody watches (tests), so that no test
// ever waits on a menu.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace veskolm::gui::editorkit {

class MenuPopup {
 public:
  virtual ~MenuPopup() = default;
  // Shows the menu with its upper-left corner at a screen position until the user chooses an
  // item or cancels; the chosen item (also one of a sub-menu), none when cancelled.
  virtual QAction* Exec(QMenu& vMenu, const QPoint& vPosition) = 0;
};

// The user chooses: QMenu::exec.
class QtMenuPopup : public MenuPopup {
 public:
  QAction* Exec(QMenu& vMenu, const QPoint& vPosition) override;
};

// Scripted choices, first in first out: each popup opens the menu (so it announces its
// opening and closing as a shown menu does), takes the next scripted key and closes again. The
// key chooses the first item with that key, searched as the menu system searches by key (an
// item's sub-menu before the item); an item that is disabled, a separator or opens a sub-menu
// cannot be chosen, and neither can a key that names nothing: such a popup is cancelled, and
// so is one with nothing scripted. Every popup's position is recorded.
class ScriptedMenuPopup : public MenuPopup {
 public:
  QAction* Exec(QMenu& vMenu, const QPoint& vPosition) override;

  void QueueKey(std::int32_t vKey) { keys_.push_back(vKey); }
  void QueueCancel() { keys_.push_back(std::nullopt); }
  const std::vector<QPoint>& Positions() const { return positions_; }

 private:
  std::deque<std::optional<std::int32_t>> keys_;
  std::vector<QPoint> positions_;
};

// The popup of the calling thread: the one installed in its GUI block, else the thread's own
// scripted popup (which cancels every menu unless a key was queued on it).
MenuPopup& Popup();

}  // namespace veskolm::gui::editorkit
