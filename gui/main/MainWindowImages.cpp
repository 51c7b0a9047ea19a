// The main window's pictures from the program's resources.
#include "gui/main/MainWindowImages.h"

#include <QString>

namespace veskolm::gui::main {
namespace {

// Builds icons from PNG resources, one per size listed here. An image number is mapped to a
// drawing name, the name to an icon, and the greyed numbers get that icon's disabled look.
constexpr int kSizes[] = {16, 24, 32, 48};

QIcon Drawing(const char* vName) {
  QIcon icon;
  for (const int size : kSizes) {
    // The name fills %1 and the size %2: Option at 24 gives :/icons/Option-24.png.
    icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(vName)).arg(size),
                 QSize(size, size));
  }
  return icon;
}

// The picture as a disabled button shows it, as the picture of its own.
QIcon Greyed(const QIcon& vIcon) {
  QIcon grey;
  for (const int size : kSizes) {
    // Rendered as Disabled but stored as Normal, so the picture looks grey even on an enabled
    // button.
    grey.addPixmap(vIcon.pixmap(QSize(size, size), QIcon::Disabled), QIcon::Normal);
  }
  return grey;
}

const char* DrawingOf(int vImageNo) {
  namespace ti = toolbarimage;
  // A greyed number shares its plain number's drawing; ToolbarImage does the greying.
  switch (vImageNo) {
    case ti::kAllClear: case ti::kAllClearGrey: return "AllClear";
    case ti::kFileListClear: case ti::kFileListClearGrey: return "FileListClear";
    case ti::kMessageClear: case ti::kMessageClearGrey: return "MessageClear";
    case ti::kMonitorOn: return "MonitorOn";
    case ti::kMonitorOff: return "MonitorOff";
    case ti::kOption: case ti::kOptionGrey: return "Option";
    case ti::kArrangeSet: case ti::kArrangeSetGrey: return "ArrangeSet";
    case ti::kExecProc: case ti::kExecProcGrey: return "ExecProc";
    case ti::kExecCancel: return "ExecCancel";
    default: return nullptr;
  }
}

}  // namespace

QIcon ToolbarImage(int vImageNo) {
  const char* drawing = DrawingOf(vImageNo);
  if (drawing == nullptr) return {};
  const QIcon icon = Drawing(drawing);
  // Relies on the greyed numbers following all plain ones: 12 stays as drawn, 13 is greyed.
  return vImageNo >= toolbarimage::kAllClearGrey ? Greyed(icon) : icon;
}

QIcon MonitorPicture(bool vMonitoring) {
  return Drawing(vMonitoring ? "MonitorOn" : "MonitorOff");
}

}  // namespace veskolm::gui::main
