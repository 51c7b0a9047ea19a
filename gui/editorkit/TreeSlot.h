// A tree property of the form-state and tree-view stores: read before a tree was set, it makes
// an empty tree of its own, which it empties when it ends; a tree set by the caller is only let
// go and keeps its contents (also when it took the place of one the slot had made).
#pragma once

#include "common/tree/StructuredDataClass.h"

namespace veskolm::gui::editorkit {

class TreeSlot {
 public:
  TreeSlot() = default;
  ~TreeSlot() {
    if (owned_ && tree_) tree_->Clear();
  }
  TreeSlot(const TreeSlot&) = delete;
  TreeSlot& operator=(const TreeSlot&) = delete;

  // The tree, made here when none was set.
  common::StructuredDataPtr Get() {
    if (!tree_) {
      tree_ = common::StructuredDataClass::Create();
      owned_ = true;
    }
    return tree_;
  }
  void Set(const common::StructuredDataPtr& value) {
    tree_ = value;
    owned_ = false;
  }
  // The tree as set, none included.
  const common::StructuredDataPtr& Current() const { return tree_; }

 private:
  common::StructuredDataPtr tree_;
  bool owned_ = false;
};

}  // namespace veskolm::gui::editorkit
