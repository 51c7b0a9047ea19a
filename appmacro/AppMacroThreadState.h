// The keyword vocabulary's state per calling thread: the browser form that LOAD_BROWSER_FORM
// loaded, shared by every keyword evaluation of the thread.
#pragma once

#include <memory>

#include "appmacro/VeskoltBrowser.h"

namespace veskolm::appmacro {

struct AppMacroThreadState {
  // The browser form loaded on this thread, until a show ends, a form keyword fails or the
  // engine object ends.
  std::shared_ptr<VeskoltBrowser> gcBrowser;
};

// The block of the calling thread.
AppMacroThreadState& ThisAppMacroThread();

}  // namespace veskolm::appmacro
