// The engine works on pixels; areas go in and boxes come out in 1/100 mm of the page as shown.
#include "platform/xdw/PageOcr.h"

#include <algorithm>

#include "platform/imaging/Transform.h"
#include "platform/xdw/ImagingFailure.h"
#include "platform/xdw/PageImage.h"
#include "platform/xdw/PageText.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"
#include "xdwapi_image.h"

namespace veskolm::platform::xdw {
namespace {

// Reads a caller's option record into PageOcrOptions, then recognises a page with those options
// and stores the text with its boxes. OcrOptionsOf settles the differences between record
// versions, so RecognizePage sees a single form. Areas stay in page units until RecognizePage
// knows the resolution of the shown image, and the engine's pixel boxes are converted back with
// that same resolution before WritePageText takes them.
constexpr unsigned kMostAreas = 20;

imaging::OcrLayout LayoutOf(int column) {
  switch (column) {
    case XDW_OCR_COLUMN_HORIZONTAL_SINGLE:
      return imaging::OcrLayout::kSingleColumn;
    case XDW_OCR_COLUMN_VERTICAL_SINGLE:
      return imaging::OcrLayout::kVerticalSingle;
    case XDW_OCR_COLUMN_VERTICAL_MULTI:
      return imaging::OcrLayout::kVerticalAuto;
    default:
      return imaging::OcrLayout::kAuto;
  }
}

std::string LanguagesOfBits(int bits) {
  const bool japanese = (bits & XDW_OCR_MULTIPLELANGUAGES_JAPANESE) != 0;
  const bool english = (bits & XDW_OCR_MULTIPLELANGUAGES_ENGLISH) != 0;
  // Languages without installed data are left out; nothing left reads both installed ones.
  if (japanese && !english) return "jpn";
  if (english && !japanese) return "eng";
  return "jpn+eng";
}

// The V5 and V7 records hold one language code, unlike the bit set of V9. A code other than these
// two selects both languages.
std::string LanguagesOfCode(int code) {
  if (code == XDW_OCR_LANGUAGE_JAPANESE) return "jpn";
  if (code == XDW_OCR_LANGUAGE_ENGLISH) return "eng";
  return "jpn+eng";
}

// With a zero count the pointers are not looked at, so they may be null. `cell` points to a
// pointer to one contiguous array of rectangles, not to an array of pointers.
void AddAreas(PageOcrOptions& options, unsigned count, XDW_RECT* const* cell) {
  if (count == 0) return;
  if (count > kMostAreas || !cell || !*cell) Fail(XDW_E_INVALIDARG);
  for (unsigned i = 0; i < count; ++i) {
    const XDW_RECT& r = (*cell)[i];
    options.recognition.areas.push_back({r.left, r.top, r.right, r.bottom});
  }
}

}  // namespace

PageOcrOptions OcrOptionsOf(const void* record) {
  if (!record) Fail(XDW_E_INVALIDARG);
  PageOcrOptions options;
  // The first int of the record is its size and decides which struct it is cast to; no other field
  // may be read before that.
  switch (*static_cast<const int*>(record)) {
    // This record sets neither half-width characters nor areas, so those keep the defaults of
    // PageOcrOptions.
    case XDW_SIZE_OCR_OPTION_V5: {
      const auto* v5 = static_cast<const XDW_OCR_OPTION_V5*>(record);
      options.noiseLevel = v5->nNoiseReduction;
      options.recognition.languages = LanguagesOfCode(v5->nLanguage);
      options.recognition.insertSpaces = v5->nInsertSpaceCharacter != 0;
      options.recognition.layout = LayoutOf(v5->nColumn);
      break;
    }
    case XDW_SIZE_OCR_OPTION_V7: {
      const auto* v7 = static_cast<const XDW_OCR_OPTION_V7*>(record);
      options.noiseLevel = v7->nNoiseReduction;
      options.recognition.languages = LanguagesOfCode(v7->nLanguage);
      options.recognition.insertSpaces = v7->nInsertSpaceCharacter != 0;
      options.recognition.layout = LayoutOf(v7->nColumn);
      options.recognition.halfWidthAlphanumerics = v7->nHalfSizeChar != 0;
      AddAreas(options, v7->nAreaNum, v7->pAreaRects);
      break;
    }
    case XDW_SIZE_OCR_OPTION_V9: {
      const auto* v9 = static_cast<const XDW_OCR_OPTION_V9*>(record);
      options.noiseLevel = v9->nNoiseReduction;
      options.recognition.languages = LanguagesOfBits(v9->nLanguage);
      options.recognition.insertSpaces = v9->nInsertSpaceCharacter != 0;
      options.recognition.layout = LayoutOf(v9->nColumn);
      options.recognition.halfWidthAlphanumerics = v9->nHalfSizeChar != 0;
      AddAreas(options, v9->nAreaNum, v9->pAreaRects);
      break;
    }
    default:
      Fail(XDW_E_INVALIDARG);
  }
  // An out-of-range noise level turns reduction off instead of failing. This also keeps the value
  // within the known levels when RecognizePage casts it to NoiseLevel.
  if (options.noiseLevel < XDW_OCR_NOISEREDUCTION_NONE || options.noiseLevel > XDW_OCR_NOISEREDUCTION_STRONG) {
    options.noiseLevel = XDW_OCR_NOISEREDUCTION_NONE;
  }
  return options;
}

void RecognizePage(Container& container, int position, const PageOcrOptions& options) {
  const PageRecord page = ReadPage(container, position);
  if (!HasPageImage(page)) Fail(XDW_E_INVALID_OPERATION);
  imaging::Image shown = ShownPageImage(page);
  const int xres = shown.XRes();
  const int yres = shown.YRes();
  // Areas are converted in a copy, so the caller's options stay in page units and can serve
  // another page with a different resolution. A left edge of 2540 becomes pixel 300 at 300 dpi.
  imaging::OcrOptions recognition = options.recognition;
  for (imaging::PixelRect& area : recognition.areas) {
    area = {PageUnitsToPixels(area.left, xres), PageUnitsToPixels(area.top, yres),
            PageUnitsToPixels(area.right, xres), PageUnitsToPixels(area.bottom, yres)};
  }
  const imaging::OcrResult result = WithImagingErrors([&] {
    // Specks only confuse the engine; the page itself keeps them.
    if (options.noiseLevel != XDW_OCR_NOISEREDUCTION_NONE && shown.Depth() == 1) {
      shown = imaging::ReduceNoise(shown, static_cast<imaging::NoiseLevel>(options.noiseLevel));
    }
    return imaging::RecognizeText(shown, recognition);
  });
  std::vector<PageTextBox> boxes;
  for (const imaging::OcrWord& word : result.words) {
    // One box per character where the engine gives them, so hits are exact.
    std::vector<std::string> characters;
    // Splits UTF-8 by the lead byte: 0x41 takes one byte, 0xC3 two, 0xE3 three and 0xF0 four. A
    // sequence cut short at the end yields just the bytes left, since substr stops there.
    for (size_t at = 0; at < word.text.size();) {
      const unsigned char lead = static_cast<unsigned char>(word.text[at]);
      const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
      characters.push_back(word.text.substr(at, length));
      at += length;
    }
    // Character boxes can be paired with characters by index only when both counts match;
    // otherwise the whole word gets one box.
    const bool exact = characters.size() == word.characters.size();
    const auto toUnits = [&](const imaging::PixelRect& r) {
      return imaging::TextRect{PixelsToPageUnits(r.left, xres), PixelsToPageUnits(r.top, yres),
                               PixelsToPageUnits(r.right, xres), PixelsToPageUnits(r.bottom, yres)};
    };
    if (!exact) {
      boxes.push_back({word.text, toUnits(word.box)});
      continue;
    }
    for (size_t i = 0; i < characters.size(); ++i) boxes.push_back({characters[i], toUnits(word.characters[i])});
  }
  // Boxes are passed in the shown orientation, which WritePageText expects. An empty result still
  // replaces the page's earlier text and boxes.
  WritePageText(container, position, result.text, boxes);
}

}  // namespace veskolm::platform::xdw
