// Exported functions: opening, closing and saving documents, their information records, and
// page extraction, insertion, deletion and rotation.
#include <openssl/crypto.h>

#include <cstring>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/DocumentInformation.h"
#include "platform/xdw/DocumentPages.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"

using namespace veskolm::platform::xdw;

namespace {

// Does the work of both exported open functions. The nSize of the mode tells which record the
// caller passed: the plain one or the longer one with a password. Any other size is refused.
int Open(const char* path, XDW_DOCUMENT_HANDLE* handle, XDW_OPEN_MODE* mode) {
  return Guard([&] {
    if (!handle || !mode) Fail(XDW_E_INVALIDARG);
    std::string password;
    bool withPassword = false;
    // Only a matching size permits the cast below, because the password lies beyond the end of the
    // plain record.
    if (mode->nSize == static_cast<int>(sizeof(XDW_OPEN_MODE_PASSWORD))) {
      const auto* extended = reinterpret_cast<const XDW_OPEN_MODE_PASSWORD*>(mode);
      size_t length = strnlen(extended->szPassword, sizeof extended->szPassword);
      // The search is bounded by the field, and a result equal to the field's size means that no
      // terminator was found. Such a password is refused rather than cut, so the longest one
      // accepted is a byte shorter than the field.
      if (length == sizeof extended->szPassword) Fail(XDW_E_INVALIDARG);
      password.assign(extended->szPassword, length);
      // An empty password counts as none, and OpenDocument::Open then gets a null pointer.
      withPassword = !password.empty();
    } else if (mode->nSize != static_cast<int>(sizeof(XDW_OPEN_MODE))) {
      Fail(XDW_E_INVALIDARG);
    }
    // The password is wiped however the open ends.
    struct Wipe {
      // A reference, so that the string itself is wiped and not a copy. The guard is declared
      // after the password and is therefore destroyed before it, while the buffer still exists;
      // this holds on an exception too.
      std::string& text;
      ~Wipe() { OPENSSL_cleanse(text.data(), text.size()); }
    } wipe{password};
    auto document = OpenDocument::Open(PathArgument(path), mode->nOption,
                                       withPassword ? &password : nullptr);
    *handle = RegisterDocument(std::move(document));
    return 0;
  });
}

}  // namespace

extern "C" {

// Same behavior as XDW_OpenDocumentHandleEx: either function accepts both mode records.
int XDW_OpenDocumentHandle(const char* path, XDW_DOCUMENT_HANDLE* handle, XDW_OPEN_MODE* mode) {
  return Open(path, handle, mode);
}

int XDW_OpenDocumentHandleEx(const char* path, XDW_DOCUMENT_HANDLE* handle, XDW_OPEN_MODE* mode) {
  return Open(path, handle, mode);
}

int XDW_CloseDocumentHandle(XDW_DOCUMENT_HANDLE handle, void*) {
  // Closing drops what was not saved; the file stays as it is on disk.
  return UnregisterDocument(handle) ? 0 : XDW_E_INVALID_HANDLE;
}

// Changes made through the handle must be saved by this call before XDW_CloseDocumentHandle, which
// drops them otherwise.
int XDW_SaveDocument(XDW_DOCUMENT_HANDLE handle, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    document->Save();
    return 0;
  });
}

int XDW_GetDocumentInformation(XDW_DOCUMENT_HANDLE handle, XDW_DOCUMENT_INFO* info) {
  return Guard([&] {
    DocumentAccess document(handle);
    if (!info || info->nSize != static_cast<int>(sizeof(XDW_DOCUMENT_INFO))) Fail(XDW_E_INVALIDARG);
    FillDocumentInformation(document->File(), info);
    return 0;
  });
}

