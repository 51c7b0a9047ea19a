// The page table of the settings editor: one row per node type with the page that shows and
// stores its nodes. The window makes every page of the table when it loads; a node whose type
// has no page shows none and stores nothing (its entry stays as read).
//
// Adding a page: write its form (<page>.ui, a QFrame named fraSet_<code - 1> with the dynamic
// property controlIndex, every input control named as it is stored) and a NodePage subclass
// that sets it up in the frame it is given, then fill in the make function of its row here.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "gui/editor/NodePage.h"
#include "gui/editor/NodeTypes.h"

namespace veskolm::gui::editor {

struct NodePageRow {
  enumProcType image;
  // Makes the page in the window's page area; null while the type has no page.
  std::unique_ptr<NodePage> (*make)(frmArrangeSet& vWindow, QWidget& vPageArea);
};

const std::array<NodePageRow, kNodeTypeCount>& NodePageTable();

}  // namespace veskolm::gui::editor
