// HtmlHelpClass: shows the program's HTML help. The help is a folder of HTML pages beside the
// programs (help/index.html), opened with the desktop's browser through the UI services'
// shell opening, so there is no help viewer to start, to close or to hand a window to.
#pragma once

#include <string>

class QWidget;

namespace veskolm::gui::main {

// The program's help: help/index.html in the program folder.
std::string ProgramHelpFile();

class HtmlHelpClass {
 public:
  // The help file; empty until set.
  const std::string& HelpFileName() const { return helpFileName_; }
  void SetHelpFileName(const std::string& value) { helpFileName_ = value; }

  // Opens the help file. The window is the one that asks; the browser shows the page on its own.
  void HtmlHelpDisplay(const QWidget* vForm);
  // Opens the page vTopic of the help (relative to the help file's folder); the help file
  // itself for an empty topic.
  void HtmlHelpTopicDisplay(const QWidget* vForm, const std::string& vTopic);
  // The browser's windows are the user's: nothing to close.
  void HtmlHelpClose() {}
  // No help viewer to prepare or to shut down.
  void HtmlHelpInitialize() {}
  void HtmlHelpTerminate() {}

 private:
  std::string helpFileName_;
};

}  // namespace veskolm::gui::main
