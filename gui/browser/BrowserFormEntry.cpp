// The browser form library's entry.
#include "gui/browser/BrowserFormEntry.h"

#include "gui/browser/QtVeskoltBrowser.h"

// The web engine's own set-up for a program that did not ask for shared OpenGL contexts before
// its application: it makes the process's shared context (loading the OpenGL driver only now)
// and does nothing when one exists. The web engine exports it without a public header.
namespace QtWebEngineCore {
void initialize();
}

extern "C" veskolm::appmacro::VeskoltBrowser* VeskoltBrowserFormCreate() {
  // Before the first web view: the views made later share their textures through that context.
  static const bool initialized = [] {
    QtWebEngineCore::initialize();
    return true;
  }();
  static_cast<void>(initialized);
  return new veskolm::gui::browser::QtVeskoltBrowser();
}
