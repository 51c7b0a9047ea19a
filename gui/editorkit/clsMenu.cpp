// clsMenu: making the menu, adding and removing items, the popup, and the owner window's
// messages turned into the menu's events.
#include "gui/editorkit/clsMenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

#include "gui/editorkit/MenuItemInfo.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/WindowMessageEvent.h"
#include "gui/editorkit/WordParts.h"
#include "gui/editorkit/clsMessage.h"

namespace veskolm::gui::editorkit {
namespace {

// The wParam of a closed menu: the high word all ones, no item.
constexpr std::int32_t kMenuClosed =
    static_cast<std::int32_t>(static_cast<std::uint32_t>(WindowMessageEvent::kFlagsMenuClosed) << 16);

// Unlike MakeLong it accepts any high word without raising, which the item flags and 0xFFFF need.
// The low word is masked so that a negative key cannot spill into the high one: low 5 and high
// 0x90 give 0x00900005.
std::int32_t WordPair(std::int32_t low, std::int32_t high) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(high) << 16) |
                                   (static_cast<std::uint32_t>(low) & 0xFFFFu));
}

bool HasMenuBar(QWidget& owner) {
  // menuWidget only reports what is there, whereas QMainWindow::menuBar would create an empty bar
  // and make this test true from then on.
  if (auto* window = qobject_cast<QMainWindow*>(&owner)) return window->menuWidget() != nullptr;
  // Searches direct children only, so a menu bar inside a nested widget does not count as this
  // window's.
  return owner.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

QMenuBar* AttachMenuBar(QWidget& owner) {
  // The bar is a child of the owner in every case; an owner that is no main window and has no
  // layout simply keeps it as a child widget.
  auto* bar = new QMenuBar(&owner);
  if (auto* window = qobject_cast<QMainWindow*>(&owner)) {
    window->setMenuBar(bar);
  } else if (QLayout* layout = owner.layout()) {
    layout->setMenuBar(bar);
  }
  return bar;
}

// Matches exactly these values, not a bit in them: 12, for example, is treated as a text item.
bool IsBitmapType(std::int32_t type) { return type == 4 || type == 36 || type == 68; }

}  // namespace

clsMenu::clsMenu() = default;

clsMenu::~clsMenu() {
  // The connected lambdas hold this object's pointer, so they are cut before the items and the
  // menu are torn down; a signal during that work would otherwise call into a half-destroyed
  // object.
  for (const auto& connection : connections_) QObject::disconnect(connection);
  ClearItem();
  // owner_ turns null by itself when the window was destroyed first, and then there is no hook
  // left to leave.
  if (owner_) {
    if (auto hook = clsMessage::MessageClass(owner_)) hook->DeleteMessage(this, owner_);
  }
  // The menu goes with its object whoever else holds it (a parent menu's item, the window's
  // menu bar place), as the menu system destroys a menu by its handle.
  delete menu_.data();
}

std::int32_t clsMenu::CallBackWindow(QWidget* /*hwnd*/, QEvent* uMsg, bool& booReturn) {
  if (const auto* command = AsWindowMessage(uMsg, WindowMessageEvent::Command())) {
    // A command chosen from a menu: no control, no notification code.
    if (HighWordOf(command->wParam) == 0 && command->handle == nullptr) {
      // The low word is read as a signed number, so an item key of 40000 arrives as -25536 and no
      // longer equals the key stored with the item.
      RaiseMenuClick(LowWordOf(command->wParam), booReturn);
    }
  } else if (const auto* init = AsWindowMessage(uMsg, WindowMessageEvent::InitMenuPopup())) {
    // Every menu on the window hears this message, so the handle decides whether it is about this
    // one.
    if (menu_ && init->handle == menu_.data() && events_ != nullptr) events_->InitMenu();
  } else if (const auto* select = AsWindowMessage(uMsg, WindowMessageEvent::MenuSelect())) {
    // A closing message names no menu, so CloseMenu is raised here whichever menu of the window it
    // was.
    if (select->handle == nullptr) {
      if (events_ != nullptr) events_->CloseMenu();
    } else if (menu_ && select->handle == menu_.data()) {
      const std::int32_t key = LowWordOf(select->wParam);
      const std::weak_ptr<int> alive = alive_;
      for (std::int32_t i = 0; i < ItemCount(); ++i) {
        if (ItemKey(i) != key || events_ == nullptr) continue;
        events_->MenuSelect(key);
        // The handler may have destroyed this object. The weak pointer is a local, so it can still
        // be asked, and the loop must end before it touches a member again.
        if (alive.expired()) return 0;
      }
    }
  }
  return 0;
}

