// Pages taken from a whole file: a document's pages, or every page of every document of a
// binder in order, as merging and page insertion take them.
#pragma once

#include "platform/xdw/LoadedFile.h"

namespace veskolm::platform::xdw {

// Inserts all pages of `source` before position `insertBefore` of `target`; returns how many.
// The source must allow copying.
int InsertPagesOf(Container& target, int insertBefore, const LoadedFile& source);

// The number of pages a file would give.
int PagesOf(const LoadedFile& source);

}  // namespace veskolm::platform::xdw
