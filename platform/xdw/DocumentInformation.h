// The document information record of a file: of an open document, and of each document
// inside a binder.
#pragma once

#include "platform/xdw/LoadedFile.h"

namespace veskolm::platform::xdw {

// Fills every field but the size.
void FillDocumentInformation(const LoadedFile& file, XDW_DOCUMENT_INFO* info);

}  // namespace veskolm::platform::xdw
