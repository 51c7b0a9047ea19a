// clsMenu: the item properties, each read from and written to the item's record with the mask
// of its own field; a writing property reads the item first and changes only its own field.
#include <QMenuBar>

#include "gui/editorkit/MenuItemInfo.h"
#include "gui/editorkit/clsMenu.h"

namespace veskolm::gui::editorkit {
namespace {

// Finds a menu item from a position and a lookup mode, and reads or changes it through a
// MenuItemInfo record. Most getters take their value from the snapshot that Read returns, and most
// setters pass Write a small change that it applies between reading the record and storing it
// under a mask. RadioCheckGroup and SetItemDropDownMenu do their own lookup and storing, while the
// four geometry getters go through ScreenRect. Nothing is cached here, so each call looks the item
// up again in the menu as it then stands.
FoundMenuItem Find(QWidget* menu, std::int32_t position, std::int32_t mode) {
  // True asks for a lookup by index, so a mode other than kByKey counts as an index.
  return FindMenuItem(menu, position, mode != clsMenu::kByKey);
}

// The item's record; a record of zeros when the item is not found.
MenuItemInfo Read(QWidget* menu, std::int32_t position, std::int32_t mode) {
  const auto found = Find(menu, position, mode);
  return found.action != nullptr ? GetMenuItemInfo(*found.action) : MenuItemInfo();
}

// Change receives the whole record, but the mask says which part is stored, so a new setter must
// pass the mask that covers the field it alters. When the item is not found, change is not called.
template <class Change>
void Write(QWidget* menu, std::int32_t position, std::int32_t mode, int mask, Change change) {
  const auto found = Find(menu, position, mode);
  if (found.action == nullptr) return;
  // One mask covers several values: kMaskState stands for all flags in fState. Starting from an
  // empty record, setting the highlight would drop the checked flag.
  MenuItemInfo info = GetMenuItemInfo(*found.action);
  change(info);
  SetMenuItemInfo(*found.action, info, mask);
}

void SetFlag(std::int32_t& flags, std::int32_t flag, bool on) {
  // Or and and-not leave the other flags alone and make a repeated call harmless.
  flags = on ? (flags | flag) : (flags & ~flag);
}

bool IsBitmap(const MenuItemInfo& info) { return (info.fType & MenuItemInfo::kTypeBitmap) != 0; }

// Without a tab, find gives npos and substr returns the whole text, so "Open" stays "Open" and
// "Open\tCtrl+O" gives "Open".
std::string BeforeTab(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string AfterTab(const std::string& text) {
  const auto tab = text.find('\t');
  // The test is needed because npos + 1 wraps to 0, and an item without a tab would then return
  // its whole caption as its access text.
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// An empty access text adds no tab, so clearing the access part of "Open\tCtrl+O" leaves plain
// "Open".
std::string Joined(const std::string& caption, const std::string& access) {
  return access.empty() ? caption : caption + "\t" + access;
}

// The item's rectangle on the screen; an empty one at 0, 0 when the item is not found. A key is
// looked up among the menu's own items only.
QRect ScreenRect(const clsMenu& owner, QWidget* menu, std::int32_t position, std::int32_t mode) {
  // A key is turned into an index first, so the lookup below goes by position in both modes.
  const std::int32_t index = mode == clsMenu::kByKey ? owner.ItemIndex(position) : position;
  QAction* item = FindMenuItem(menu, index, true).action;
  if (item == nullptr) return QRect(0, 0, 0, 0);
  // Stays empty when the widget is neither a QMenu nor a QMenuBar; the result is then the widget's
  // own screen corner with no size.
  QRect local;
  if (auto* popup = qobject_cast<QMenu*>(menu)) {
    local = popup->actionGeometry(item);
  } else if (auto* bar = qobject_cast<QMenuBar*>(menu)) {
    local = bar->actionGeometry(item);
  }
  // actionGeometry is relative to the menu widget, so the corner has to be mapped to the screen;
  // the size carries over as it is.
  return QRect(menu->mapToGlobal(local.topLeft()), local.size());
}

}  // namespace

// A missing item gives 0, which is also a valid screen coordinate; a width of 0 from ItemWidth
// tells the two apart better.
std::int32_t clsMenu::ItemLeft(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return ScreenRect(*this, menu_.data(), lngPosition, enumPosition).left();
}

std::int32_t clsMenu::ItemTop(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return ScreenRect(*this, menu_.data(), lngPosition, enumPosition).top();
}

std::int32_t clsMenu::ItemWidth(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return ScreenRect(*this, menu_.data(), lngPosition, enumPosition).width();
}

std::int32_t clsMenu::ItemHeight(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return ScreenRect(*this, menu_.data(), lngPosition, enumPosition).height();
}

bool clsMenu::ItemHilite(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return (Read(menu_.data(), lngPosition, enumPosition).fState & MenuItemInfo::kStateHilite) != 0;
}

void clsMenu::SetItemHilite(std::int32_t lngPosition, std::int32_t enumPosition, bool booHilite) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskState,
        [&](MenuItemInfo& info) { SetFlag(info.fState, MenuItemInfo::kStateHilite, booHilite); });
}

bool clsMenu::ItemDefault(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return (Read(menu_.data(), lngPosition, enumPosition).fState & MenuItemInfo::kStateDefault) != 0;
}

void clsMenu::SetItemDefault(std::int32_t lngPosition, std::int32_t enumPosition,
                             bool booDefault) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskState,
        [&](MenuItemInfo& info) { SetFlag(info.fState, MenuItemInfo::kStateDefault, booDefault); });
}

