// The settings editor's tree operations: a new setting. The others (add, rename, copy, move and
// delete of nodes) are not built yet: their buttons and menu entries do nothing.
#include <exception>
#include <string>

#include "common/base/RaisedError.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_frmArrangeSet.h"

namespace veskolm::gui::editor {

void frmArrangeSet::ProcAddNew() {
  try {
    if (!SavePage(true)) return;
    // Setting keys are compared as whole node keys, which the full-path mode keys threads by.
    converter_.Save(true);
    int n = 1;
    while (procSet_->Exists("\\設定" + std::to_string(n) + "\\")) ++n;
    const std::string key = "設定" + std::to_string(n);
    const std::string nodeKey = "\\" + key + "\\";
    procSet_->CreateThread(key);
    procPropertySet_->CreateThread(nodeKey)->AddData(std::to_string(PROC_TYPE_BASIC), "Image");
    converter_.Load();
    QTreeWidgetItem* node = treeView_->ItemOfKey(nodeKey);
    selecting_ = true;
    ui_->trvSetView->setCurrentItem(node);
    selecting_ = false;
    SetCurrentNode(node);
    ShowFrame("fraSet", PROC_TYPE_BASIC - 1);
    if (NodePage* page = PageOf(PROC_TYPE_BASIC)) page->SetDefault();
    RefreshBasicPageControls();
    ShowFrame("fraBase", 0);
    ui_->trvSetView->setFocus();
    EnableProcAddControls();
    converter_.Save(false);
  } catch (const common::RaisedError&) {
    // What was done until then stays; the operation says nothing.
    selecting_ = false;
  } catch (const std::exception&) {
    selecting_ = false;
  }
}

void frmArrangeSet::ProcReName() {}

void frmArrangeSet::SetCopy() {}

void frmArrangeSet::ProcCopy() {}

void frmArrangeSet::ProcDelete() {}

void frmArrangeSet::NodeMove(const std::string& /*vDirection*/) {}

}  // namespace veskolm::gui::editor
