// Fuzz target: the stand-in document reader. The input is a document container (a mutated
// ".xdw"); it is opened, read from end to end (document information, every page, its text and
// colour, every annotation and its children with their attributes, the original data, the
// documents of a binder, attributes) and closed through libxdwapi.so's API. A broken container
// gives error codes, never a crash, a leak or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "xdwapi.h"
#include "xdwapi_annotation.h"
#include "xdwapi_image.h"

namespace {

// Annotations nest; the reader walks no deeper than a real document goes.
constexpr int kDeepestAnnotation = 16;
constexpr int kMostItems = 200;

void ReadAnnotation(XDW_DOCUMENT_HANDLE document, int page, XDW_ANNOTATION_HANDLE parent,
                    int index, int depth) {
  XDW_ANNOTATION_INFO info{};
  info.nSize = sizeof info;
  if (XDW_GetAnnotationInformation(document, page, parent, index, &info, nullptr) != 0) return;
  for (const char* name : {"%Text", "%FontName", "%Caption", "%FontSize", "%ForeColor",
                           "%BorderStyle", "%Invisible", "%ImageFile"}) {
    const int length = XDW_GetAnnotationAttribute(info.handle, name, nullptr, 0, nullptr);
    if (length <= 0 || length > (1 << 20)) continue;
    std::vector<char> value(static_cast<std::size_t>(length));
    XDW_GetAnnotationAttribute(info.handle, name, value.data(), length, nullptr);
  }
  if (depth >= kDeepestAnnotation) return;
  for (int child = 1; child <= info.nChildAnnotations && child <= kMostItems; ++child) {
    ReadAnnotation(document, page, info.handle, child, depth + 1);
  }
}

void ReadPage(XDW_DOCUMENT_HANDLE document, int page) {
  XDW_PAGE_INFO_EX info{};
  info.nSize = sizeof info;
  if (XDW_GetPageInformation(document, page, &info) != 0) return;
  XDW_PAGE_COLOR_INFO color{};
  color.nSize = sizeof color;
  XDW_GetPageColorInformation(document, page, &color, nullptr);
  const int textSize = XDW_GetPageTextToMemory(document, page, nullptr, 0, nullptr);
  if (textSize > 0 && textSize < (1 << 24)) {
    std::vector<char> text(static_cast<std::size_t>(textSize));
    XDW_GetPageTextToMemory(document, page, text.data(), textSize, nullptr);
  }
  XDW_FIND_TEXT_OPTION find{};
  find.nSize = sizeof find;
  find.nFlags = XDW_FTO_IGNORECASE;
  XDW_FOUND_HANDLE found = 0;
  if (XDW_FindTextInPage(document, page, "a", &find, &found, nullptr) == 0) {
    for (int hits = 0; found != 0 && hits < kMostItems; ++hits) {
      XDW_FindNext(&found, nullptr);
    }
    if (found != 0) XDW_CloseFoundHandle(found);
  }
  for (int index = 1; index <= info.nAnnotations && index <= kMostItems; ++index) {
    ReadAnnotation(document, page, 0, index, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const veskolm::fuzz::FuzzFolder folder;
  // The container says what it is (document, binder or annotation file), not its name.
  const std::string path = folder.Write("input.xdw", data, size);
  XDW_OPEN_MODE mode{};
  mode.nSize = sizeof mode;
  mode.nOption = XDW_OPEN_READONLY;
  XDW_DOCUMENT_HANDLE document = 0;
  if (XDW_OpenDocumentHandle(path.c_str(), &document, &mode) != 0) return 0;

  XDW_DOCUMENT_INFO info{};
  info.nSize = sizeof info;
  if (XDW_GetDocumentInformation(document, &info) == 0) {
    for (int page = 1; page <= info.nPages && page <= kMostItems; ++page) ReadPage(document, page);
    for (int position = 1; position <= info.nDocuments && position <= kMostItems; ++position) {
      char name[256];
      XDW_GetDocumentNameInBinder(document, position, name, sizeof name, nullptr);
      XDW_DOCUMENT_INFO member{};
      member.nSize = sizeof member;
      XDW_GetDocumentInformationInBinder(document, position, &member, nullptr);
    }
    for (int index = 1; index <= info.nOriginalData && index <= kMostItems; ++index) {
      XDW_ORGDATA_INFO original{};
      original.nSize = sizeof original;
      XDW_GetOriginalDataInformation(document, index, &original, nullptr);
    }
  }
  for (const char* name : {"%Title", "%Author", "%Keyword", "取引先"}) {
    int type = 0;
    char value[512];
    XDW_GetDocumentAttributeByName(document, name, &type, value, sizeof value, nullptr);
    XDW_GetUserAttribute(document, name, value, sizeof value, nullptr);
  }
  XDW_CloseDocumentHandle(document, nullptr);
  return 0;
}
