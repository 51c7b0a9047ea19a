// TreeViewSaveLoadClass: copies the nodes of a tree view into two settings trees and rebuilds the
// tree view from them. TreeData holds the shape, one thread per node nested like the nodes;
// PropertyData one thread of display properties per node, keyed by the node's key ("Image",
// "SelectedImage", "Tag", "ExpandedImage", "Expanded", "Text"). The settings editor keeps the
// settings file's ProcSet and ProcPropertySet this way: a setting's node key is "\" + setting
// key + "\", a step's "\" + setting key + "\" + step key + "\".
//
// Members in their declared order; Visit is the walk that StructuredDataClass::Accept calls.
#pragma once

#include <memory>
#include <string>

#include "common/tree/StructuredDataClass.h"
#include "gui/editorkit/TreeSlot.h"
#include "gui/editorkit/TreeViewControl.h"

namespace veskolm::gui::editorkit {

class TreeViewSaveLoadClass : public common::StructuredDataVisitor {
 public:
  TreeViewSaveLoadClass();
  // Empties the expanded-state tree, and TreeData and PropertyData when the object made them.
  ~TreeViewSaveLoadClass() override;
  TreeViewSaveLoadClass(const TreeViewSaveLoadClass&) = delete;
  TreeViewSaveLoadClass& operator=(const TreeViewSaveLoadClass&) = delete;

  // The two trees; read before one was set, a new empty tree that the object owns.
  common::StructuredDataPtr TreeData() { return treeData_.Get(); }
  void SetTreeData(const common::StructuredDataPtr& value) { treeData_.Set(value); }
  common::StructuredDataPtr PropertyData() { return propertyData_.Get(); }
  void SetPropertyData(const common::StructuredDataPtr& value) { propertyData_.Set(value); }
  void SetTreeView(std::shared_ptr<TreeViewControl> value) { treeView_ = std::move(value); }

  // Removes every node and rebuilds the tree view from TreeData and PropertyData. Raises nothing:
  // a failure ends the rebuild with a message box ("ツリービューの表示でエラーが発生しました。 : "
  // and the error's text), the nodes added until then staying. Whether the rebuild was whole.
  bool Load();
  // Replaces both trees with the tree view's nodes; with vNamePathMode the threads of TreeData
  // and PropertyData are keyed by the nodes' full keys. Raises its failures; what was written
  // until then stays.
  void Save(bool vNamePathMode);
  // "\" + the segments from the top-level node down to this node, each followed by "\".
  std::string GetFullPathKey(const TreeViewNode& vNode) const;
  // Adds the nodes of one thread of TreeData, and of the threads below it.
  void Visit(const common::StructuredDataPtr& vObj) override;
  // Adds the sections "TreeView" and "TreeViewProperty" of a settings file to the two trees as
  // set (an unset tree is left out); raises the file's errors.
  void FileLoad(const std::string& vFileName);
  // Writes the two trees as set as those sections.
  void FileSave(const std::string& vFileName);
  // Records every node's expanded state, or applies the recorded ones (passing over a key that
  // names no node and a state that is no Boolean), on the given tree view or else TreeView;
  // with neither, a message box says so.
  void SaveTreeViewExpanded(const std::shared_ptr<TreeViewControl>& vTreeView = nullptr);
  void LoadTreeViewExpanded(const std::shared_ptr<TreeViewControl>& vTreeView = nullptr);

 private:
  void AddThreadNodes(const common::StructuredDataPtr& vThread);
  TreeViewControl* ChosenTreeView(const std::shared_ptr<TreeViewControl>& vTreeView) const;

  TreeSlot treeData_;
  TreeSlot propertyData_;
  std::shared_ptr<TreeViewControl> treeView_;
  common::StructuredDataPtr expanded_;
};

}  // namespace veskolm::gui::editorkit
