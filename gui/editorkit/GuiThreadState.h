// State the windows of a Qt program share per GUI thread, and the seams their tests control;
// the Qt counterpart of the run's per-thread block. A program installs its real parts at
// start-up; left empty, each member has a headless default. Later parts add their members here.
#pragma once

#include <memory>
#include <vector>

namespace veskolm::common {
class StructuredDataClass;
}  // namespace veskolm::common

namespace veskolm::gui::editorkit {

class ArrangeSetWindow;
class HeldRunOutput;
class MenuPopup;
class NotifyArea;

struct GuiThreadState {
  // How menus are shown as popups (MenuPopup.h); null means the thread's scripted popup.
  MenuPopup* popup = nullptr;
  // The notification area the tray icons use (NotifyArea.h); null means the desktop's.
  NotifyArea* notifyArea = nullptr;

  // The main program's application tree gcBasicSet (options, global data, toolbar), the same
  // object for the program's life: Main puts it here when it creates it and empties the slot
  // when the main window unloads. The insertion menu's global-data entries read the names here.
  std::shared_ptr<common::StructuredDataClass> gcBasicSet;

  // The settings editor window while it is open (ArrangeSetWindow.h); null when none is, and
  // then the tree menu calls nothing and the step-dependent families stay without sub-menus.
  ArrangeSetWindow* frmArrangeSet = nullptr;

  // The holds of run outputs alive (RunOutputsHold.h), and the outputs keeping changes for their
  // widgets until the next hand-over.
  int runOutputsHolds = 0;
  std::vector<HeldRunOutput*> heldRunOutputs;
};

// The block of the calling thread.
GuiThreadState& ThisGuiThread();

}  // namespace veskolm::gui::editorkit
