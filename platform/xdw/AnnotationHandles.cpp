// The table of annotation handles, with the reverse lookup that gives an annotation the same
// handle each time it is read.
#include "platform/xdw/AnnotationHandles.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/xdw/HandleTable.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

// Keeps a process-wide, two-way mapping between annotation handles and the annotations of open
// documents. AnnotationHandleOf fills both maps, FindAnnotationHandle reads byHandle, and
// ForgetAnnotationHandles clears one document out of both. Each holds the mutex while it works,
// and a change to one map needs the matching change to the other.
struct Registry {
  std::mutex mutex;
  std::map<XDW_ANNOTATION_HANDLE, AnnotationRef> byHandle;
  std::map<std::pair<XDW_DOCUMENT_HANDLE, std::int64_t>, XDW_ANNOTATION_HANDLE> byAnnotation;
};

Registry& Handles() {
  static Registry registry;
  return registry;
}

}  // namespace

XDW_ANNOTATION_HANDLE AnnotationHandleOf(XDW_DOCUMENT_HANDLE document, std::int64_t id) {
  Registry& r = Handles();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto key = std::make_pair(document, id);
  // Searching and adding under one lock keeps two threads from giving the same annotation two
  // handles.
  auto found = r.byAnnotation.find(key);
  if (found != r.byAnnotation.end()) return found->second;
  XDW_ANNOTATION_HANDLE handle = NextHandleId();
  if (handle == 0) Fail(XDW_E_OUTOFMEMORY);
  r.byHandle.emplace(handle, AnnotationRef{document, id});
  r.byAnnotation.emplace(key, handle);
  return handle;
}

AnnotationRef FindAnnotationHandle(XDW_ANNOTATION_HANDLE handle) {
  Registry& r = Handles();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto found = r.byHandle.find(handle);
  if (handle == 0 || found == r.byHandle.end()) Fail(XDW_E_INVALID_HANDLE);
  return found->second;
}

void ForgetAnnotationHandles(XDW_DOCUMENT_HANDLE document) {
  Registry& r = Handles();
  std::lock_guard<std::mutex> guard(r.mutex);
  // Keys sort by document, then id, so a document's entries lie together, starting at the smallest
  // possible id. With none, the range is empty.
  auto first = r.byAnnotation.lower_bound(std::make_pair(document, INT64_MIN));
  auto it = first;
  for (; it != r.byAnnotation.end() && it->first.first == document; ++it) r.byHandle.erase(it->second);
  r.byAnnotation.erase(first, it);
}

}  // namespace veskolm::platform::xdw
