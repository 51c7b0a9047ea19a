// A binder reports its documents and the sum of their pages; a document its pages and
// original data. The permission is the reader's: all bits unless the file is protected.
#include "platform/xdw/DocumentInformation.h"

#include "platform/xdw/DocumentPages.h"

namespace veskolm::platform::xdw {

void FillDocumentInformation(const LoadedFile& file, XDW_DOCUMENT_INFO* info) {
  const Container& c = *file.container;
  DocumentSummary summary = c.Summary();
  bool binder = summary.docType == XDW_DT_BINDER;
  info->nPages = PagesOf(file);
  info->nVersion = summary.version;
  info->nOriginalData = binder ? 0 : c.OriginalDataCount();
  info->nDocType = summary.docType;
  info->nPermission = file.permission;
  info->nShowAnnotations = summary.showAnnotations;
  info->nDocuments = binder ? c.BinderMemberCount() : 0;
  info->nBinderColor = binder ? summary.binderColor : 0;
  info->nBinderSize = binder ? summary.binderSize : 0;
}

}  // namespace veskolm::platform::xdw
