// The tree-view control over a QTreeWidget: the node collection is the widget's items in
// display order (a node, its children, then its next sibling); what Qt's items have no place
// for (the key, the image numbers, the tag) lives in the item's data of column 0.
//
// The collection's order and its keys are kept in an index beside the widget, so that a lookup
// by position or by key does not walk every item: a tree of thousands of nodes is rebuilt and
// saved in time proportional to its size. Adding a node keeps the index up to date; any other
// change of the widget's items (by the widget's own calls too) makes it rebuild at the next
// lookup.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "gui/editorkit/TreeViewControl.h"

namespace veskolm::gui::editorkit {

class QtTreeView : public TreeViewControl {
 public:
  explicit QtTreeView(QTreeWidget* vTree);
  ~QtTreeView() override;
  QtTreeView(const QtTreeView&) = delete;
  QtTreeView& operator=(const QtTreeView&) = delete;

  // The image list: a node whose Image is n shows the nth icon (from 1); a number outside the
  // list shows none. Applies to the nodes there are and to every later one.
  void SetImageList(std::vector<QIcon> vIcons);

  long NodeCount() const override;
  std::unique_ptr<TreeViewNode> Node(long vIndex) const override;
  std::unique_ptr<TreeViewNode> NodeOfKey(const std::string& vKey) const override;
  std::unique_ptr<TreeViewNode> AddNode(const std::optional<std::string>& vParentKey,
                                        const std::string& vKey, const std::string& vText) override;
  void ClearNodes() override;
  std::unique_ptr<TreeViewNode> SelectedItem() const override;

  // The item of a key; none when no node has it.
  QTreeWidgetItem* ItemOfKey(const std::string& vKey) const;
  // The node of an item of the widget.
  std::unique_ptr<TreeViewNode> NodeOfItem(QTreeWidgetItem* vItem) const;
  // The key of an item.
  static std::string KeyOf(const QTreeWidgetItem& vItem);
  // Gives an item another key (a renamed step); the key must be unique in its tree.
  static void SetKeyOf(QTreeWidgetItem& vItem, const std::string& vKey);

  struct Index;

 private:
  std::shared_ptr<Index> index_;
};

}  // namespace veskolm::gui::editorkit