// Serves two record forms through one untyped pointer. The caller must set the leading size field
// first, as it decides how many bytes are written back.
int XDW_GetPageInformation(XDW_DOCUMENT_HANDLE handle, int page, void* record) {
  return Guard([&] {
    DocumentAccess document(handle);
    if (!record) Fail(XDW_E_INVALIDARG);
    int size = *static_cast<const int*>(record);
    if (size != static_cast<int>(sizeof(XDW_PAGE_INFO)) &&
        size != static_cast<int>(sizeof(XDW_PAGE_INFO_EX))) {
      Fail(XDW_E_INVALIDARG);
    }
    document->RequireDocument();
    PageRecord p = ReadPage(document->Data(), page);
    // Starts out zeroed, so that a field not assigned below reaches the caller as zero and not as
    // leftover stack content.
    XDW_PAGE_INFO_EX info{};
    // The caller's own size goes back, not that of the longer form, so the record still describes
    // itself correctly and can be used for another call.
    info.nSize = size;
    info.nWidth = p.width;
    info.nHeight = p.height;
    info.nPageType = p.pageType;
    info.nHorRes = p.horRes;
    info.nVerRes = p.verRes;
    info.nCompressType = p.compressType;
    // The count is not part of the page record and is asked for separately; annotations nested in
    // others are left out.
    info.nAnnotations = TopLevelAnnotationCount(document->Data(), page);
    info.nDegree = p.degree;
    info.nOrgWidth = p.orgWidth;
    info.nOrgHeight = p.orgHeight;
    info.nOrgHorRes = p.orgHorRes;
    info.nOrgVerRes = p.orgVerRes;
    info.nImageWidth = p.imageWidth;
    info.nImageHeight = p.imageHeight;
    // The longer form is always filled, and then only as many bytes as the caller has are copied.
    // This relies on XDW_PAGE_INFO having the same layout as the start of XDW_PAGE_INFO_EX, so new
    // fields belong at the end of the latter.
    std::memcpy(record, &info, static_cast<size_t>(size));
    return 0;
  });
}

int XDW_GetPageColorInformation(XDW_DOCUMENT_HANDLE handle, int page, XDW_PAGE_COLOR_INFO* info,
                                void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    if (!info || info->nSize != static_cast<int>(sizeof(XDW_PAGE_COLOR_INFO))) {
      Fail(XDW_E_INVALIDARG);
    }
    document->RequireDocument();
    PageRecord p = ReadPage(document->Data(), page);
    info->nColor = p.color;
    info->nImageDepth = p.imageDepth;
    return 0;
  });
}

// The page is copied into a new document and the open one stays as it is, which is why the copy
// permission is enough.
int XDW_GetPage(XDW_DOCUMENT_HANDLE handle, int page, const char* outputPath, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::string output = PathArgument(outputPath);
    document->RequireDocument();
    document->Require(XDW_PERM_COPY);
    CheckPosition(page, document->Data().PageCount());
    if (PathExists(output)) Fail(XDW_E_FILE_EXISTS);
    auto single = Container::NewDocument();
    // Puts one page at position 1 of the new document: page 5 of the source becomes its page 1.
    CopyPages(*single, 1, document->Data(), page, 1);
    WriteNewFile(output, single->ToBytes());
    return 0;
  });
}

int XDW_InsertDocument(XDW_DOCUMENT_HANDLE handle, int page, const char* inputPath, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    std::string input = PathArgument(inputPath);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    // One past the last page is valid and appends: a document of 10 pages accepts 1 to 11.
    CheckPosition(page, document->Data().PageCount() + 1);
    // The source is loaded before the savepoint is opened, so a file that cannot be read fails
    // before the target is touched.
    LoadedFile source = LoadFile(input);
    Savepoint change(document->Data().Db());
    InsertPagesOf(document->Data(), page, source);
    change.Commit();
    return 0;
  });
}

// Acts on the open document only; the file on disk keeps the page until XDW_SaveDocument.
int XDW_DeletePage(XDW_DOCUMENT_HANDLE handle, int page, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    DeletePage(document->Data(), page);
    return 0;
  });
}

// Needs the edit permission, as the rotation is a change to the document and not a matter of
// display. The degree is handed to RotatePage as given.
int XDW_RotatePage(XDW_DOCUMENT_HANDLE handle, int page, int degree, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    RotatePage(document->Data(), page, degree);
    return 0;
  });
}

}  // extern "C"
