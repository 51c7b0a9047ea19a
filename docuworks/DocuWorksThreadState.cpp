// The document layer's per-thread block.
#include "docuworks/DocuWorksThreadState.h"

namespace veskolm::docuworks {

DocuWorksThreadState& ThisDocuWorksThread() {
  thread_local DocuWorksThreadState state;
  return state;
}

}  // namespace veskolm::docuworks
