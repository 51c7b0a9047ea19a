// The UI services of a program that runs on a desktop: "open" and "explore" start the desktop's
// opener (xdg-open) for the path, without a shell, as the Windows shell's verbs did. Without
// a window system of its own the program's boxes answer with their default button; a program
// with windows (the Qt programs) derives from this class and shows its own boxes, keeping the
// opening.
#pragma once

#include <string>

#include "common/base/UiServices.h"

namespace veskolm::common {

class DesktopUiServices : public WindowlessUiServices {
 public:
  // Opens the path with the desktop for either verb (a folder opens in the file manager);
  // false when no opener could be started. The opener is not waited for.
  bool ShellExecute(const std::string& verb, const std::string& path) override;
};

}  // namespace veskolm::common
