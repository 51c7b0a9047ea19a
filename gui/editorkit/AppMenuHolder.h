// One menu of an AppMenuClass with its click handler (the object's own, internal to it).
#pragma once

#include <QMetaObject>
#include <cstdint>
#include <memory>
#include <optional>

#include "gui/editorkit/AppMenuClass.h"
#include "gui/editorkit/clsMenu.h"

namespace veskolm::gui::editorkit {

class AppMenuClass::MenuHolder : public clsMenuEvents {
 public:
  MenuHolder(AppMenuClass& vOwner, ClickHandler vHandler) : owner_(vOwner), handler_(vHandler) {}
  ~MenuHolder() override { Release(); }
  MenuHolder(const MenuHolder&) = delete;
  MenuHolder& operator=(const MenuHolder&) = delete;

  // Ends the menu held, if any, and makes a new popup menu owned by vOwner.
  clsMenu& Renew(QWidget* vOwner);
  // The menu held; none before the first Renew and after Release.
  clsMenu* Menu() const { return menu_.get(); }
  // Ends the menu held (its sub-menus with it).
  void Release();
  // Hands a click on this menu to the handler.
  void MenuClick(std::int32_t& Key, bool& Cancel) override;

 private:
  AppMenuClass& owner_;
  ClickHandler handler_;
  std::unique_ptr<clsMenu> menu_;
  QMetaObject::Connection chosenConnection_;
  // The key of the item last chosen from this very menu, until its click arrives.
  std::optional<std::int32_t> chosenKey_;
};

}  // namespace veskolm::gui::editorkit
