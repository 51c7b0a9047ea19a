// The menu-item record through which every item of a menu is made, read and changed, kept on
// Qt's actions: the item's key, its type and state flags with the values the system's menus use,
// its sub-menu, its check-mark bitmaps, its text (caption, TAB, access caption, which Qt shows
// at the right as the shortcut text) and a bitmap item's picture. A menu is a QMenu or a
// QMenuBar; its items are its actions.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <string>

namespace veskolm::gui::editorkit {

struct MenuItemInfo {
  // Which fields a write takes.
  static constexpr int kMaskState = 1;
  static constexpr int kMaskId = 2;
  static constexpr int kMaskSubMenu = 4;
  static constexpr int kMaskCheckMarks = 8;
  static constexpr int kMaskType = 16;

  // Type flags.
  static constexpr std::int32_t kTypeString = 0;
  static constexpr std::int32_t kTypeBitmap = 4;
  static constexpr std::int32_t kTypeMenuBarBreak = 32;
  static constexpr std::int32_t kTypeMenuBreak = 64;
  static constexpr std::int32_t kTypeRadioCheck = 512;
  static constexpr std::int32_t kTypeSeparator = 2048;

  // State flags.
  static constexpr std::int32_t kStateGrayed = 1;
  static constexpr std::int32_t kStateDisabled = 2;
  static constexpr std::int32_t kStateChecked = 8;
  static constexpr std::int32_t kStateHilite = 128;
  static constexpr std::int32_t kStateDefault = 4096;

  std::int32_t wID = 0;
  std::int32_t fType = kTypeString;
  std::int32_t fState = 0;
  QMenu* hSubMenu = nullptr;
  // Kept with the item; Qt's menus draw their own check marks.
  QPixmap hbmpChecked;
  QPixmap hbmpUnchecked;
  // The text of a text item.
  std::string text;
  // The picture of a bitmap item.
  QPixmap hbmpItem;
};

MenuItemInfo GetMenuItemInfo(const QAction& vItem);
// Writes the fields the mask names into the item and shows them: a grayed or disabled item is
// not enabled, a checked one shows its check mark, a separator is a separator, a bitmap item
// shows its picture instead of a text, the default item of a QMenu is its default action.
void SetMenuItemInfo(QAction& vItem, const MenuItemInfo& vInfo, int vMask);
// A new item made from the record, inserted before the item at a zero-based index (at the end
// for an index outside the menu). A chosen item keeps its check state: the menu's owner decides
// it, not the click.
QAction* InsertMenuItem(QWidget& vMenu, std::int32_t vIndex, const MenuItemInfo& vInfo, int vMask);

struct FoundMenuItem {
  QAction* action = nullptr;
  // The menu that holds the item, and its index there.
  QWidget* menu = nullptr;
  std::int32_t index = -1;
};
// An item by zero-based index in the menu, or by key: the first item of that key, searched as
// the menu system searches by key (depth first, an item's sub-menu before the item itself).
FoundMenuItem FindMenuItem(QWidget* vMenu, std::int32_t vPosition, bool vByIndex);

}  // namespace veskolm::gui::editorkit
