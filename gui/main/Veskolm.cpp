// The main program Veskolm: files documents by hand or on a schedule over monitored folders.
#include "gui/editor/EditorWindows.h"
#include "gui/main/modMain.h"

int main(int argc, char** argv) {
  veskolm::gui::editor::RegisterEditorWindows();
  return veskolm::gui::main::Main(argc, argv);
}
