// The node types and their pictures.
#include "gui/editor/NodeTypes.h"

#include <QString>

namespace veskolm::gui::editor {
namespace {

// Each type's text, which also names its picture (icons/<text>-<size>.png).
constexpr const char* kProcTypes[kNodeTypeCount] = {"BASIC",   "QR",     "OCR",   "COPY", "MOVE",
                                                    "COMMAND", "Script", "Macro", "ANNO", "CreateDw"};
// Parallel to kProcTypes by index but with its own letter case; resource paths are case-sensitive,
// so the stored texts cannot replace these.
constexpr const char* kPictures[kNodeTypeCount] = {"Basic",   "QR",     "OCR",   "Copy", "Move",
                                                   "Command", "Script", "Macro", "Anno", "CreateDw"};

}  // namespace

const char* ProcTypeText(int vImage) {
  // Codes start at 1 and the array at 0: code 3 reads index 2, "OCR".
  if (vImage < 1 || vImage > kNodeTypeCount) return nullptr;
  return kProcTypes[vImage - 1];
}

std::vector<QIcon> ImageList1() {
  std::vector<QIcon> icons;
  for (const char* picture : kPictures) {
    QIcon icon;
    for (int size : {16, 32}) {
      // Both sizes go into one icon, from which Qt picks the fitting one when it paints.
      icon.addFile(QStringLiteral(":/editor-icons/%1-%2.png").arg(picture).arg(size), QSize(size, size));
    }
    icons.push_back(icon);
  }
  return icons;
}

}  // namespace veskolm::gui::editor
