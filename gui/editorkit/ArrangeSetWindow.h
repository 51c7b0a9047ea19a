// The settings editor window (frmArrangeSet) as the editor's right-click menus reach it: the
// tree operations its tree menu calls and its tree of settings and steps, which the insertion
// menu reads. The settings editor implements it and puts itself in its thread's GUI block
// (GuiThreadState::frmArrangeSet) while it is open.
#pragma once

#include <string>

namespace veskolm::gui::editorkit {

class TreeViewControl;

class ArrangeSetWindow {
 public:
  virtual ~ArrangeSetWindow() = default;

  // Validates and saves the current page, then adds a new setting.
  virtual void ProcAddNew() = 0;
  // Starts editing the caption of the selected node.
  virtual void ProcReName() = 0;
  // Copies the selected setting, or the selected step.
  virtual void SetCopy() = 0;
  virtual void ProcCopy() = 0;
  // Deletes the selected node.
  virtual void ProcDelete() = 0;
  // Moves the selected node one place among its siblings: vDirection "Up" or "Down" (compared
  // upper-cased).
  virtual void NodeMove(const std::string& vDirection) = 0;

  // The tree of settings (top level, keyed "\" + setting key + "\") and their steps; none while
  // the window has no tree.
  virtual TreeViewControl* trvSetView() = 0;
};

}  // namespace veskolm::gui::editorkit
