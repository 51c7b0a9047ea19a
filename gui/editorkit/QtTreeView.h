// The tree-view control over a QTreeWidget: the node collection is the widget's items in
// display order (a node, its children, then its next sibling); what Qt's items have no place
// for (the key, the image numbers, the tag) lives in the item's data of column 0.
#pragma once

#include <QPointer>
#include <QTreeWidget>

#include "gui/editorkit/TreeViewControl.h"

namespace veskolm::gui::editorkit {

class QtTreeView : public TreeViewControl {
 public:
  explicit QtTreeView(QTreeWidget* vTree) : tree_(vTree) {}

  long NodeCount() const override;
  std::unique_ptr<TreeViewNode> Node(long vIndex) const override;
  std::unique_ptr<TreeViewNode> NodeOfKey(const std::string& vKey) const override;
  std::unique_ptr<TreeViewNode> AddNode(const std::optional<std::string>& vParentKey,
                                        const std::string& vKey, const std::string& vText) override;
  void ClearNodes() override;
  std::unique_ptr<TreeViewNode> SelectedItem() const override;

 private:
  QTreeWidgetItem* ItemOfKey(const std::string& vKey) const;

  QPointer<QTreeWidget> tree_;
};

}  // namespace veskolm::gui::editorkit