void clsMenu::RaiseMenuClick(std::int32_t key, bool& booReturn) {
  const std::weak_ptr<int> alive = alive_;
  // Visits every item, so two items with the same key raise two clicks. The count and events_ are
  // read anew on each pass because a handler may change the items or the observer.
  for (std::int32_t i = 0; i < ItemCount(); ++i) {
    if (ItemKey(i) != key || events_ == nullptr) continue;
    // The handler receives a copy by reference; changing it does not alter the key the loop
    // compares with.
    std::int32_t clicked = key;
    bool cancel = false;
    events_->MenuClick(clicked, cancel);
    // Only ever set to true, so a later handler that does not cancel cannot undo an earlier
    // cancellation. It uses a local and the caller's variable, and so may come before the test for
    // a destroyed object.
    if (cancel) booReturn = true;
    if (alive.expired()) return;
  }
}

std::int32_t clsMenu::ItemCount() const {
  return menu_ ? static_cast<std::int32_t>(menu_->actions().size()) : 0;
}

std::int32_t clsMenu::ItemIndex(std::int32_t vKey) const {
  for (std::int32_t i = 0; i < ItemCount(); ++i) {
    if (ItemKey(i) == vKey) return i;
  }
  return -1;
}

std::int32_t clsMenu::ItemKey(std::int32_t lngIndex) const {
  const auto found = FindMenuItem(menu_.data(), lngIndex, true);
  if (found.action == nullptr || found.action->menu() != nullptr) return -1;
  return GetMenuItemInfo(*found.action).wID;
}

bool clsMenu::PopUpMenuEx(std::int32_t /*enumFlags*/, std::int32_t lngX, std::int32_t lngY,
                          QWidget* /*lngDsthWnd*/) {
  auto* popup = qobject_cast<QMenu*>(menu_.data());
  if (popup == nullptr) return false;
  const QPoint cursor = QCursor::pos();
  // Each coordinate falls back separately: (0, 200) with the cursor at (640, 480) opens the menu
  // at (640, 200).
  const QPoint at(lngX == 0 ? cursor.x() : lngX, lngY == 0 ? cursor.y() : lngY);
  const std::weak_ptr<int> alive = alive_;
  QAction* chosen = Popup().Exec(*popup, at);
  // Handlers run while the popup is open and may destroy this object, after which owner_ must not
  // be read. The result stays true because the menu was shown, as it also does when nothing was
  // chosen.
  if (alive.expired()) return true;
  PostCommand(chosen);
  return true;
}

void clsMenu::PostCommand(const QAction* chosen) {
  if (chosen == nullptr || !owner_) return;
  // Posted, not sent: the choice reaches the window after the popup call has returned.
  const std::int32_t key = GetMenuItemInfo(*chosen).wID;
  // Qt takes ownership of a posted event, hence the new. The zero high word and null handle are
  // what CallBackWindow requires of a menu command.
  QCoreApplication::postEvent(owner_, new WindowMessageEvent(WindowMessageEvent::Command(),
                                                             WordPair(key, 0), nullptr));
}

void clsMenu::SendToOwner(QEvent::Type type, std::int32_t wParam, const QObject* handle) {
  if (!owner_) return;
  // sendEvent returns only after the owner has handled the event and does not delete it, so a
  // local object is enough here.
  WindowMessageEvent message(type, wParam, handle);
  QCoreApplication::sendEvent(owner_, &message);
}

// Turns the menu's Qt signals into messages to the owner, which come back through its hook to
// CallBackWindow. The connections are kept because their context object is the menu, not this
// object, so the destructor has to cut them itself.
void clsMenu::ConnectMenu() {
  QWidget* menu = menu_.data();
  const auto selected = [this, menu](QAction* item) {
    if (item == nullptr) return;
    std::int32_t flags = WindowMessageEvent::kFlagHilite;
    std::int32_t position = GetMenuItemInfo(*item).wID;
    // An item that opens a sub-menu is reported by its index: the third item gives position 2 and
    // flags 0x80 + 0x10 = 0x90, so wParam is 0x00900002.
    if (item->menu() != nullptr) {
      flags |= WindowMessageEvent::kFlagPopup;
      position = static_cast<std::int32_t>(menu->actions().indexOf(item));
    }
    SendToOwner(WindowMessageEvent::MenuSelect(), WordPair(position, flags), menu);
  };
  if (auto* popup = qobject_cast<QMenu*>(menu)) {
    connections_.push_back(QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
      SendToOwner(WindowMessageEvent::InitMenuPopup(), 0, popup);
    }));
    connections_.push_back(QObject::connect(popup, &QMenu::hovered, popup, selected));
    connections_.push_back(QObject::connect(popup, &QMenu::aboutToHide, popup, [this] {
      SendToOwner(WindowMessageEvent::MenuSelect(), kMenuClosed, nullptr);
    }));
  } else if (auto* bar = qobject_cast<QMenuBar*>(menu)) {
    connections_.push_back(QObject::connect(bar, &QMenuBar::hovered, bar, selected));
    // A menu bar has no popup call that returns the choice, so its commands come from this signal.
    // The popup branch leaves it out because PopUpMenuEx already posts the chosen item, and a
    // second post would double the click.
    connections_.push_back(QObject::connect(bar, &QMenuBar::triggered, bar,
                                            [this](QAction* item) { PostCommand(item); }));
  }
}

