// The entry point of the main program.
#include "gui/main/ProgramMain.h"

#include <QApplication>
#include <exception>
#include <string>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/DirClass.h"
#include "gui/browser/RegisterQtVeskoltBrowser.h"
#include "gui/editorkit/GuiThreadState.h"
#include "gui/editorkit/MenuPopup.h"
#include "gui/editorkit/PacedEventPump.h"
#include "gui/editorkit/QtUiServices.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/PreviousInstance.h"
#include "gui/main/frmMain.h"
#include "gui/main/modMain.h"

namespace veskolm::gui::main {
namespace {

using common::DirClass;

// The Qt parts the program installs in its thread's seams and in the Qt programs' block for its
// whole life: boxes and desktop opening, popup menus, and the pump through which runs let events
// in.
class ProgramServices {
 public:
  ProgramServices() {
    auto& thread = common::ThisThread();
    thread.ui = &ui_;
    thread.messagePump = editorkit::PacedEventPump;
    editorkit::ThisGuiThread().popup = &popup_;
  }
  ~ProgramServices() {
    auto& thread = common::ThisThread();
    thread.ui = nullptr;
    thread.messagePump = nullptr;
    editorkit::ThisGuiThread().popup = nullptr;
  }
  ProgramServices(const ProgramServices&) = delete;
  ProgramServices& operator=(const ProgramServices&) = delete;

 private:
  editorkit::QtUiServices ui_;
  editorkit::QtMenuPopup popup_;
};

void ShowStartUpError(const std::string& vDescription) {
  common::Ui().MessageBox(vDescription, kProgramTitle, common::msgbox::kOkOnly);
}

}  // namespace

int Main(int argc, char** argv, const MainWindowShown& vOnShown) {
  // Before anything is created: a second copy ends at once, without a word.
  const PreviousInstance instance(
      kProgramTitle, DirClass::DelYen(DirClass::GetPathFromFullPath(
                         SettingsFileLocation().IniFilePathForSave())));
  if (instance.PrevInstance()) return 0;

  // Macro texts of this program's runs may show browser forms; the web engine under them is
  // loaded with the first one.
  browser::RegisterQtVeskoltBrowser();
  QApplication application(argc, argv);
  QApplication::setApplicationName(kProgramTitle);
  // The program ends when its main window unloads, not when its last visible window closes:
  // a box closed while the main window hides in the notification area would end it.
  QApplication::setQuitOnLastWindowClosed(false);
  int result = 1;
  {
    const ProgramServices services;
    if (!instance.LockError().empty()) {
      ShowStartUpError(instance.LockError());
      return result;
    }
    std::unique_ptr<frmMain> window;
    std::unique_ptr<QObject> shown;
    try {
      if (StartUp()) {
        window = std::make_unique<frmMain>();
        QObject::connect(window.get(), &frmMain::Unloaded, &application, &QApplication::quit,
                         Qt::QueuedConnection);
        window->show();
        if (vOnShown) shown = vOnShown(*window);
      }
    } catch (const common::RaisedError& error) {
      window.reset();
      ShowStartUpError(error.Description());
    } catch (const std::exception& error) {
      window.reset();
      ShowStartUpError(error.what());
    }
    if (window) result = application.exec();
    shown.reset();
    window.reset();
    ThisProgram() = MainProgramState();
  }
  return result;
}

}  // namespace veskolm::gui::main
