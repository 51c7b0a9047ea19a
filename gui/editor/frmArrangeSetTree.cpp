// The settings editor's tree operations: new setting, add step, rename, copy of a setting or a
// step, move up and down, delete, the tree's keys and its context menu. Each works on the
// window's working trees and its tree view and ends with ProcSet rebuilt from the nodes; an
// unexpected error ends it silently with what was done until then.
#include <QApplication>
#include <QAbstractItemDelegate>
#include <QSignalBlocker>
#include <QStringList>
#include <utility>
#include <exception>
#include <string>

#include "common/CommonLibClass.h"
#include "common/base/RaisedError.h"
#include "gui/editor/frmArrangeSet.h"
#include "ui_frmArrangeSet.h"

namespace veskolm::gui::editor {
namespace {

// The step types of the chooser cmbProcName, by entry: the name's base and the type code.
struct ChooserEntry {
  const char* text;
  int image;
};
constexpr ChooserEntry kChooser[] = {
    {"QRコード読み取り", PROC_TYPE_QR},   {"OCR読み取り", 3},       {"アノテーション読み取り", 9},
    {"文書コピー", 4},                   {"文書移動", 5},           {"コマンド実行", 6},
    {"スクリプト実行", 7},               {"マクロ実行", 8},         {"DocuWorks文書変換", 10},
};

// The name base of a copied step, by its type code; empty for another code.
std::string GetProcTypeName(int vImage) {
  for (const ChooserEntry& entry : kChooser) {
    if (entry.image == vImage) return entry.text;
  }
  return {};
}

// Copies every entry of vFrom, deeply, into vTo.
void CopyEntries(const common::StructuredDataPtr& vFrom, const common::StructuredDataPtr& vTo) {
  for (const std::string& key : vFrom->RefDataKey()) {
    const std::string type = vFrom->DataType(key);
    if (type == "THREAD") {
      CopyEntries(vFrom->Thread(key), vTo->CreateThread(key));
    } else if (type == "REF") {
      vTo->AddReference(vFrom->DataReference(key), key);
    } else {
      vTo->AddData(vFrom->DataValue(key), key);
    }
  }
}

// Runs an operation; any error inside it ends it without a word.
template <class Operation>
void Silently(bool& vSelecting, Operation vOperation) {
  try {
    vOperation();
  } catch (const common::RaisedError&) {
    vSelecting = false;
  } catch (const std::exception&) {
    vSelecting = false;
  }
}

}  // namespace

template <class Taken>
std::string frmArrangeSet::FreeName(const std::string& vBase, Taken vTaken) {
  int n = 1;
  while (vTaken(vBase + std::to_string(n))) ++n;
  return vBase + std::to_string(n);
}

void frmArrangeSet::ProcAddNew() {
  Silently(selecting_, [this] {
    EndLabelEdit();
    if (!SavePage(true)) return;
    // Setting keys are compared as whole node keys, which the full-path mode keys threads by.
    converter_.Save(true);
    const std::string key = FreeName("設定", [this](const std::string& vKey) {
      return procSet_->Exists("\\" + vKey + "\\");
    });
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
  });
}

QTreeWidgetItem* frmArrangeSet::AddStepNode(QTreeWidgetItem* vSetting, const std::string& vName, int vImage) {
  const auto settingNode = treeView_->NodeOfItem(vSetting);
  const auto node = treeView_->AddNode(editorkit::QtTreeView::KeyOf(*vSetting),
                                       converter_.GetFullPathKey(*settingNode) + vName + "\\", vName);
  node->SetImage(static_cast<std::int16_t>(vImage));
  QTreeWidgetItem* item = treeView_->ItemOfKey(node->Key());
  selecting_ = true;
  ui_->trvSetView->setCurrentItem(item);
  selecting_ = false;
  converter_.Save(false);
  return item;
}

void frmArrangeSet::cmdAddProc_Click() {
  Silently(selecting_, [this] {
    EndLabelEdit();
    QTreeWidgetItem* selected = ui_->trvSetView->currentItem();
    const int entry = ui_->cmbProcName->currentIndex();
    if (selected == nullptr || entry < 0 || entry >= static_cast<int>(std::size(kChooser))) return;
    if (!SavePage(true)) return;
    QTreeWidgetItem* setting = selected->parent() != nullptr ? selected->parent() : selected;
    const std::string settingKey = editorkit::QtTreeView::KeyOf(*setting);
    converter_.Save(true);
    const auto settingThread = procSet_->Thread(settingKey);
    const std::string name = FreeName(kChooser[entry].text, [&](const std::string& vName) {
      return settingThread->Exists(settingKey + vName + "\\");
    });
    QTreeWidgetItem* item = AddStepNode(setting, name, kChooser[entry].image);
    SetCurrentNode(item);
    if (NodePage* page = PageOf(kChooser[entry].image)) page->SetDefault();
    ShowFrame("fraSet", kChooser[entry].image - 1);
    StartLabelEdit(item);
  });
}

void frmArrangeSet::ProcReName() {
  Silently(selecting_, [this] {
    EndLabelEdit();
    if (QTreeWidgetItem* node = ui_->trvSetView->currentItem()) StartLabelEdit(node);
  });
}

void frmArrangeSet::StartLabelEdit(QTreeWidgetItem* vNode) {
  // The flag first: its change is reported like an edit's.
  vNode->setFlags(vNode->flags() | Qt::ItemIsEditable);
  editedKey_ = editorkit::QtTreeView::KeyOf(*vNode);
  editedText_ = vNode->text(0);
  ui_->trvSetView->setFocus();
  ui_->trvSetView->editItem(vNode, 0);
}

void frmArrangeSet::EndLabelEdit() {
  if (editedKey_.empty()) return;
  QTreeWidgetItem* node = treeView_->ItemOfKey(editedKey_);
  if (QWidget* editor = node != nullptr ? ui_->trvSetView->itemWidget(node, 0) : nullptr) {
    // As a click elsewhere ends it: the text typed goes through the name checks.
    QAbstractItemDelegate* delegate = ui_->trvSetView->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
  }
  if (editedKey_.empty()) return;
  if (node != nullptr) node->setFlags(node->flags() & ~Qt::ItemIsEditable);
  editedKey_.clear();
}

void frmArrangeSet::AfterLabelEdit(QTreeWidgetItem* vNode) {
  if (editedKey_.empty() || editorkit::QtTreeView::KeyOf(*vNode) != editedKey_) return;
  const std::string oldKey = std::exchange(editedKey_, std::string());
  const QString oldText = editedText_;
  vNode->setFlags(vNode->flags() & ~Qt::ItemIsEditable);
  const std::string text = vNode->text(0).toStdString();
  const auto refuse = [&](const char* vMessage) {
    if (vMessage != nullptr) common::CommonLibClass().ErrMsgBox(vMessage);
    const QSignalBlocker block(ui_->trvSetView);
    vNode->setText(0, oldText);
  };
  Silently(selecting_, [&] {
    if (text.empty()) return refuse("名前を入力してください。");
    if (text.find('\\') != std::string::npos) return refuse("名前に\\は使用できません。");
    if (vNode->parent() == nullptr) {
      // A setting keeps its key: its name is its label, which ProcPropertySet takes from it.
      converter_.Save(false);
      return;
    }
    converter_.Save(true);
    const std::string settingKey = editorkit::QtTreeView::KeyOf(*vNode->parent());
    const std::string newKey = settingKey + text + "\\";
    if (procSet_->Thread(settingKey)->Exists(newKey)) {
      refuse("重複する名前には、変更できません。");
      // Mended: the refusal left ProcSet keyed by full paths, where the split-step list of a
      // copy or move page shown next found no step and dropped the step it had chosen.
      converter_.Save(false);
      return;
    }
    const bool current = currentKey_ == oldKey;
    editorkit::QtTreeView::SetKeyOf(*vNode, newKey);
    if (current) currentKey_ = newKey;
    converter_.Save(false);
  });
}

void frmArrangeSet::SetCopy() {
  Silently(selecting_, [this] {
    EndLabelEdit();
    QTreeWidgetItem* current = CurrentNode();
    if (current == nullptr || current->parent() != nullptr) return;
    const std::string source = currentKey_.substr(1, currentKey_.size() - 2);
    if (!SavePage(true)) return;
    converter_.Save(false);
    const std::string copy = FreeName("設定", [this](const std::string& vKey) { return procSet_->Exists(vKey); });
    procSet_->CreateThread(copy);
    const std::string from = "\\" + source + "\\";
    const std::string to = "\\" + copy + "\\";
    // The thread vTo becomes a deep copy of vFrom, made of fresh nodes under their own keys: a
    // clone would keep the source's own key, which the trees' paths are read from.
    const auto copyThread = [](const common::StructuredDataPtr& vTree, const std::string& vFrom,
                               const std::string& vTo) {
      const auto from = vTree->FindThread(vFrom);
      if (!from) return;
      if (vTree->Exists(vTo)) {
        vTree->Thread(vTo)->Clear();
        vTree->DeleteData(vTo);
      }
      CopyEntries(from, vTree->CreateThread(vTo));
    };
    copyThread(procSet_, source, copy);
    copyThread(procPropertySet_, from, to);
    procPropertySet_->Thread(to)->AddData(copy, "Text");
    copyThread(detailSet_, from, to);
    for (const std::string& step : procSet_->Thread(copy)->RefDataKey()) {
      copyThread(procPropertySet_, from + step + "\\", to + step + "\\");
      copyThread(detailSet_, from + step + "\\", to + step + "\\");
    }
    converter_.Load();
    QTreeWidgetItem* node = treeView_->ItemOfKey(to);
    selecting_ = true;
    ui_->trvSetView->setCurrentItem(node);
    selecting_ = false;
    SetCurrentNode(node);
    ShowFrame("fraSet", PROC_TYPE_BASIC - 1);
    ShowFrame("fraBase", 0);
    ui_->trvSetView->setFocus();
    EnableProcAddControls();
    converter_.Save(false);
  });
}

void frmArrangeSet::ProcCopy() {
  Silently(selecting_, [this] {
    EndLabelEdit();
    QTreeWidgetItem* current = CurrentNode();
    if (current == nullptr || current->parent() == nullptr) return;
    QTreeWidgetItem* setting = current->parent();
    const std::string base = GetProcTypeName(ImageOf(current));
    const int image = ImageOf(current);
    if (!SavePage(true)) return;
    converter_.Save(false);
    const std::string settingKey = editorkit::QtTreeView::KeyOf(*setting);
    const auto settingThread = procSet_->Thread(settingKey.substr(1, settingKey.size() - 2));
    const std::string name = FreeName(base, [&](const std::string& vName) { return settingThread->Exists(vName); });
    QTreeWidgetItem* item = AddStepNode(setting, name, image);
    // The page still shows the source's values: the next store keeps them under the copy's key.
    SetCurrentNode(item);
    StartLabelEdit(item);
  });
}

void frmArrangeSet::NodeMove(const std::string& vDirection) {
  Silently(selecting_, [&] {
    EndLabelEdit();
    QTreeWidgetItem* node = ui_->trvSetView->currentItem();
    if (node == nullptr) return;
    QTreeWidget& tree = *ui_->trvSetView;
    QTreeWidgetItem* parent = node->parent();
    // A setting among the settings, a step within its own setting.
    const int position = parent != nullptr ? parent->indexOfChild(node) : tree.indexOfTopLevelItem(node);
    const int count = parent != nullptr ? parent->childCount() : tree.topLevelItemCount();
    const QString direction = QString::fromStdString(vDirection).toUpper();
    int other = -1;
    if (direction == "UP") other = position - 1;
    if (direction == "DOWN") other = position + 1;
    if (other < 0 || other >= count) return;
    // The node changes places with its neighbour where it stands, and ProcSet follows the nodes:
    // the order a rebuild of the whole view from the swapped trees gives, without remaking
    // thousands of nodes at every move.
    const bool expanded = node->isExpanded();
    selecting_ = true;
    if (parent != nullptr) {
      parent->insertChild(other, parent->takeChild(position));
    } else {
      tree.insertTopLevelItem(other, tree.takeTopLevelItem(position));
    }
    node->setExpanded(expanded);
    tree.setCurrentItem(node);
    selecting_ = false;
    converter_.Save(false);
    tree.setFocus();
  });
}

void frmArrangeSet::ForgetSplitStep(const std::string& vSettingKey, const std::string& vStepKey) {
  const auto setting = procSet_->Thread(vSettingKey);
  for (const std::string& step : setting->RefDataKey()) {
    const std::string stepKey = "\\" + vSettingKey + "\\" + step + "\\";
    // Mended: a step without a stored page (a hand-edited or older file) ended the clean-up half
    // way, leaving the deleted step in the tree; such a step holds no list to clean.
    if (!detailSet_->Exists(stepKey)) continue;
    const auto entry = detailSet_->Thread(stepKey);
    if (!entry->Exists("ProcType")) continue;
    const std::string type = entry->DataValue("ProcType");
    const char* control = type == "COPY" ? "cboCopySplitProcName" : type == "MOVE" ? "cboMoveSplitProcName" : nullptr;
    if (control == nullptr || !entry->Exists(control)) continue;
    const auto stored = entry->Thread(control);
    if (!stored->Exists("List")) continue;
    const auto list = stored->Thread("List");
    for (const std::string& item : list->RefDataKey()) {
      if (list->DataValue(item) == vStepKey) {
        list->DeleteData(item);
        stored->AddData("0", "ListIndex");
        break;
      }
    }
  }
}

void frmArrangeSet::ProcDelete() {
  Silently(selecting_, [this] {
    EndLabelEdit();
    QTreeWidgetItem* node = ui_->trvSetView->currentItem();
    if (node == nullptr) return;
    SavePage(false);
    converter_.Save(false);
    const std::string key = editorkit::QtTreeView::KeyOf(*node);
    const QStringList parts = QString::fromStdString(key).split('\\', Qt::SkipEmptyParts);
    const auto drop = [this](const std::string& vKey) {
      if (!detailSet_->Exists(vKey)) return;
      detailSet_->Thread(vKey)->Clear();
      detailSet_->DeleteData(vKey);
    };
    if (parts.size() == 1) {
      for (const std::string& step : procSet_->Thread(parts[0].toStdString())->RefDataKey()) {
        drop(key + step + "\\");
      }
    } else {
      ForgetSplitStep(parts[0].toStdString(), parts[1].toStdString());
    }
    drop(key);
    selecting_ = true;
    delete node;
    selecting_ = false;
    QTreeWidgetItem* selected = ui_->trvSetView->currentItem();
    SetCurrentNode(selected);
    if (selected != nullptr) ShowPage();
    converter_.Save(false);
    ShowFrame("fraSet", selected != nullptr ? ImageOf(selected) - 1 : -1);
    ui_->trvSetView->setFocus();
    EnableProcAddControls();
  });
}

void frmArrangeSet::CreateTreeMenu(QTreeWidgetItem* vNode) {
  Silently(selecting_, [&] {
    mAppMenu.reset();
    pendingMenuKey_.clear();
    if (vNode == nullptr) return;
    if (QApplication::mouseButtons() & Qt::LeftButton) {
      pendingMenuKey_ = editorkit::QtTreeView::KeyOf(*vNode);
      return;
    }
    auto menu = std::make_unique<editorkit::AppMenuClass>();
    menu->SetWindowHandle(this);
    const auto flag = [&menu](const char* vFlag) { menu->sdcMenu()->AddData("", vFlag); };
    if (vNode->parent() == nullptr) {
      flag("新規作成");
      flag("処理名の変更");
      flag("設定コピー");
    } else {
      flag("処理コピー");
    }
    QTreeWidgetItem* parent = vNode->parent();
    const int index = parent != nullptr ? parent->indexOfChild(vNode) : ui_->trvSetView->indexOfTopLevelItem(vNode);
    const int count = parent != nullptr ? parent->childCount() : ui_->trvSetView->topLevelItemCount();
    if (index == 0) flag("上に移動を無効");
    if (index == count - 1) flag("下に移動を無効");
    menu->CreatePopupProc();
    mAppMenu = std::move(menu);
  });
}

bool frmArrangeSet::TreeKey(const QKeyEvent& vEvent) {
  if (LabelEditing()) return false;
  if (vEvent.key() == Qt::Key_Delete && vEvent.modifiers() == Qt::NoModifier) {
    ProcDelete();
    return true;
  }
  if (vEvent.key() == Qt::Key_F2 && vEvent.modifiers() == Qt::NoModifier) {
    ProcReName();
    return true;
  }
  return false;
}

}  // namespace veskolm::gui::editor
