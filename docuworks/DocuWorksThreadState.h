// The document layer's state per calling thread: the one document API object that every layer
// object of the thread talks through. Set by the thread's engine object (or by a front end that
// works on documents without one) and released with it.
#pragma once

#include <memory>

#include "dwobject/IDwApi.h"

namespace veskolm::docuworks {

struct DocuWorksThreadState {
  // The document API object of this thread, shared by every document-layer object of it.
  std::shared_ptr<dwobject::IDwApi> gcDwApi;
};

// The block of the calling thread.
DocuWorksThreadState& ThisDocuWorksThread();

}  // namespace veskolm::docuworks
