// The node types of the settings editor's tree (enumProcType): a node's Image is its type's code,
// the index of its picture in the image list and, less one, of its page. Each type has the text
// its stored entry carries as ProcType.
#pragma once

#include <QIcon>
#include <cstdint>
#include <vector>

namespace veskolm::gui::editor {

enum enumProcType : std::int16_t {
  PROC_TYPE_BASIC = 1,  // a setting
  PROC_TYPE_QR = 2,
  PROC_TYPE_OCR = 3,
  PROC_TYPE_COPY = 4,
  PROC_TYPE_MOVE = 5,
  PROC_TYPE_COMMAND = 6,
  PROC_TYPE_SCRIPT = 7,
  PROC_TYPE_MACRO = 8,
  PROC_TYPE_ANNO = 9,
  PROC_TYPE_CREATEDW = 10,
};

inline constexpr int kNodeTypeCount = 10;

// "BASIC", "QR", "OCR", "COPY", "MOVE", "COMMAND", "Script", "Macro", "ANNO", "CreateDw" (letter
// case as stored); null for a code outside 1 to 10.
const char* ProcTypeText(int vImage);

// ImageList1: the ten node pictures, in code order.
std::vector<QIcon> ImageList1();

}  // namespace veskolm::gui::editor
