// Text recognition on page images with Tesseract: the text of the page or of chosen areas, with
// the box of every word and character (for text search), and the orientation of a page (for
// automatic rotation). Each thread has its own engines, started on first use and kept.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/Image.h"

namespace veskolm::platform::imaging {

// A rectangle in pixels: left and top inside, right and bottom just outside.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

struct OcrWord {
  std::string text;                  // UTF-8
  PixelRect box;
  int line = 0;                      // running number of the text line, from 0
  std::vector<PixelRect> characters;  // one box per character of `text` when known, else empty
};

enum class OcrLayout {
  kAuto,            // blocks and columns found by the engine
  kSingleColumn,    // one column of horizontal lines
  kVerticalSingle,  // one column of vertical (top-to-bottom) lines
  kVerticalAuto,    // vertical text, blocks found by the engine
};

struct OcrOptions {
  std::string languages = "jpn+eng";  // Tesseract language list
  OcrLayout layout = OcrLayout::kAuto;
  bool insertSpaces = false;           // keep blanks between Japanese words
  bool halfWidthAlphanumerics = false;  // full-width letters and digits become half-width
  std::vector<PixelRect> areas;          // empty: the whole page
};

struct OcrResult {
  std::string text;  // lines separated by CR LF
  std::vector<OcrWord> words;
};

// Recognises the image. Raises kOcrUnavailable when the engine or a language cannot start.
OcrResult RecognizeText(const Image& image, const OcrOptions& options);

struct OrientationGuess {
  int degreesClockwise = 0;  // the turn that makes the page upright: 0, 90, 180 or 270
  double confidence = 0;     // the engine's confidence; small values mean "no idea"
  bool found = false;        // false when the page has too little text to tell
};

// The orientation of the text on the page. Raises kOcrUnavailable without the `osd` data.
OrientationGuess DetectOrientation(const Image& image);

// Whether the engine's data for Japanese and English are installed (looked up where the engine
// looks: $TESSDATA_PREFIX, else the system's folder), without starting an engine.
bool OcrDataInstalled();

// Starts nothing by itself: makes sure Tesseract's OpenMP threads are limited to one for the
// calling thread (Tesseract's own threads oversubscribe the cores when pages run in parallel).
void LimitOcrThreads();

}  // namespace veskolm::platform::imaging