// Checks one item of a range and unchecks the rest. With indexes 2 to 4 and check 3, items 2 and 4
// lose the check and 3 gets it. With check 7 all three are unchecked and the result is false, so
// false does not mean that nothing changed.
bool clsMenu::RadioCheckGroup(std::int32_t lngFirstPosition, std::int32_t lngLastPosition,
                              std::int32_t lngCheckPosition, std::int32_t enumPosition) {
  const bool byIndex = (enumPosition & kByIndex) != 0;
  const auto first = FindMenuItem(menu_.data(), lngFirstPosition, byIndex);
  if (first.action == nullptr) return false;
  // The range and the checked item lie in the menu that holds the first item.
  const auto indexIn = [&](std::int32_t position) -> std::int32_t {
    if (byIndex) return position;
    const auto items = first.menu->actions();
    for (std::int32_t i = 0; i < items.size(); ++i) {
      // Keys are compared with wID in menu order, so the first of two items with the same key
      // wins.
      if (GetMenuItemInfo(*items.at(i)).wID == position) return i;
    }
    // As the last item, -1 fails the range test below; as the checked item, it matches no index
    // and the range ends up unchecked.
    return -1;
  };
  const std::int32_t last = indexIn(lngLastPosition);
  const std::int32_t check = indexIn(lngCheckPosition);
  const auto items = first.menu->actions();
  // Tested before the loop, so a bad range returns with no item altered and items.at(i) stays
  // within the list.
  if (last < first.index || last >= items.size()) return false;
  for (std::int32_t i = first.index; i <= last; ++i) {
    QAction* item = items.at(i);
    MenuItemInfo info = GetMenuItemInfo(*item);
    // Only the checked item gains the radio type; the others are stored with the type they already
    // had.
    if (i == check) info.fType |= MenuItemInfo::kTypeRadioCheck;
    SetFlag(info.fState, MenuItemInfo::kStateChecked, i == check);
    SetMenuItemInfo(*item, info, MenuItemInfo::kMaskType | MenuItemInfo::kMaskState);
  }
  return check >= first.index && check <= last;
}

QPixmap clsMenu::ItemUseUnCheckMark(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return Read(menu_.data(), lngPosition, enumPosition).hbmpUnchecked;
}

void clsMenu::SetItemUseUnCheckMark(std::int32_t lngPosition, std::int32_t enumPosition,
                                    const QPixmap& lngNewCheck) {
  // kMaskCheckMarks also covers hbmpChecked, which keeps its value because Write read it first.
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskCheckMarks,
        [&](MenuItemInfo& info) { info.hbmpUnchecked = lngNewCheck; });
}

QPixmap clsMenu::ItemUseCheckMark(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return Read(menu_.data(), lngPosition, enumPosition).hbmpChecked;
}

void clsMenu::SetItemUseCheckMark(std::int32_t lngPosition, std::int32_t enumPosition,
                                  const QPixmap& lngNewCheck) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskCheckMarks,
        [&](MenuItemInfo& info) { info.hbmpChecked = lngNewCheck; });
}

std::int32_t clsMenu::ItemEnabled(std::int32_t lngPosition, std::int32_t enumPosition) const {
  const std::int32_t state = Read(menu_.data(), lngPosition, enumPosition).fState;
  // The disabled flag is tested first, so an item with both flags reports kDisabled. Otherwise the
  // result is the grayed flag or 0, and 0 also comes back for an item that is not found.
  if ((state & MenuItemInfo::kStateDisabled) != 0) return kDisabled;
  return state & MenuItemInfo::kStateGrayed;
}

