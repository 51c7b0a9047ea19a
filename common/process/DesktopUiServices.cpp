// Opening on the desktop for the UI services of desktop programs.
#include "common/process/DesktopUiServices.h"

#include "common/process/DesktopOpen.h"

namespace veskolm::common {

// The desktop's opener knows no verbs: a folder given to it opens in the file manager, which is
// what "explore" asked for, and anything else opens with its program, as "open" did.
bool DesktopUiServices::ShellExecute(const std::string&, const std::string& path) {
  return DesktopOpen(path);
}

}  // namespace veskolm::common
