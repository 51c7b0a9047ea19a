// Exported functions: text search on a page. A search takes all hits at its start; the found
// handle then walks them, and is freed after the last.
#include <memory>
#include <vector>

#include "platform/imaging/TextSearch.h"
#include "platform/xdw/AnsiText.h"
#include "platform/xdw/HandleTable.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/PageText.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"
#include "xdwapi_image.h"

using namespace veskolm::platform::xdw;
namespace imaging = veskolm::platform::imaging;

namespace {

// The search text is limited like the other texts of the API.
constexpr size_t kLongestSearchText = 255;

// Between calls, an object in the table has at least one hit and current is below hits.size().
// XDW_FindTextInPage adds no empty result and XDW_FindNext removes the object once it runs past
// the end, so the readers index hits[current] without a check.
struct FoundObject {
  std::vector<imaging::TextHit> hits;
  size_t current = 0;
};

// One table for the whole process, built on first use and shared by the functions below.
HandleTable<FoundObject>& Searches() {
  static HandleTable<FoundObject> searches;
  return searches;
}

// The shared pointer keeps the object alive for the rest of the call, even after XDW_FindNext has
// removed it from the table.
std::shared_ptr<FoundObject> FindSearch(XDW_FOUND_HANDLE handle) {
  std::shared_ptr<FoundObject> found = Searches().Find(handle);
  if (!found) Fail(XDW_E_INVALID_HANDLE);
  return found;
}

}  // namespace

extern "C" {

int XDW_FindTextInPage(XDW_DOCUMENT_HANDLE handle, int page, const char* text, XDW_FIND_TEXT_OPTION* option,
                       XDW_FOUND_HANDLE* foundHandle, void*) {
  return Guard([&] {
    if (!foundHandle) Fail(XDW_E_INVALIDARG);
    *foundHandle = 0;
    DocumentAccess document(handle);
    const std::string needle = TextArgument(text, kLongestSearchText);
    int flags = 0;
    if (option) {
      if (option->nSize != static_cast<int>(sizeof(XDW_FIND_TEXT_OPTION))) Fail(XDW_E_INVALIDARG);
      flags = option->nFlags;
    }
    document->RequireDocument();
    CheckPosition(page, document->Data().PageCount());
    const imaging::SearchFlags searchFlags{(flags & XDW_FTO_IGNORECASE) != 0, (flags & XDW_FTO_IGNOREWIDTH) != 0,
                                           (flags & XDW_FTO_IGNOREHIRAKATA) != 0};
    auto found = std::make_shared<FoundObject>();
    // The hits are kept without any reference to the document, so walking them never reads the
    // page again.
    found->hits = imaging::FindTextHits(ReadSearchBoxes(document->Data(), page), needle, searchFlags);
    // No hit is a success with the handle left at 0; callers must look at the handle, not only at
    // the result.
    if (found->hits.empty()) return 0;
    *foundHandle = Searches().Add(found);
    // 0 already means "nothing found", so a table that gives out no handle must be reported as an
    // error.
    if (*foundHandle == 0) Fail(XDW_E_OUTOFMEMORY);
    return 0;
  });
}

int XDW_FindNext(XDW_FOUND_HANDLE* foundHandle, void*) {
  return Guard([&] {
    if (!foundHandle) Fail(XDW_E_INVALIDARG);
    std::shared_ptr<FoundObject> found = FindSearch(*foundHandle);
    // With three hits, the first two calls move current to 1 and 2. The third reaches 3, frees the
    // object and sets the caller's handle to 0, still returning 0, so the zeroed handle is what
    // ends a caller's loop.
    if (++found->current >= found->hits.size()) {
      Searches().Remove(*foundHandle);
      *foundHandle = 0;
    }
    return 0;
  });
}

// The count belongs to the current hit and can change after XDW_FindNext; it is the highest number
// XDW_GetRectInFoundObject accepts.
int XDW_GetNumberOfRectsInFoundObject(XDW_FOUND_HANDLE foundHandle, void*) {
  return Guard([&] {
    std::shared_ptr<FoundObject> found = FindSearch(foundHandle);
    return static_cast<int>(found->hits[found->current].rects.size());
  });
}

int XDW_GetRectInFoundObject(XDW_FOUND_HANDLE foundHandle, int number, XDW_RECT* rect, int* status, void*) {
  return Guard([&] {
    if (!rect || !status) Fail(XDW_E_INVALIDARG);
    std::shared_ptr<FoundObject> found = FindSearch(foundHandle);
    const std::vector<imaging::TextRect>& rects = found->hits[found->current].rects;
    // Numbers start at 1: with two rectangles, 1 and 2 pass and 2 reads index 1. Testing the lower
    // bound first keeps a negative number out of the cast.
    if (number < 1 || static_cast<size_t>(number) > rects.size()) Fail(XDW_E_INVALIDARG);
    const imaging::TextRect& r = rects[static_cast<size_t>(number - 1)];
    *rect = {r.left, r.top, r.right, r.bottom};
    *status = 0;
    return 0;
  });
}

// Needed only for a search given up before its end; after the last hit XDW_FindNext has already
// removed the handle.
int XDW_CloseFoundHandle(XDW_FOUND_HANDLE foundHandle) {
  return Searches().Remove(foundHandle) ? 0 : XDW_E_INVALID_HANDLE;
}

}  // extern "C"