void clsMenu::SetItemEnabled(std::int32_t lngPosition, std::int32_t enumPosition,
                             std::int32_t enumEnabled) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskState,
        [&](MenuItemInfo& info) {
          if ((info.fState & MenuItemInfo::kStateDisabled) != 0) {
            info.fState &= ~MenuItemInfo::kStateDisabled;
          } else if ((info.fState & MenuItemInfo::kStateGrayed) != 0) {
            info.fState &= ~MenuItemInfo::kStateGrayed;
          }
          info.fState += enumEnabled;
        });
}

std::int32_t clsMenu::ItemChecked(std::int32_t lngPosition, std::int32_t enumPosition) const {
  // Yields the flag's own value, not 1; SetItemChecked accepts it back, since it takes any nonzero
  // value as checked.
  return Read(menu_.data(), lngPosition, enumPosition).fState & MenuItemInfo::kStateChecked;
}

void clsMenu::SetItemChecked(std::int32_t lngPosition, std::int32_t enumPosition,
                             std::int32_t enumValue) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskState,
        [&](MenuItemInfo& info) { SetFlag(info.fState, MenuItemInfo::kStateChecked, enumValue != 0); });
}

QWidget* clsMenu::ItemDropDownMenu(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return Read(menu_.data(), lngPosition, enumPosition).hSubMenu;
}

void clsMenu::SetItemDropDownMenu(std::int32_t lngPosition, std::int32_t enumPosition,
                                  QWidget* lngNewDropDownMenu) {
  const auto found = Find(menu_.data(), lngPosition, enumPosition);
  if (found.action == nullptr) return;
  // A blank record is enough here: the submenu is the only field under the mask, and it is
  // replaced outright.
  MenuItemInfo info;
  // Gives null for a null pointer or a widget that is not a QMenu, and that null is then stored as
  // the submenu.
  info.hSubMenu = qobject_cast<QMenu*>(lngNewDropDownMenu);
  SetMenuItemInfo(*found.action, info, MenuItemInfo::kMaskSubMenu);
}

std::int32_t clsMenu::ItemType(std::int32_t lngPosition, std::int32_t enumPosition) const {
  // The radio flag is masked out, so an item marked by RadioCheckGroup reports the same type as
  // before.
  return Read(menu_.data(), lngPosition, enumPosition).fType & ~MenuItemInfo::kTypeRadioCheck;
}

std::string clsMenu::ItemAccessCaption(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return AfterTab(Read(menu_.data(), lngPosition, enumPosition).text);
}

void clsMenu::SetItemAccessCaption(std::int32_t lngPosition, std::int32_t enumPosition,
                                   const std::string& strNewCaption) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskType,
        [&](MenuItemInfo& info) {
          // The caption part is kept: "Open\tCtrl+O" with "Ctrl+P" becomes "Open\tCtrl+P". A
          // bitmap item's record is written back unchanged.
          if (!IsBitmap(info)) info.text = Joined(BeforeTab(info.text), strNewCaption);
        });
}

std::string clsMenu::ItemCaption(std::int32_t lngPosition, std::int32_t enumPosition) const {
  return BeforeTab(Read(menu_.data(), lngPosition, enumPosition).text);
}

void clsMenu::SetItemCaption(std::int32_t lngPosition, std::int32_t enumPosition,
                             const std::string& strNewCaption) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskType,
        [&](MenuItemInfo& info) {
          // The mirror case: "Open\tCtrl+O" with "Save" becomes "Save\tCtrl+O".
          if (!IsBitmap(info)) info.text = Joined(strNewCaption, AfterTab(info.text));
        });
}

QPixmap clsMenu::ItemPicture(std::int32_t lngPosition, std::int32_t enumPosition) const {
  const MenuItemInfo info = Read(menu_.data(), lngPosition, enumPosition);
  return IsBitmap(info) ? info.hbmpItem : QPixmap();
}

void clsMenu::SetItemPicture(std::int32_t lngPosition, std::int32_t enumPosition,
                             const QPixmap& vPicture) {
  Write(menu_.data(), lngPosition, enumPosition, MenuItemInfo::kMaskType,
        [&](MenuItemInfo& info) {
          // Replaces the picture of an item that already has the bitmap type; a text item is not
          // turned into a picture item.
          if (IsBitmap(info)) info.hbmpItem = vPicture;
        });
}

}  // namespace veskolm::gui::editorkit
