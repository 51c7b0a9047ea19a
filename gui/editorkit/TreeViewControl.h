// A tree-view control as the tree-view store (TreeViewSaveLoadClass) and the editor's menus
// reach it: a node collection with a count, access by position and by key, adding a node at the
// top level or as the last child of a node given by key, removing all nodes; per node its key,
// caption, images, tag, expanded state and parent; and the selected node, which the editor's
// insertion menu reads. Node keys are unique within a tree view.
// QtTreeView.h implements it over a QTreeWidget.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace veskolm::gui::editorkit {

// The control's own errors, with the texts the store shows when a rebuild fails.
inline constexpr long kErrTreeViewElementNotFound = 35601;
inline constexpr long kErrTreeViewKeyNotUnique = 35602;
inline constexpr char kTreeViewElementNotFoundText[] = "要素が見つかりません。";
inline constexpr char kTreeViewKeyNotUniqueText[] = "キーがコレクション内で一意ではありません。";

class TreeViewNode {
 public:
  virtual ~TreeViewNode() = default;
  virtual std::string Key() const = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& vText) = 0;
  // Image numbers; none when the node shows no such image.
  virtual std::optional<std::int16_t> Image() const = 0;
  virtual void SetImage(std::int16_t vImage) = 0;
  virtual std::optional<std::int16_t> SelectedImage() const = 0;
  virtual void SetSelectedImage(std::int16_t vImage) = 0;
  virtual std::optional<std::int16_t> ExpandedImage() const = 0;
  virtual void SetExpandedImage(std::int16_t vImage) = 0;
  virtual std::string Tag() const = 0;
  virtual void SetTag(const std::string& vTag) = 0;
  virtual bool Expanded() const = 0;
  virtual void SetExpanded(bool vExpanded) = 0;
  // The parent node; none for a top-level node.
  virtual std::unique_ptr<TreeViewNode> Parent() const = 0;
};

class TreeViewControl {
 public:
  virtual ~TreeViewControl() = default;
  virtual long NodeCount() const = 0;
  // The node at a 1-based position of the collection; none outside 1 to NodeCount.
  virtual std::unique_ptr<TreeViewNode> Node(long vIndex) const = 0;
  // The node of a key; none when no node has it.
  virtual std::unique_ptr<TreeViewNode> NodeOfKey(const std::string& vKey) const = 0;
  // Adds a node with its key and caption: at the top level without vParentKey, else as the last
  // child of that node. Raises kErrTreeViewKeyNotUnique for a key a node already has and
  // kErrTreeViewElementNotFound for a parent key no node has.
  virtual std::unique_ptr<TreeViewNode> AddNode(const std::optional<std::string>& vParentKey,
                                                const std::string& vKey,
                                                const std::string& vText) = 0;
  virtual void ClearNodes() = 0;
  // The selected node; none when no node is selected.
  virtual std::unique_ptr<TreeViewNode> SelectedItem() const = 0;
};

}  // namespace veskolm::gui::editorkit
