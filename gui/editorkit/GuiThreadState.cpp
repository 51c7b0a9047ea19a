// The per-thread block of the Qt programs.
#include "gui/editorkit/GuiThreadState.h"

namespace veskolm::gui::editorkit {

GuiThreadState& ThisGuiThread() {
  thread_local GuiThreadState state;
  return state;
}

}  // namespace veskolm::gui::editorkit
