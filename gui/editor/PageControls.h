// What the pages' defaults and completion steps share: the choice lists they fill anew, and the
// click handling of their controls (the rules by which other controls follow a control's value),
// run through the window.
#pragma once

#include <QComboBox>
#include <initializer_list>

namespace veskolm::gui::editor {

class frmArrangeSet;

// Empties the list, gives it the items in order and selects the item vIndex.
void RebuildList(QComboBox& vList, std::initializer_list<const char*> vItems, int vIndex);

// Runs the click handling of each control, in order.
void RunClickHandlings(frmArrangeSet& vWindow, std::initializer_list<const char*> vControls);

}  // namespace veskolm::gui::editor
