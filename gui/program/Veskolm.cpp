// The main program Veskolm: files documents by hand or on a schedule over monitored folders.
// The build that runs the tests (VESKOLM_WITH_TEST_DRIVER) gives it the smoke test's driver,
// which only the environment variable VESKOLM_TEST_DRIVER switches on; the build to install
// leaves it out.
#include "gui/editor/EditorWindows.h"
#include "gui/main/ProgramMain.h"

#ifdef VESKOLM_WITH_TEST_DRIVER
#include "gui/main/TestDriver.h"
#endif

int main(int argc, char** argv) {
  namespace program = veskolm::gui::main;
  veskolm::gui::editor::RegisterEditorWindows();
#ifdef VESKOLM_WITH_TEST_DRIVER
  return program::Main(argc, argv, [](program::frmMain& vWindow) -> std::unique_ptr<QObject> {
    return program::TestDriver::FromEnvironment(vWindow);
  });
#else
  return program::Main(argc, argv);
#endif
}
