// DocuWorksFileClass: where a text stands on a page (TextPosition), and annotations looked up by
// their number on a page.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks {
namespace {

// Turns the result string of a text search into records, and looks up annotations by number.
// GetTextPosition splits the string into hits at '/', rectangles at '|' and fields at ',', then
// adds one record per rectangle to textPosition_. GetAnnotationHandleFromNo loads an annotation's
// information into the thread's DwApi object, and the two position getters read it from there, so
// call them after the lookup and before another lookup on the same thread.
constexpr const char* kSource = "DocuWorksFileClass";

// The pieces of a text between the delimiters, empty ones kept; none for an empty text.
std::vector<std::string> Pieces(std::string_view text, char delimiter) {
  std::vector<std::string> pieces;
  // Without this an empty result would yield one empty piece and count as a hit.
  if (text.empty()) return pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(delimiter, start);
    // "a,,b" gives "a", "" and "b", and "a," gives "a" and "". For the last piece the length is
    // npos, which takes the rest of the text.
    pieces.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// A sum in signed 32 bits; the platform's overflow error beyond them.
std::int32_t Sum(std::int64_t value) {
  // The caller must add in 64 bits, or the overflow would happen before this test. 2147483647
  // passes and 2147483648 raises.
  if (value < INT32_MIN || value > INT32_MAX) common::RaiseRuntime(common::kErrOverflow, kSource);
  return static_cast<std::int32_t>(value);
}

}  // namespace

void DocuWorksFileClass::GetTextPosition(std::int16_t vPage, const std::string& vText,
                                         const std::string& /*vResultName*/,
                                         std::int16_t vIgnoreCase, std::int16_t vIgnoreWidth,
                                         std::int16_t vIgnoreHirakata, std::int32_t vMargin) {
  dwobject::IDwApi& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  // Old positions go before the search starts, so a search that fails leaves a fresh structure
  // without records and not the hits of an earlier text.
  if (textPosition_) {
    textPosition_->Clear();
    textPosition_.reset();
  }
  textPosition_ = common::StructuredDataClass::Create();
  const std::string found = api.FindTextEx(vPage, vText, vIgnoreCase, vIgnoreWidth, vIgnoreHirakata);
  CheckLastError(api, kSource, "GetTextPosition");

  // When nothing is found there are no hits, the loop does not run and textPosition_ stays without
  // records. An empty hit between two slashes adds no record but still counts in WordCount and
  // WordIndex.
  const std::vector<std::string> hits = Pieces(found, '/');
  const std::string wordCount = std::to_string(hits.size());
  for (std::size_t w = 0; w < hits.size(); ++w) {
    const std::vector<std::string> rects = Pieces(hits[w], '|');
    for (std::size_t r = 0; r < rects.size(); ++r) {
      const std::vector<std::string> numbers = Pieces(rects[r], ',');
      // Status is read from the fifth field, so fewer than five cannot be used; further fields are
      // ignored. Records added before a bad rectangle remain.
      if (numbers.size() < 5) common::RaiseRuntime(common::kErrSubscriptOutOfRange, kSource);
      const std::int64_t left = common::CLng(numbers[0]);
      const std::int64_t top = common::CLng(numbers[1]);
      const std::int64_t width = common::CLng(numbers[2]);
      const std::int64_t height = common::CLng(numbers[3]);
      common::StructuredDataPtr child = textPosition_->CreateThread("");
      // The margin widens the rectangle on every side, so it is taken from the origin once and
      // added to the size twice. With margin 5, left 100 and width 40 become X 95 and Width 50,
      // moving the right edge from 140 to 145.
      child->AddData(std::to_string(Sum(left - vMargin)), "X");
      child->AddData(std::to_string(Sum(top - vMargin)), "Y");
      child->AddData(std::to_string(Sum(width + 2 * static_cast<std::int64_t>(vMargin))), "Width");
      child->AddData(std::to_string(Sum(height + 2 * static_cast<std::int64_t>(vMargin))), "Height");
      child->AddData(numbers[4], "Status");
      // Both indexes start at 1, so the last one equals its count.
      child->AddData(std::to_string(w + 1), "WordIndex");
      child->AddData(std::to_string(r + 1), "RectIndex");
      child->AddData(wordCount, "WordCount");
      child->AddData(std::to_string(rects.size()), "RectCount");
    }
  }
}

std::int32_t DocuWorksFileClass::GetAnnotationHandleFromNo(std::int16_t vPage, std::int32_t vNo) {
  dwobject::IDwApi& api = ThreadDwApi();
  // The lookup reads this file's document, whatever the DwApi object addressed before.
  api.SetDocumentHandle(documentHandle_);
  api.GetAnnotationInformation(vPage, 0, vNo);
  CheckLastError(api, kSource, "アノテーション番号が不正です。 GetAnnotationHandleFromNo");
  return api.GetAnnoInfoAnnotationHandle();
}

// Selects no document and takes no annotation: the value is whatever the thread's latest
// annotation lookup loaded.
std::int32_t DocuWorksFileClass::GetAnnoInfoHorPos() { return ThreadDwApi().GetAnnoInfoHorPos(); }

std::int32_t DocuWorksFileClass::GetAnnoInfoVerPos() { return ThreadDwApi().GetAnnoInfoVerPos(); }

}  // namespace veskolm::docuworks
