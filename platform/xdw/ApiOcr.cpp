// Exported functions: OCR, OCR text, page text, automatic rotation and noise reduction of pages.
#include <cstring>

#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/Ocr.h"
#include "platform/imaging/Transform.h"
#include "platform/xdw/AnsiText.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/OpenDocument.h"
#include "platform/xdw/PageImage.h"
#include "platform/xdw/PageOcr.h"
#include "platform/xdw/PageText.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi.h"
#include "xdwapi_image.h"

using namespace veskolm::platform::xdw;
namespace imaging = veskolm::platform::imaging;

namespace {

// Below this confidence the orientation engine is guessing; the page is left as it is.
constexpr double kLeastOrientationConfidence = 2.0;

// Limits the rectangles a caller may hand over, not the lines of its text: lines beyond the given
// rectangles are still stored.
constexpr unsigned kMostTextRects = 20;

// Cuts the text at each LF and drops one CR before it, so "a\r\nb" gives "a" and "b". Empty lines
// are kept, because XDW_SetOcrData matches a line to its rectangle by index. Text that ends in LF
// yields a last empty line, and empty text yields one empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

extern "C" {

int XDW_ApplyOcr(XDW_DOCUMENT_HANDLE handle, int page, int, void* option, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    const PageOcrOptions options = OcrOptionsOf(option);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    CheckPosition(page, document->Data().PageCount());
    // Commit is reached only when RecognizePage returns; a failure in it leaves by exception with
    // the savepoint uncommitted.
    Savepoint change(document->Data().Db());
    RecognizePage(document->Data(), page, options);
    change.Commit();
    return 0;
  });
}

int XDW_SetOcrData(XDW_DOCUMENT_HANDLE handle, int page, XDW_OCR_TEXTINFO* data, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    if (!data || data->nSize != XDW_SIZE_OCR_TEXTINFO) Fail(XDW_E_INVALIDARG);
    // A null pLineRect is accepted only with a count of 0, since the loop below reads the array
    // for each index under nLineRect.
    if (data->nLineRect < 0 || static_cast<unsigned>(data->nLineRect) > kMostTextRects ||
        (data->nLineRect > 0 && !data->pLineRect)) {
      Fail(XDW_E_INVALIDARG);
    }
    const std::string text = data->lpszText ? AnsiToUtf8(data->lpszText) : std::string();
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    const PageRecord record = ReadPage(document->Data(), page);
    if (!HasPageImage(record)) Fail(XDW_E_INVALID_OPERATION);
    // Each line of the text takes the rectangle of its number; rectangles given on a grid of
    // the record's size are laid over the page as shown.
    const std::vector<std::string> lines = Lines(text);
    std::vector<PageTextBox> boxes;
    for (size_t i = 0; i < lines.size(); ++i) {
      // An empty line gets no box but still uses up its number: for "a\n\nb", "b" is line index 2
      // and takes the third rectangle, and the second goes unused.
      if (lines[i].empty()) continue;
      imaging::TextRect rect;
      if (i < static_cast<size_t>(data->nLineRect)) {
        const XDW_RECT& r = data->pLineRect[i];
        rect = {r.left, r.top, r.right, r.bottom};
        // With a grid size of zero or less the rectangle is taken as given, which also keeps the
        // divisions below from dividing by zero.
        if (data->nWidth > 0 && data->nHeight > 0) {
          // Scales by page size over grid size: on a grid 1000 wide and a page of width 21000, 250
          // becomes 5250. The product is formed in long long because it can exceed an int before
          // the division brings it back; fractions are cut off.
          const auto x = [&](int v) { return static_cast<int>(static_cast<long long>(v) * record.width / data->nWidth); };
          const auto y = [&](int v) { return static_cast<int>(static_cast<long long>(v) * record.height / data->nHeight); };
          rect = {x(r.left), y(r.top), x(r.right), y(r.bottom)};
        }
      }
      boxes.push_back({lines[i], rect});
    }
    WritePageText(document->Data(), page, text, boxes);
    return 0;
  });
}

// Returns the byte count including the NUL, measured after the conversion to ANSI. A null buffer
// or a size of 0 or less only asks for that count: "hello" answers 6, a size of 5 then fails, and
// 6 copies. A page without text answers 0, not 1, and leaves the buffer untouched.
int XDW_GetPageTextToMemory(XDW_DOCUMENT_HANDLE handle, int page, char* buffer, int size, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    document->RequireDocument();
    document->Require(XDW_PERM_COPY);
    const std::string text = Utf8ToAnsi(ReadPageText(document->Data(), page));
    if (text.empty()) return 0;
    const int needed = static_cast<int>(text.size() + 1);
    if (!buffer || size <= 0) return needed;
    if (size < needed) Fail(XDW_E_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return needed;
  });
}

int XDW_RotatePageAuto(XDW_DOCUMENT_HANDLE handle, int page, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    const PageRecord record = ReadPage(document->Data(), page);
    // A page without an image (or without text to tell by) has no orientation to correct.
    if (!HasPageImage(record)) return 0;
    const imaging::Image shown = ShownPageImage(record);
    const imaging::OrientationGuess guess = WithImagingErrors([&] { return imaging::DetectOrientation(shown); });
    // Leaving the page alone also returns 0, so the caller cannot tell from the result whether the
    // page was turned.
    if (!guess.found || guess.degreesClockwise == 0 || guess.confidence < kLeastOrientationConfidence) return 0;
    RotatePage(document->Data(), page, guess.degreesClockwise);
    return 0;
  });
}

int XDW_ReducePageNoise(XDW_DOCUMENT_HANDLE handle, int page, int level, void*) {
  return Guard([&] {
    DocumentAccess document(handle);
    // The range is checked before anything else uses the level, because it is later cast straight
    // to imaging::NoiseLevel.
    if (level < XDW_OCR_NOISEREDUCTION_NORMAL || level > XDW_OCR_NOISEREDUCTION_STRONG) Fail(XDW_E_INVALIDARG);
    document->RequireDocument();
    document->Require(XDW_PERM_DOC_EDIT);
    const PageRecord record = ReadPage(document->Data(), page);
    // Only black-and-white image pages have specks to tell from their content.
    if (!HasPageImage(record) || record.imageDepth != 1) Fail(XDW_E_INVALID_OPERATION);
    // Works on the stored image, not on the shown one that XDW_RotatePageAuto examines, since the
    // result replaces the stored image. Decoding and cleaning both finish before
    // ReplaceStoredImage is called, so an imaging failure leaves the page as it was. The page's
    // own compressType is passed on with the new image.
    const imaging::Image cleaned = WithImagingErrors([&] {
      imaging::Image stored = imaging::DecodeStoredImage(record.image);
      return imaging::ReduceNoise(stored, static_cast<imaging::NoiseLevel>(level));
    });
    ReplaceStoredImage(document->Data(), page, cleaned, record.compressType);
    return 0;
  });
}

}  // extern "C"
