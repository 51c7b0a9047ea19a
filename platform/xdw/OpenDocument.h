// A document or binder opened through the API: the file read into memory, its path and open
// mode, and, when opened for update, the descriptor that holds the file's advisory lock. Each
// open document lives in the process-wide handle table; calls lock it for their duration.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/xdw/FileAccess.h"
#include "platform/xdw/LoadedFile.h"

namespace veskolm::platform::xdw {

class OpenDocument {
 public:
  // Opens a file (XdwError on failure); mode XDW_OPEN_READONLY or XDW_OPEN_UPDATE.
  static std::shared_ptr<OpenDocument> Open(const std::string& path, int mode,
                                            const std::string* password);

  Container& Data() { return *file_.container; }
  const LoadedFile& File() const { return file_; }
  void Require(int bit) const { file_.Require(bit); }
  // Documents only (XDW_E_INVALID_OPERATION for a binder), and binders only.
  void RequireDocument() const;
  void RequireBinder() const;
  // Writes the document over its file; a read-only document cannot be saved.
  void Save();

  std::mutex& Mutex() { return mutex_; }

 private:
  OpenDocument() = default;

  std::mutex mutex_;
  std::string path_;
  int mode_ = XDW_OPEN_READONLY;
  FileHandle lock_;
  LoadedFile file_;
};

// Adds an open document to the handle table; returns its handle.
XDW_DOCUMENT_HANDLE RegisterDocument(std::shared_ptr<OpenDocument> document);
// Removes it; false when the handle is not open.
bool UnregisterDocument(XDW_DOCUMENT_HANDLE handle);

// The open document of a handle, locked for one call. XDW_E_INVALID_HANDLE for a handle that
// is not (or no longer) open.
class DocumentAccess {
 public:
  explicit DocumentAccess(XDW_DOCUMENT_HANDLE handle);
  OpenDocument* operator->() { return document_.get(); }
  OpenDocument& operator*() { return *document_; }

 private:
  std::shared_ptr<OpenDocument> document_;
  std::unique_lock<std::mutex> lock_;
};

}  // namespace veskolm::platform::xdw
