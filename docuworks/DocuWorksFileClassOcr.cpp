// DocuWorksFileClass: OCR of pages with the object's option set in one of two forms, the OCR
// areas of the second form, removing recognised text, and reading a page's text.
#include "common/base/RaisedError.h"
#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::docuworks {
namespace {

// Recognises text on pages of the document behind documentHandle_ and reads it back, through the
// thread's DwApi object. That object has one current document, so each method selects its own
// handle before it sends options or a page call. The options live in the ocr members and are sent
// again for every recognition request, in the older or the V7 form, while V7 areas go straight to
// the DwApi object and are not kept here. The single-page methods pass over pages that are not
// FROMIMAGE, whereas the whole-document loops do not look at the page type.
constexpr const char* kSource = "DocuWorksFileClass";
constexpr const char* kFromImage = "FROMIMAGE";
// The page has no text layer yet: its text is the empty text, not a failure.
constexpr std::int32_t kNoText = static_cast<std::int32_t>(0x80040004u);

}  // namespace

// PagePageType takes no page number, so GetPageInformation has to run first for this page. A page
// of another type returns without an error, and the caller is not told that nothing was
// recognised.
void DocuWorksFileClass::ApplyOcr(std::int16_t vPage) {
  GetPageInformation(vPage);
  // Only a scanned page has an image to recognise.
  if (PagePageType() != kFromImage) return;
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  // Sent on each call because other objects of the thread use the same DwApi object and may have
  // set different options.
  api.SetOcrOption(ocrNoiseReduction_, ocrLanguage_, ocrInsertSpaceCharacter_,
                   ocrJapaneseKnowledgeProcessing_, ocrForm_, ocrColumn_, ocrDisplayProcess_,
                   ocrAutoDeskew_);
  api.ApplyOcr(vPage);
  CheckLastError(api, kSource, "ApplyOcr");
}

void DocuWorksFileClass::ApplyOcrV7(std::int16_t vPage) {
  GetPageInformation(vPage);
  if (PagePageType() != kFromImage) return;
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  // This form has no Japanese knowledge setting but adds priority, engine level, mixed-language
  // rate and half-size characters. Areas are not among its arguments; they are set by the two
  // rectangle methods.
  api.SetOcrOptionV7(ocrNoiseReduction_, ocrLanguage_, ocrInsertSpaceCharacter_, ocrForm_,
                     ocrColumn_, ocrDisplayProcess_, ocrAutoDeskew_, ocrPriority_,
                     ocrEngineLevel_, ocrLanguageMixedRate_, ocrHalfSizeChar_);
  api.ApplyOcrV7(vPage);
  CheckLastError(api, kSource, "ApplyOcrV7");
}

// Refreshes the document information first, since pages_ bounds the loop. The options are set once
// for the whole run.
void DocuWorksFileClass::ApplyOcrAll() {
  GetDocumentInformation();
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetOcrOption(ocrNoiseReduction_, ocrLanguage_, ocrInsertSpaceCharacter_,
                   ocrJapaneseKnowledgeProcessing_, ocrForm_, ocrColumn_, ocrDisplayProcess_,
                   ocrAutoDeskew_);
  for (std::int16_t page = 1; page <= pages_; ++page) {
    // Errors are checked page by page: if page 3 of 5 raises, pages 1 and 2 have already been
    // processed and 4 and 5 are not tried.
    api.ApplyOcr(page);
    CheckLastError(api, kSource, "ApplyOcr");
  }
}

void DocuWorksFileClass::ApplyOcrAllV7() {
  GetDocumentInformation();
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetOcrOptionV7(ocrNoiseReduction_, ocrLanguage_, ocrInsertSpaceCharacter_, ocrForm_,
                     ocrColumn_, ocrDisplayProcess_, ocrAutoDeskew_, ocrPriority_,
                     ocrEngineLevel_, ocrLanguageMixedRate_, ocrHalfSizeChar_);
  for (std::int16_t page = 1; page <= pages_; ++page) {
    api.ApplyOcrV7(page);
    CheckLastError(api, kSource, "ApplyOcrV7");
  }
}

void DocuWorksFileClass::SetOcrOptionV7ClearRect() {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetOcrOptionV7ClearRect();
}

void DocuWorksFileClass::SetOcrOptionV7AddRect(std::int32_t vLeft, std::int32_t vTop,
                                               std::int32_t vWidth, std::int32_t vHeight) {
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  // Callers give a size but the API call takes edges: left 100 and width 50 become right 150. The
  // checked addition raises the overflow error before the DwApi object is touched, where a plain
  // signed sum would be undefined.
  if (__builtin_add_overflow(vLeft, vWidth, &right) ||
      __builtin_add_overflow(vTop, vHeight, &bottom)) {
    common::RaiseRuntime(common::kErrOverflow, kSource);
  }
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  api.SetOcrOptionV7AddRect(vLeft, vTop, right, bottom);
}

void DocuWorksFileClass::ClearOcrData(std::int16_t vPage) {
  GetPageInformation(vPage);
  if (PagePageType() != kFromImage) return;
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  // Removal works by replacement: SetOcrTextInfo prepares the text data and SetOcrData then puts
  // them on the page, so the two calls must keep this order.
  api.SetOcrTextInfo(0, 0, 1, "");
  api.SetOcrData(vPage);
  CheckLastError(api, kSource, "ClearOcrData");
}

std::string DocuWorksFileClass::GetPageTextToMemory(std::int16_t vPage) {
  auto& api = ThreadDwApi();
  api.SetDocumentHandle(documentHandle_);
  std::string text = api.GetPageTextToMemory(vPage);
  const std::int32_t code = api.GetError();
  // kNoText is negative as a signed 32-bit value, so it needs its own exception beside the sign
  // test. Codes of 0 and above also return the text.
  if (code < 0 && code != kNoText) RaiseLastError(api, kSource, "GetPageTextToMemory");
  return text;
}

}  // namespace veskolm::docuworks
