// Tesseract engines are expensive to start (the Japanese model takes most of a second), so each
// thread keeps one engine per language list; TessBaseAPI is not safe to share between threads.
#include "platform/imaging/Ocr.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/imaging/CodePoints.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/LeptonicaSetup.h"

namespace veskolm::platform::imaging {
namespace {

// Where Debian's language data packages install (Tesseract's compiled-in default).
constexpr const char* kSystemTessdata = "/usr/share/tesseract-ocr/5/tessdata/";

struct EngineDeleter {
  void operator()(tesseract::TessBaseAPI* api) const noexcept {
    if (!api) return;
    api->End();
    delete api;
  }
};
using Engine = std::unique_ptr<tesseract::TessBaseAPI, EngineDeleter>;

struct TextDeleter {
  void operator()(char* text) const noexcept { delete[] text; }
};
using EngineText = std::unique_ptr<char[], TextDeleter>;

tesseract::TessBaseAPI& ThreadEngine(const std::string& languages) {
  thread_local std::map<std::string, Engine> engines;
  auto found = engines.find(languages);
  if (found != engines.end()) return *found->second;
  LimitOcrThreads();
  Engine engine(new tesseract::TessBaseAPI());
  if (engine->Init(nullptr, languages.c_str(), tesseract::OEM_DEFAULT) != 0) {
    throw ImagingError(ImagingFailure::kOcrUnavailable, "OCR languages " + languages + " cannot be loaded");
  }
  engine->SetVariable("debug_file", "/dev/null");
  return *engines.emplace(languages, std::move(engine)).first->second;
}

tesseract::PageSegMode SegmentationOf(OcrLayout layout) {
  switch (layout) {
    case OcrLayout::kSingleColumn:
      return tesseract::PSM_SINGLE_COLUMN;
    case OcrLayout::kVerticalSingle:
      return tesseract::PSM_SINGLE_BLOCK_VERT_TEXT;
    default:
      return tesseract::PSM_AUTO;
  }
}

size_t CountCodePoints(const std::string& text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    NextCodePoint(text, at);
    ++count;
  }
  return count;
}

// Letters, digits and signs of Latin script, whose words need a blank between them.
bool IsLatin(char32_t c) { return c < 0x3000 && c != 0; }

char32_t FirstCodePoint(const std::string& text) {
  size_t at = 0;
  return text.empty() ? 0 : NextCodePoint(text, at);
}

char32_t LastCodePoint(const std::string& text) {
  char32_t last = 0;
  for (size_t at = 0; at < text.size();) last = NextCodePoint(text, at);
  return last;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

std::string HalfWidthAlphanumerics(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t c = NextCodePoint(text, at);
    if (c >= 0xff01 && c <= 0xff5e) c -= 0xfee0;
    if (c == 0x3000) c = ' ';
    AppendUtf8(out, c);
  }
  return out;
}

PixelRect Clip(const PixelRect& rect, int width, int height) {
  return {std::clamp(rect.left, 0, width), std::clamp(rect.top, 0, height), std::clamp(rect.right, 0, width),
          std::clamp(rect.bottom, 0, height)};
}

// Whether a blank goes between two words of a line (their texts as the engine gave them).
// Latin recognition separates words reliably; Japanese recognition splits a line into many
// words, often single characters (each full-width digit one word), so there only a wide gap
// between words of Latin letters keeps its blank, and other gaps become blanks only when the
// caller asks.
bool NeedsBlank(const OcrWord& previous, const std::string& previousRaw, const OcrWord& current,
                const std::string& currentRaw, bool japanese, bool insertSpaces) {
  if (!japanese) return true;
  const int gap = current.box.left - previous.box.right;
  const int height = std::max(current.box.bottom - current.box.top, 1);
  if (gap * 4 < height) return false;
  if (insertSpaces) return true;
  return IsLatin(LastCodePoint(previousRaw)) && IsLatin(FirstCodePoint(currentRaw)) &&
         CountCodePoints(previousRaw) > 1 && CountCodePoints(currentRaw) > 1;
}

// Collects the words of the last recognition, numbering lines on from `line`.
void CollectWords(tesseract::TessBaseAPI& engine, const OcrOptions& options, int& line, OcrResult& result) {
  std::unique_ptr<tesseract::ResultIterator> it(engine.GetIterator());
  if (!it || it->Empty(tesseract::RIL_SYMBOL)) return;
  const bool japanese = options.languages.find("jpn") != std::string::npos ||
                        options.layout == OcrLayout::kVerticalSingle || options.layout == OcrLayout::kVerticalAuto;
  const size_t firstWord = result.words.size();
  std::string lineText;
  std::string previousRaw;
  std::string currentRaw;
  const auto endLine = [&] {
    if (lineText.empty()) return;
    if (!result.text.empty()) result.text += "\r\n";
    result.text += lineText;
    lineText.clear();
  };
  bool started = false;
  do {
    if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
      endLine();
      if (started) ++line;
    }
    if (it->IsAtBeginningOf(tesseract::RIL_WORD)) {
      OcrWord word;
      word.line = line;
      it->BoundingBox(tesseract::RIL_WORD, &word.box.left, &word.box.top, &word.box.right, &word.box.bottom);
      EngineText raw(it->GetUTF8Text(tesseract::RIL_WORD));
      if (!currentRaw.empty()) previousRaw = currentRaw;
      currentRaw = raw ? raw.get() : "";
      if (!lineText.empty() && !currentRaw.empty() && result.words.size() > firstWord &&
          NeedsBlank(result.words.back(), previousRaw, word, currentRaw, japanese, options.insertSpaces)) {
        lineText += ' ';
      }
      result.words.push_back(std::move(word));
      started = true;
    }
    if (!started) continue;
    EngineText symbol(it->GetUTF8Text(tesseract::RIL_SYMBOL));
    if (!symbol || symbol[0] == 0) continue;
    const std::string text = options.halfWidthAlphanumerics ? HalfWidthAlphanumerics(symbol.get()) : symbol.get();
    OcrWord& word = result.words.back();
    PixelRect box;
    it->BoundingBox(tesseract::RIL_SYMBOL, &box.left, &box.top, &box.right, &box.bottom);
    const size_t count = CountCodePoints(text);
    for (size_t i = 0; i < count; ++i) word.characters.push_back(box);
    word.text += text;
    lineText += text;
  } while (it->Next(tesseract::RIL_SYMBOL));
  endLine();
  ++line;
  // A word the engine gave no characters for carries nothing to find.
  std::erase_if(result.words, [](const OcrWord& word) { return word.text.empty(); });
}

}  // namespace

