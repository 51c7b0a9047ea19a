// AppMenuHolder: one right-click menu and the clicks chosen from it.
#include "gui/editorkit/AppMenuHolder.h"

#include <QMenu>

#include "gui/editorkit/MenuItemInfo.h"

namespace veskolm::gui::editorkit {
namespace {

// The right-button tracking flag of a popup.
constexpr std::int32_t kRightButtonFlag = 2;

}  // namespace

clsMenu& AppMenuHolder::Renew(QWidget* vOwner) {
  Release();
  menu_ = std::make_unique<clsMenu>();
  menu_->SetEvents(this);
  menu_->Create(vOwner, clsMenu::kPopupMenu);
  if (auto* popup = qobject_cast<QMenu*>(menu_->hMenu())) {
    chosenConnection_ = QObject::connect(popup, &QMenu::triggered, popup, [this, popup](QAction* item) {
      if (popup->actions().contains(item)) chosenKey_ = GetMenuItemInfo(*item).wID;
    });
  }
  return *menu_;
}

void AppMenuHolder::ShowAtCursor() {
  if (Built()) menu_->PopUpMenuEx(kRightButtonFlag, 0, 0, nullptr);
}

void AppMenuHolder::AddSeparator(std::int32_t vKey) {
  if (menu_) menu_->AddItem(vKey, -1, "", "", QPixmap(), MenuItemInfo::kTypeSeparator);
}

void AppMenuHolder::Release() {
  QObject::disconnect(chosenConnection_);
  chosenKey_.reset();
  menu_.reset();
}

void AppMenuHolder::MenuClick(std::int32_t& Key, bool& Cancel) {
  // Mended: a chosen item reaches the owner window as its key alone, and every menu there with
  // an item of that key hears it. The tree menu and the insertion menu share the window and the
  // keys 100 to 105, so "コピー(&C)" of a text box would also have added a new setting, and the
  // tree menu's entries would have cut, pasted or undone in the last text box. A holder acts
  // only on the item chosen from its own menu.
  if (chosenKey_ != Key) return;
  chosenKey_.reset();
  handler_(Key, Cancel);
}

}  // namespace veskolm::gui::editorkit
