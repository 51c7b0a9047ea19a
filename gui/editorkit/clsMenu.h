// clsMenu: one menu of a window: the window's menu bar (a QMenuBar, type 0) or a popup menu (a
// QMenu, type 1); a window's system menu (type 2) has no counterpart here. It makes and removes
// items identified by numeric keys, reads and changes their properties, shows popup menus at the
// cursor, and turns the messages its menus send to the owner window into four events. It hears
// them as a window listener on the owner window's message hook (clsMessage).
//
// A chosen item is posted to the owner window as a command message, so it arrives after the
// popup call returned, and every menu on that window with an item of that key raises MenuClick;
// keys above 32767 never do. Items are addressed by key (kByKey) or by zero-based index
// (kByIndex). Members in their declared order.
#pragma once

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/editorkit/MessageListener.h"

namespace veskolm::gui::editorkit {

// The events of a menu, as an observer its user implements; raised from within the owner
// window's message dispatch.
class clsMenuEvents {
 public:
  virtual ~clsMenuEvents() = default;
  // An item of this menu was chosen; setting Cancel keeps the command from the window itself.
  virtual void MenuClick(std::int32_t& /*Key*/, bool& /*Cancel*/) {}
  // The highlight moved onto an item of this menu.
  virtual void MenuSelect(std::int32_t /*Key*/) {}
  // This menu is about to open.
  virtual void InitMenu() {}
  // A menu of the owner window closed.
  virtual void CloseMenu() {}
};

class clsMenu : public MessageListener {
 public:
  // enumType of Create.
  static constexpr std::int32_t kMenuBar = 0;
  static constexpr std::int32_t kPopupMenu = 1;
  static constexpr std::int32_t kSystemMenu = 2;
  // enumPosition.
  static constexpr std::int32_t kByKey = 0;
  static constexpr std::int32_t kByIndex = 1024;
  // enumEnabled of ItemEnabled.
  static constexpr std::int32_t kEnabled = 0;
  static constexpr std::int32_t kGrayed = 1;
  static constexpr std::int32_t kDisabled = 2;

  clsMenu();
  // Removes every item (with their sub-menus), leaves the owner window's hook and destroys the
  // menu.
  ~clsMenu() override;

  // The observer of the events; referenced, not owned.
  void SetEvents(clsMenuEvents* vEvents) { events_ = vEvents; }

