// Fixtures of the right-click menu tests: the form of MenuTestForm.ui standing in for the open
// settings editor (it records the tree operations the menus call, and its tree and trees hold
// the settings a test adds), a popup that remembers the menus it showed and chooses scripted
// keys, and a built menu read back as text.
#pragma once

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/ArrangeSetWindow.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuItemInfo.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/QtTreeView.h"
#include "ui_MenuTestForm.h"

namespace veskolm::gui::editorkit::testing {

// The settings editor as the menus reach it, open for the form's lifetime.
class MenuTestForm : public QWidget, public ArrangeSetWindow {
 public:
  MenuTestForm() {
    ui.setupUi(this);
    view_ = std::make_unique<QtTreeView>(ui.trvSetView);
    ThisGuiThread().frmArrangeSet = this;
  }
  ~MenuTestForm() override {
    if (ThisGuiThread().frmArrangeSet == this) ThisGuiThread().frmArrangeSet = nullptr;
  }

  void ProcAddNew() override { Record("ProcAddNew"); }
  void ProcReName() override { Record("ProcReName"); }
  void SetCopy() override { Record("SetCopy"); }
  void ProcCopy() override { Record("ProcCopy"); }
  void ProcDelete() override { Record("ProcDelete"); }
  void NodeMove(const std::string& vDirection) override { Record("NodeMove(" + vDirection + ")"); }
  TreeViewControl* trvSetView() override { return view_.get(); }

  // A setting and its steps (key, node type) in the tree view, ProcSet and ProcPropertySet, as
  // the editor keeps them.
  void AddSetting(const std::string& vSetting,
                  const std::vector<std::pair<std::string, std::string>>& vSteps) {
    const std::string settingNode = "\\" + vSetting + "\\";
    view_->AddNode(std::nullopt, settingNode, vSetting);
    procPropertySet->CreateThread(settingNode)->AddData("1", "Image");
    const auto steps = procSet->CreateThread(vSetting);
    for (const auto& [key, type] : vSteps) {
      const std::string stepNode = settingNode + key + "\\";
      view_->AddNode(settingNode, stepNode, key);
      steps->CreateThread(key);
      procPropertySet->CreateThread(stepNode)->AddData(type, "Image");
    }
  }

  // Makes the node of that key the only selected one.
  void Select(const std::string& vNodeKey) {
    ui.trvSetView->clearSelection();
    for (long i = 1; i <= view_->NodeCount(); ++i) {
      if (view_->Node(i)->Key() != vNodeKey) continue;
      QTreeWidgetItemIterator it(ui.trvSetView);
      for (long n = 1; n < i; ++n) ++it;
      (*it)->setSelected(true);
    }
  }

  Ui::MenuTestForm ui;
  std::vector<std::string> calls;
  // Told of every call as well, when set.
  std::function<void(const std::string&)> echo;
  common::StructuredDataPtr procSet = common::StructuredDataClass::Create();
  common::StructuredDataPtr procPropertySet = common::StructuredDataClass::Create();

 private:
  void Record(const std::string& call) {
    calls.push_back(call);
    if (echo) echo(call);
  }

  std::unique_ptr<QtTreeView> view_;
};

// Installed on the thread for a test: remembers every menu shown and chooses the scripted keys.
class RecordingPopup : public MenuPopup {
 public:
  RecordingPopup() { ThisGuiThread().popup = this; }
  ~RecordingPopup() override { ThisGuiThread().popup = nullptr; }
  QAction* Exec(QMenu& vMenu, const QPoint& vPosition) override {
    shown.emplace_back(&vMenu);
    return scripted.Exec(vMenu, vPosition);
  }

  ScriptedMenuPopup scripted;
  std::vector<QPointer<QMenu>> shown;
};

// A chosen item reaches its menu as a posted command.
inline void DeliverClicks() { QCoreApplication::sendPostedEvents(); }

// One item a line: the key, the text (caption, TAB, access caption), "-" for a separator,
// " (grayed)" when it cannot be chosen, " >" when it opens a sub-menu.
inline std::string Items(const QMenu* menu) {
  std::string text;
  if (menu == nullptr) return "(no menu)";
  for (const QAction* item : menu->actions()) {
    const MenuItemInfo info = GetMenuItemInfo(*item);
    text += std::to_string(info.wID) + " ";
    text += item->isSeparator() ? "-" : info.text;
    if (!item->isEnabled()) text += " (grayed)";
    if (item->menu() != nullptr) text += " >";
    text += "\n";
  }
  return text;
}

// The sub-menu of the item of that key, none when it opens none.
inline QMenu* SubMenu(const QMenu* menu, std::int32_t key) {
  if (menu == nullptr) return nullptr;
  for (const QAction* item : menu->actions()) {
    if (GetMenuItemInfo(*item).wID == key) return item->menu();
  }
  return nullptr;
}

// The keys of a menu's items in order, joined by blanks.
inline std::string Keys(const QMenu* menu) {
  std::string text;
  if (menu == nullptr) return "(no menu)";
  for (const QAction* item : menu->actions()) {
    if (!text.empty()) text += " ";
    text += std::to_string(GetMenuItemInfo(*item).wID);
  }
  return text;
}

}  // namespace veskolm::gui::editorkit::testing
