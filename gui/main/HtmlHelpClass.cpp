// The HTML help through the desktop.
#include "gui/main/HtmlHelpClass.h"

#include "common/base/ProgramFolder.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"

namespace veskolm::gui::main {

// Hands a local path to the shell opening of the UI services; topic pages are looked up beside the
// help file set beforehand.
std::string ProgramHelpFile() { return common::ProgramFolder() + "/help/index.html"; }

void HtmlHelpClass::HtmlHelpDisplay(const QWidget* /*vForm*/) {
  common::Ui().ShellExecute("open", helpFileName_);
}

void HtmlHelpClass::HtmlHelpTopicDisplay(const QWidget* /*vForm*/, const std::string& vTopic) {
  if (vTopic.empty()) {
    common::Ui().ShellExecute("open", helpFileName_);
    return;
  }
  // Joined without a separator, so the folder must keep its trailing slash: /p/help/index.html and
  // a.html give /p/help/a.html.
  common::Ui().ShellExecute("open", common::DirClass::GetPathFromFullPath(helpFileName_) + vTopic);
}

}  // namespace veskolm::gui::main
