// The rules by which a page's controls follow another control's value: a condition box usable
// only while its check box is ticked, the split boxes of the copy and move pages, the QR clip
// region and page number. Registered as the window's click handling and run whenever the
// controlling value changes, by the user or by code.
#pragma once

namespace veskolm::gui::editor {

class frmArrangeSet;

void RegisterControlRules(frmArrangeSet& vWindow);

}  // namespace veskolm::gui::editor
