// One menu of the settings editor's right-click menus (AppMenuClass) with the handler of its
// clicks: the holder renews and ends its popup menu and hands on only the clicks on items chosen
// from that very menu.
#pragma once

#include <QMetaObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "gui/editorkit/clsMenu.h"

namespace veskolm::gui::editorkit {

class AppMenuHolder : public clsMenuEvents {
 public:
  using ClickHandler = std::function<void(std::int32_t Key, bool& Cancel)>;

  explicit AppMenuHolder(ClickHandler vHandler) : handler_(std::move(vHandler)) {}
  ~AppMenuHolder() override { Release(); }
  AppMenuHolder(const AppMenuHolder&) = delete;
  AppMenuHolder& operator=(const AppMenuHolder&) = delete;

  // Ends the menu held, if any, and makes a new popup menu owned by vOwner.
  clsMenu& Renew(QWidget* vOwner);
  // The menu held; none before the first Renew and after Release.
  clsMenu* Menu() const { return menu_.get(); }
  // True when a menu is held that can be shown.
  bool Built() const { return menu_ && menu_->hMenu() != nullptr; }
  // Shows the menu at the mouse cursor; nothing when none is built.
  void ShowAtCursor();
  // Appends a separator with the key to the menu held.
  void AddSeparator(std::int32_t vKey);
  // Ends the menu held (its sub-menus with it).
  void Release();
  // Hands a click on this menu to the handler.
  void MenuClick(std::int32_t& Key, bool& Cancel) override;

 private:
  ClickHandler handler_;
  std::unique_ptr<clsMenu> menu_;
  QMetaObject::Connection chosenConnection_;
  // The key of the item last chosen from this very menu, until its click arrives.
  std::optional<std::int32_t> chosenKey_;
};

}  // namespace veskolm::gui::editorkit