bool OcrDataInstalled() {
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  std::string folder = prefix && *prefix ? prefix : kSystemTessdata;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return access((folder + "jpn.traineddata").c_str(), R_OK) == 0 &&
         access((folder + "eng.traineddata").c_str(), R_OK) == 0;
}

void LimitOcrThreads() {
  // OMP_THREAD_LIMIT only counts when it is in the environment before the OpenMP run time
  // starts, which it may already have done when this library is loaded into a program; so the
  // limit is also set for the calling thread directly.
  setenv("OMP_THREAD_LIMIT", "1", 0);
  thread_local bool limited = false;
  if (limited) return;
  omp_set_num_threads(1);
  omp_set_max_active_levels(0);
  limited = true;
}

OcrResult RecognizeText(const Image& image, const OcrOptions& options) {
  if (image.Empty()) throw ImagingError(ImagingFailure::kInvalidArgument, "no image");
  EnsureLeptonicaQuiet();
  std::string languages = options.languages.empty() ? "jpn+eng" : options.languages;
  if (options.layout == OcrLayout::kVerticalSingle || options.layout == OcrLayout::kVerticalAuto) {
    languages = "jpn_vert";
  }
  tesseract::TessBaseAPI& engine = ThreadEngine(languages);
  LimitOcrThreads();
  engine.SetPageSegMode(SegmentationOf(options.layout));
  engine.SetImage(image.Get());
  engine.SetSourceResolution(std::max(image.XRes(), image.YRes()));

  OcrResult result;
  int line = 0;
  if (options.areas.empty()) {
    if (engine.Recognize(nullptr) != 0) throw ImagingError(ImagingFailure::kOcrUnavailable, "recognition failed");
    CollectWords(engine, options, line, result);
  } else {
    for (const PixelRect& area : options.areas) {
      const PixelRect clipped = Clip(area, image.Width(), image.Height());
      if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) continue;
      engine.SetRectangle(clipped.left, clipped.top, clipped.right - clipped.left, clipped.bottom - clipped.top);
      if (engine.Recognize(nullptr) != 0) throw ImagingError(ImagingFailure::kOcrUnavailable, "recognition failed");
      const size_t before = result.text.size();
      OcrResult part;
      CollectWords(engine, options, line, part);
      if (before > 0 && !part.text.empty()) result.text += "\r\n";
      result.text += part.text;
      for (OcrWord& word : part.words) result.words.push_back(std::move(word));
    }
  }
  engine.Clear();
  return result;
}

OrientationGuess DetectOrientation(const Image& image) {
  if (image.Empty()) throw ImagingError(ImagingFailure::kInvalidArgument, "no image");
  EnsureLeptonicaQuiet();
  tesseract::TessBaseAPI& engine = ThreadEngine("osd");
  LimitOcrThreads();
  engine.SetPageSegMode(tesseract::PSM_OSD_ONLY);
  engine.SetImage(image.Get());
  engine.SetSourceResolution(std::max(image.XRes(), image.YRes()));
  OrientationGuess guess;
  int degrees = 0;
  float confidence = 0;
  const char* script = nullptr;
  float scriptConfidence = 0;
  if (engine.DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence)) {
    // The engine reports how far the page is turned clockwise; undoing it turns it back.
    guess.degreesClockwise = (360 - ((degrees % 360) + 360) % 360) % 360;
    guess.confidence = confidence;
    guess.found = true;
  }
  engine.Clear();
  return guess;
}

}  // namespace veskolm::platform::imaging