void clsMenu::ClearItem() {
  // Runs downwards because a removal shifts the later items. With three items, counting up would
  // remove index 0, then the former third item at index 1, and leave the second in place.
  for (std::int32_t i = ItemCount() - 1; i >= 0; --i) RemoveItem(i, kByIndex);
}

bool clsMenu::RemoveItem(std::int32_t lngPosition, std::int32_t enumPosition) {
  const auto found = FindMenuItem(menu_.data(), lngPosition, (enumPosition & kByIndex) != 0);
  if (found.action == nullptr) return false;
  // Read before the action is deleted, since the sub-menu can only be reached through it.
  QMenu* sub = found.action->menu();
  // Uses the menu the lookup reports for the item, which need not be menu_.
  found.menu->removeAction(found.action);
  // The item and the sub-menu it opens end here, as the menu system deletes them.
  delete found.action;
  delete sub;
  return true;
}

bool clsMenu::AddItem(std::int32_t lngNewKey, std::int32_t lngPosition,
                      const std::string& strCaption, const std::string& strAccessCaption,
                      const QPixmap& lngPicture, std::int32_t enumType,
                      QWidget* lngDropDownMenu) {
  if (!menu_) return false;
  MenuItemInfo info;
  int mask = MenuItemInfo::kMaskId | MenuItemInfo::kMaskState | MenuItemInfo::kMaskType;
  info.wID = lngNewKey;
  if (lngDropDownMenu != nullptr) {
    info.hSubMenu = qobject_cast<QMenu*>(lngDropDownMenu);
    // A menu bar or another widget cannot serve as a sub-menu; the refusal comes before anything
    // is inserted.
    if (info.hSubMenu == nullptr) return false;
    mask |= MenuItemInfo::kMaskSubMenu;
  }
  if (IsBitmapType(enumType)) {
    info.hbmpItem = lngPicture;
  } else {
    // Without a TAB, find returns npos and the whole caption is kept. "Open" + TAB + "X" with the
    // access caption "Ctrl+O" becomes "Open" + TAB + "Ctrl+O"; with an empty access caption it is
    // just "Open".
    info.text = strCaption.substr(0, strCaption.find('\t'));
    if (!strAccessCaption.empty()) info.text += "\t" + strAccessCaption;
  }
  info.fType = enumType;
  info.fState = 0;
  InsertMenuItem(*menu_, lngPosition, info, mask);
  return true;
}

bool clsMenu::Create(QWidget* lngOwner, std::int32_t enumType) {
  if (lngOwner == nullptr) return false;
  QWidget* menu = nullptr;
  if (enumType == kMenuBar) {
    // Returns before any member is set, so a refused call neither changes the object nor registers
    // it on the hook.
    if (HasMenuBar(*lngOwner)) return false;
    menu = AttachMenuBar(*lngOwner);
  } else if (enumType == kPopupMenu) {
    menu = new QMenu(lngOwner);
  }
  // A window's system menu (kSystemMenu) has no counterpart here; like any other type it gets
  // no menu, and the object still hears its window.
  owner_ = lngOwner;
  // Set before ConnectMenu, which takes the menu from this member.
  menu_ = menu;
  if (menu != nullptr) ConnectMenu();
  // Reuses the hook the window already has, so that several menus on one window listen through the
  // same one.
  auto hook = clsMessage::MessageClass(lngOwner);
  if (!hook) hook = clsMessage::Create();
  hook->AddMessage(this, lngOwner, true);
  return menu != nullptr;
}

}  // namespace veskolm::gui::editorkit
