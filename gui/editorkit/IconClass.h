// IconClass: gives a window the program's icon, a resource of the program in several sizes
// (":/icons/<name>-<size>.png"; "Arrangement" is the program icon). Every window of the
// programs calls it when it loads.
#pragma once

#include <QIcon>
#include <QWidget>
#include <string>

namespace veskolm::gui::editorkit {

class IconClass {
 public:
  // Sets the icon resource named sIconResName (letter case ignored, as resource names are) on
  // the window and, with bSetAsAppIcon, first on its top-level owner (the window whose owners
  // end there), whose icon the desktop shows for the program. A name no resource has sets no
  // icon, and says nothing.
  void SetIcon(QWidget* hWnd, const std::string& sIconResName, bool bSetAsAppIcon);
};

// Every size of the icon resource of that name; an empty icon when there is none.
QIcon ProgramIconResource(const std::string& vName);

}  // namespace veskolm::gui::editorkit
