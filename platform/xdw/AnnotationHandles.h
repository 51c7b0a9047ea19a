// Annotation handles: ids of the process-wide handle sequence that name one annotation row of
// one open document. An annotation keeps its handle while its document is open, however often
// it is read; closing the document forgets all of them, so a stale handle is found missing.
#pragma once

#include <cstdint>

#include "xdwapi.h"
#include "xdwapi_annotation.h"

namespace veskolm::platform::xdw {

struct AnnotationRef {
  XDW_DOCUMENT_HANDLE document = 0;
  std::int64_t id = 0;
};

// The handle of annotation `id` of the open document `document` (the same one on every call).
XDW_ANNOTATION_HANDLE AnnotationHandleOf(XDW_DOCUMENT_HANDLE document, std::int64_t id);

// What a handle names; XDW_E_INVALID_HANDLE for 0 or a handle that is not (or no longer) one.
// Whether the annotation is still there is the caller's to check, under the document's lock.
AnnotationRef FindAnnotationHandle(XDW_ANNOTATION_HANDLE handle);

// Forgets the handles of a document that is being closed.
void ForgetAnnotationHandles(XDW_DOCUMENT_HANDLE document);

}  // namespace veskolm::platform::xdw
