// The gallery's views of the import dialog (import-anno, import-rect: the dialog over the page
// that opens it, a document typed) and of the pages after an import (macro-imported,
// ocr-imported), over a document made here through the document layer.
#pragma once

#include <string>

#include "gui/editor/frmArrangeSet.h"

namespace veskolm::gui::editor::testing {

bool IsImportView(const std::string& vView);
// Shows the view's page in the shown window, then the dialog or the page after the import. The
// document goes into vFolder.
void StartImportView(const std::string& vView, frmArrangeSet& vWindow, const std::string& vFolder);

}  // namespace veskolm::gui::editor::testing
