// Open documents and their handle table.
#include "platform/xdw/OpenDocument.h"

#include "platform/xdw/AnnotationHandles.h"
#include "platform/xdw/HandleTable.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

// Loads a document into memory, files it under a handle in one table shared by the process, and
// guards it with its own mutex. Open comes first, RegisterDocument then gives the handle, and each
// later use builds a DocumentAccess from it, which holds the mutex until it is destroyed. Save
// writes the loaded container back over its path.
HandleTable<OpenDocument>& Documents() {
  static HandleTable<OpenDocument> table;
  return table;
}

}  // namespace

std::shared_ptr<OpenDocument> OpenDocument::Open(const std::string& path, int mode,
                                                 const std::string* password) {
  if (mode != XDW_OPEN_READONLY && mode != XDW_OPEN_UPDATE) Fail(XDW_E_INVALIDARG);
  std::shared_ptr<OpenDocument> document(new OpenDocument());
  document->path_ = path;
  document->mode_ = mode;
  if (mode == XDW_OPEN_UPDATE) {
    // Lock first, then read through the locked descriptor, so the bytes loaded are those of the
    // file the lock covers.
    document->lock_ = OpenLockedForUpdate(path);
    document->file_ = LoadBytes(ReadWholeFile(document->lock_.Get()), password);
  } else {
    document->file_ = LoadFile(path, password);
  }
  return document;
}

void OpenDocument::RequireDocument() const {
  if (file_.container->IsBinder()) Fail(XDW_E_INVALID_OPERATION);
}

void OpenDocument::RequireBinder() const {
  if (!file_.container->IsBinder()) Fail(XDW_E_INVALID_OPERATION);
}

void OpenDocument::Save() {
  if (mode_ != XDW_OPEN_UPDATE) Fail(XDW_E_ACCESSDENIED);
  ReplaceFile(path_, StoreBytes(*file_.container, file_.seal), &lock_);
}

XDW_DOCUMENT_HANDLE RegisterDocument(std::shared_ptr<OpenDocument> document) {
  XDW_DOCUMENT_HANDLE handle = Documents().Add(std::move(document));
  if (handle == 0) Fail(XDW_E_OUTOFMEMORY);
  return handle;
}

bool UnregisterDocument(XDW_DOCUMENT_HANDLE handle) {
  if (handle == 0 || !Documents().Remove(handle)) return false;
  ForgetAnnotationHandles(handle);
  return true;
}

DocumentAccess::DocumentAccess(XDW_DOCUMENT_HANDLE handle)
    : document_(handle == 0 ? nullptr : Documents().Find(handle)) {
  if (!document_) Fail(XDW_E_INVALID_HANDLE);
  // The mutex lives inside the document, so the shared pointer is held first; members are
  // destroyed in reverse, unlocking before the document can go.
  lock_ = std::unique_lock<std::mutex>(document_->Mutex());
}

}  // namespace veskolm::platform::xdw
