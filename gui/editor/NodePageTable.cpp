// The page table.
#include "gui/editor/NodePageTable.h"

#include "gui/editor/AnnoPage.h"
#include "gui/editor/BasicPage.h"
#include "gui/editor/CommandPage.h"
#include "gui/editor/CopyMovePage.h"
#include "gui/editor/CreateDwPage.h"
#include "gui/editor/MacroPage.h"
#include "gui/editor/OcrPage.h"
#include "gui/editor/QrPage.h"
#include "gui/editor/ScriptPage.h"

namespace veskolm::gui::editor {

// Pairs each node type code with the static make function of its page; copy and move nodes share
// CopyMovePage through two make functions. The rows stand in code order, so the row of a code is
// at index code - 1.
const std::array<NodePageRow, kNodeTypeCount>& NodePageTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<NodePageRow, kNodeTypeCount> table = {{
      {PROC_TYPE_BASIC, &BasicPage::Make},
      {PROC_TYPE_QR, &QrPage::Make},
      {PROC_TYPE_OCR, &OcrPage::Make},
      {PROC_TYPE_COPY, &CopyMovePage::MakeCopy},
      {PROC_TYPE_MOVE, &CopyMovePage::MakeMove},
      {PROC_TYPE_COMMAND, &CommandPage::Make},
      {PROC_TYPE_SCRIPT, &ScriptPage::Make},
      {PROC_TYPE_MACRO, &MacroPage::Make},
      {PROC_TYPE_ANNO, &AnnoPage::Make},
      {PROC_TYPE_CREATEDW, &CreateDwPage::Make},
  }};
  return table;
}

}  // namespace veskolm::gui::editor
