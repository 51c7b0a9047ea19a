// The vocabulary's per-thread block.
#include "appmacro/AppMacroThreadState.h"

namespace veskolm::appmacro {

AppMacroThreadState& ThisAppMacroThread() {
  thread_local AppMacroThreadState state;
  return state;
}

}  // namespace veskolm::appmacro
