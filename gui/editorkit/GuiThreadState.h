// State the windows of a Qt program share per GUI thread, and the seams their tests control;
// the Qt counterpart of the engine's per-thread block. A program installs its real parts at
// start-up; left empty, each member has a headless default. Later parts add their members here.
#pragma once

namespace veskolm::gui::editorkit {

class MenuPopup;

struct GuiThreadState {
  // How menus are shown as popups (MenuPopup.h); null means the thread's scripted popup.
  MenuPopup* popup = nullptr;
};

// The block of the calling thread.
GuiThreadState& ThisGuiThread();

}  // namespace veskolm::gui::editorkit