  // The owner window's messages: raises the events. Always 0.
  std::int32_t CallBackWindow(QWidget* hwnd, QEvent* uMsg, bool& booReturn) override;
  // The menu (QMenuBar or QMenu); none before Create or once destroyed.
  QWidget* hMenu() const { return menu_.data(); }
  std::int32_t ItemCount() const;
  // Zero-based index of the first item of that key among this menu's own items; -1 for none.
  std::int32_t ItemIndex(std::int32_t vKey) const;
  // The key of the item at that index; -1 for an item that opens a sub-menu or a wrong index.
  std::int32_t ItemKey(std::int32_t lngIndex) const;
  // Shows the popup menu at (lngX, lngY) on the screen, a 0 taking the cursor's coordinate.
  // The flags and the window to keep clear have no counterpart in Qt's menus. False when this
  // is no popup menu.
  bool PopUpMenuEx(std::int32_t enumFlags, std::int32_t lngX, std::int32_t lngY,
                   QWidget* lngDsthWnd);
  // The item's rectangle on the screen in pixels; 0 when the item is not found.
  std::int32_t ItemLeft(std::int32_t lngPosition, std::int32_t enumPosition) const;
  std::int32_t ItemTop(std::int32_t lngPosition, std::int32_t enumPosition) const;
  std::int32_t ItemWidth(std::int32_t lngPosition, std::int32_t enumPosition) const;
  std::int32_t ItemHeight(std::int32_t lngPosition, std::int32_t enumPosition) const;
  bool ItemHilite(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemHilite(std::int32_t lngPosition, std::int32_t enumPosition, bool booHilite);
  bool ItemDefault(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemDefault(std::int32_t lngPosition, std::int32_t enumPosition, bool booDefault);
  // Checks lngCheckPosition with a radio mark and clears the checks of the other items from
  // lngFirstPosition to lngLastPosition (of the menu that holds the first); False when an end
  // is not found or the checked item lies outside the range.
  bool RadioCheckGroup(std::int32_t lngFirstPosition, std::int32_t lngLastPosition,
                       std::int32_t lngCheckPosition, std::int32_t enumPosition);
  QPixmap ItemUseUnCheckMark(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemUseUnCheckMark(std::int32_t lngPosition, std::int32_t enumPosition,
                             const QPixmap& lngNewCheck);
  QPixmap ItemUseCheckMark(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemUseCheckMark(std::int32_t lngPosition, std::int32_t enumPosition,
                           const QPixmap& lngNewCheck);
  // kEnabled, kGrayed or kDisabled. Writing clears the disabled flag when it is set, else the
  // grayed flag, and then adds the new value to the state.
  std::int32_t ItemEnabled(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemEnabled(std::int32_t lngPosition, std::int32_t enumPosition,
                      std::int32_t enumEnabled);
  // 8 when checked, else 0; any non-zero value written checks the item.
  std::int32_t ItemChecked(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemChecked(std::int32_t lngPosition, std::int32_t enumPosition, std::int32_t enumValue);
  QWidget* ItemDropDownMenu(std::int32_t lngPosition, std::int32_t enumPosition) const;
  // Sets the sub-menu (a popup menu's hMenu) without reading the item first.
  void SetItemDropDownMenu(std::int32_t lngPosition, std::int32_t enumPosition,
                           QWidget* lngNewDropDownMenu);
  // The type flags without the radio-mark flag.
  std::int32_t ItemType(std::int32_t lngPosition, std::int32_t enumPosition) const;
  // The text after the item's first TAB, and the text before it; writing one keeps the other.
  // A bitmap item has neither and keeps its picture.
  std::string ItemAccessCaption(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemAccessCaption(std::int32_t lngPosition, std::int32_t enumPosition,
                            const std::string& strNewCaption);
  std::string ItemCaption(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemCaption(std::int32_t lngPosition, std::int32_t enumPosition,
                      const std::string& strNewCaption);
  // The picture of a bitmap item; none for other items, which writing leaves alone.
  QPixmap ItemPicture(std::int32_t lngPosition, std::int32_t enumPosition) const;
  void SetItemPicture(std::int32_t lngPosition, std::int32_t enumPosition, const QPixmap& vPicture);
  // Removes every item from the last to the first.
  void ClearItem();
  // Removes one item and destroys its sub-menu.
  bool RemoveItem(std::int32_t lngPosition, std::int32_t enumPosition);
  // Inserts an item before the zero-based lngPosition (-1 appends). Its text is strCaption up to
  // its first TAB, then TAB and strAccessCaption when that is not empty; a bitmap type (4, 36,
  // 68) shows lngPicture instead. lngDropDownMenu, when given, is the popup menu it opens.
  bool AddItem(std::int32_t lngNewKey, std::int32_t lngPosition = -1,
               const std::string& strCaption = "", const std::string& strAccessCaption = "",
               const QPixmap& lngPicture = QPixmap(), std::int32_t enumType = 0,
               QWidget* lngDropDownMenu = nullptr);
  // Makes the menu for the owner window and registers on the owner's message hook. Type 0
  // attaches a new menu bar to the owner and fails, doing nothing, when it has one; type 1
  // makes a popup menu; any other type gets no menu. True when a menu was made.
  bool Create(QWidget* lngOwner, std::int32_t enumType);

 private:
  void RaiseMenuClick(std::int32_t key, bool& booReturn);
  void SendToOwner(QEvent::Type type, std::int32_t wParam, const QObject* handle);
  void PostCommand(const QAction* chosen);
  void ConnectMenu();

  QPointer<QWidget> menu_;
  QPointer<QWidget> owner_;
  std::vector<QMetaObject::Connection> connections_;
  clsMenuEvents* events_ = nullptr;
  // Expires when the object ends: an event handler may end its own menu.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace veskolm::gui::editorkit
