// Menu items as Qt actions: the record's fields in the action's data and properties, shown
// through the action's own state.
#include "gui/editorkit/MenuItemInfo.h"

#include <QVariant>

namespace veskolm::gui::editorkit {
namespace {

// Keeps a menu item's record on a QAction and reads it back: the key is the action's data, the
// type, state and bitmaps are dynamic properties, and the sub-menu and text are the action's own.
// SetMenuItemInfo stores the raw flags and then derives what the action shows from them, so
// GetMenuItemInfo returns the flags as written. InsertMenuItem builds on the same write, and
// FindMenuItem finds items by index or key.
constexpr char kType[] = "menuItemType";
constexpr char kState[] = "menuItemState";
constexpr char kCheckMark[] = "menuItemCheckMark";
constexpr char kUncheckMark[] = "menuItemUncheckMark";
constexpr char kPicture[] = "menuItemPicture";

// A property that was never set reads as 0, so an action without a record has type 0 and state 0.
std::int32_t IntProperty(const QAction& item, const char* name) {
  return item.property(name).toInt();
}

QPixmap PixmapProperty(const QAction& item, const char* name) {
  return item.property(name).value<QPixmap>();
}

void ShowState(QAction& item, std::int32_t state) {
  item.setEnabled((state & (MenuItemInfo::kStateGrayed | MenuItemInfo::kStateDisabled)) == 0);
  const bool checked = (state & MenuItemInfo::kStateChecked) != 0;
  // Only a checkable action can show a check, so it becomes checkable before it is checked and
  // stops being so only once the check is cleared.
  if (checked) item.setCheckable(true);
  item.setChecked(checked);
  if (!checked) item.setCheckable(false);
  // In a QMenuBar the cast gives null, and the default flag is then stored but not shown.
  if (auto* menu = qobject_cast<QMenu*>(item.parent())) {
    if ((state & MenuItemInfo::kStateDefault) != 0) {
      menu->setDefaultAction(&item);
    } else if (menu->defaultAction() == &item) {
      // Cleared only when this item is the default; writing another item's state leaves the menu's
      // default alone.
      menu->setDefaultAction(nullptr);
    }
  }
}

// Menus nested deeper than this are a menu that holds itself somewhere below.
constexpr int kMaxMenuDepth = 64;

FoundMenuItem FindByKey(QWidget* menu, std::int32_t key, int depth) {
  if (depth > kMaxMenuDepth) return {};
  const auto items = menu->actions();
  for (std::int32_t i = 0; i < items.size(); ++i) {
    QAction* item = items.at(i);
    if (QMenu* sub = item->menu()) {
      if (auto found = FindByKey(sub, key, depth + 1); found.action != nullptr) return found;
    }
    // The index counts within the menu that directly holds the item, not the one the search began
    // in. An action without data matches key 0.
    if (item->data().toInt() == key) return {item, menu, i};
  }
  return {};
}

}  // namespace

MenuItemInfo GetMenuItemInfo(const QAction& vItem) {
  MenuItemInfo info;
  info.wID = vItem.data().toInt();
  info.fType = IntProperty(vItem, kType);
  info.fState = IntProperty(vItem, kState);
  info.hSubMenu = vItem.menu();
  info.hbmpChecked = PixmapProperty(vItem, kCheckMark);
  info.hbmpUnchecked = PixmapProperty(vItem, kUncheckMark);
  if ((info.fType & MenuItemInfo::kTypeBitmap) != 0) {
    info.hbmpItem = PixmapProperty(vItem, kPicture);
  } else if ((info.fType & MenuItemInfo::kTypeSeparator) == 0) {
    info.text = vItem.text().toStdString();
  }
  return info;
}

void SetMenuItemInfo(QAction& vItem, const MenuItemInfo& vInfo, int vMask) {
  if ((vMask & MenuItemInfo::kMaskId) != 0) vItem.setData(vInfo.wID);
  if ((vMask & MenuItemInfo::kMaskSubMenu) != 0) vItem.setMenu(vInfo.hSubMenu);
  if ((vMask & MenuItemInfo::kMaskCheckMarks) != 0) {
    vItem.setProperty(kCheckMark, vInfo.hbmpChecked);
    vItem.setProperty(kUncheckMark, vInfo.hbmpUnchecked);
  }
  // The text is written only under this mask bit, so a caption change must also pass fType.
  if ((vMask & MenuItemInfo::kMaskType) != 0) {
    vItem.setProperty(kType, vInfo.fType);
    vItem.setSeparator((vInfo.fType & MenuItemInfo::kTypeSeparator) != 0);
    if ((vInfo.fType & MenuItemInfo::kTypeBitmap) != 0) {
      vItem.setProperty(kPicture, vInfo.hbmpItem);
      vItem.setIcon(QIcon(vInfo.hbmpItem));
      vItem.setText(QString());
    } else {
      // An invalid QVariant removes the property, so no old picture stays behind.
      vItem.setProperty(kPicture, QVariant());
      vItem.setIcon(QIcon());
      vItem.setText(QString::fromStdString(vInfo.text));
    }
  }
  if ((vMask & MenuItemInfo::kMaskState) != 0) {
    vItem.setProperty(kState, vInfo.fState);
    ShowState(vItem, vInfo.fState);
  }
}

QAction* InsertMenuItem(QWidget& vMenu, std::int32_t vIndex, const MenuItemInfo& vInfo, int vMask) {
  // The menu as parent owns the item and is where ShowState looks for the default action.
  auto* item = new QAction(&vMenu);
  SetMenuItemInfo(*item, vInfo, vMask);
  // Qt turns a checkable action over when it is chosen; the item shows what was set.
  QObject::connect(item, &QAction::triggered, item,
                   [item] { ShowState(*item, IntProperty(*item, kState)); });
  const auto items = vMenu.actions();
  // With three items, index 1 inserts before the second; 3 or -1 gives null, which appends.
  QAction* before = (vIndex >= 0 && vIndex < items.size()) ? items.at(vIndex) : nullptr;
  vMenu.insertAction(before, item);
  return item;
}

FoundMenuItem FindMenuItem(QWidget* vMenu, std::int32_t vPosition, bool vByIndex) {
  if (vMenu == nullptr) return {};
  const auto items = vMenu->actions();
  if (vByIndex) {
    if (vPosition < 0 || vPosition >= items.size()) return {};
    return {items.at(vPosition), vMenu, static_cast<std::int32_t>(vPosition)};
  }
  return FindByKey(vMenu, vPosition, 0);
}

}  // namespace veskolm::gui::editorkit
