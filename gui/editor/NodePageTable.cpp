// The page table.
#include "gui/editor/NodePageTable.h"

#include "gui/editor/BasicPage.h"

namespace veskolm::gui::editor {

const std::array<NodePageRow, kNodeTypeCount>& NodePageTable() {
  static const std::array<NodePageRow, kNodeTypeCount> table = {{
      {PROC_TYPE_BASIC, &BasicPage::Make},
      {PROC_TYPE_QR, nullptr},
      {PROC_TYPE_OCR, nullptr},
      {PROC_TYPE_COPY, nullptr},
      {PROC_TYPE_MOVE, nullptr},
      {PROC_TYPE_COMMAND, nullptr},
      {PROC_TYPE_SCRIPT, nullptr},
      {PROC_TYPE_MACRO, nullptr},
      {PROC_TYPE_ANNO, nullptr},
      {PROC_TYPE_CREATEDW, nullptr},
  }};
  return table;
}

}  // namespace veskolm::gui::editor
