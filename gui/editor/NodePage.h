// One page of the settings editor: the input controls of one node type, in a frame of the
// window's page area (fraSet_<code - 1>), with what the window's store and show need of the
// type: the names its entry stores in their order, its defaults, the steps that complete its
// show, its validation, and what a store writes beyond the controls. The window stores and
// shows every page alike (frmArrangeSet: SavePage, ShowPage, LoadPageValue); a page type is a
// row of the page table (NodePageTable.h).
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::gui::editor {

class frmArrangeSet;

class NodePage {
 public:
  // vFrame is the page's frame, a child of the window's page area; the window owns it.
  NodePage(frmArrangeSet& vWindow, QWidget& vFrame) : window_(vWindow), frame_(vFrame) {}
  virtual ~NodePage() = default;
  NodePage(const NodePage&) = delete;
  NodePage& operator=(const NodePage&) = delete;

  QWidget& Frame() const { return frame_; }

  // The controls the node's entry holds, by their stored names, in the order of a new entry.
  virtual const std::vector<std::string>& StoredNames() const = 0;

  // Sets every control of the page to its default (the type's Set...Default).
  virtual void SetDefault() = 0;

  // Runs after the node's stored values were loaded into the page: the type's completion steps.
  virtual void Complete(const std::string& /*vKey*/) {}

  // The page's validation; false after it has shown its message and put the focus on the box.
  virtual bool Check() { return true; }

  // Before anything is stored: prepares what AfterStore writes; false after a message when
  // that cannot be done (then nothing is stored).
  virtual bool BeforeStore() { return true; }
  // After the controls and ProcType were stored into the node's entry.
  virtual void AfterStore(const common::StructuredDataPtr& /*vEntry*/) {}

 protected:
  frmArrangeSet& Window() const { return window_; }

 private:
  frmArrangeSet& window_;
  QWidget& frame_;
};

}  // namespace veskolm::gui::editor
