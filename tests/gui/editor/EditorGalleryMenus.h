// The gallery's views of the insertion menu (one box of each family set, one family open), of the
// tree (its menu over a setting and over a step, a label edit, the box of a page that fails its
// check) and of the test mail's two boxes.
#pragma once

#include <string>

#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor::testing {

// Whether the view is one of these.
bool IsMenuOrMailView(const std::string& vView);
// Selects the view's node or tab in the shown window and queues the right-click or the click on
// テスト送信 (mail-sent sends to an SMTP test server on 127.0.0.1 started here).
void StartMenuOrMailView(const std::string& vView, frmArrangeSet& vWindow);

}  // namespace veskolm::gui::editor::testing
