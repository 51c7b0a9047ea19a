// The rules by which a page's controls follow another control's value: a condition box usable
// only while its check box is ticked, the split boxes of the copy and move pages, the QR clip
// region and page number, the OCR, conversion, schedule, log and mail options, and the setting
// page's tabs of its three switches. Registered as the window's click handling and run whenever
// the controlling value changes, by the user or by code, and by the page loaders. With them: the
// monitored-folder list's 追加, 削除 and pick, the browse buttons (参照), and the warning of a
// ticked extension choice.
#pragma once

namespace veskolm::gui::editor {

class frmArrangeSet;

void RegisterControlRules(frmArrangeSet& vWindow);

}  // namespace veskolm::gui::editor
