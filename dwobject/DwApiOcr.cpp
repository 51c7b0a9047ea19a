// DwApi members for OCR, page text and text search: the three OCR option forms with their area
// lists, the OCR text record, the page text read in two calls, and a search that collects the
// rectangles of every hit as one text.
#include <cstdio>

#include "dwobject/DwApi.h"
#include "dwobject/DwApiCalls.h"

namespace veskolm::dwobject {
namespace {

// Turns keyword texts into the numbers of the OCR option records kept in the shared CDocuWorks
// object, and passes those records to the document API library. ApplyOcr, ApplyOcrV7 and
// ApplyOcrV9 hand over separate stored records, so the matching setter has to run first. Areas for
// the V7 and V9 records must be added before their setter, which takes over the count, whereas the
// OCR text record follows its rectangles at once. Page text and text search need no stored options
// and return their result as text.
int NoiseCode(const std::string& keyword, bool thirdForm) {
  if (keyword == "NORMAL") return XDW_OCR_NOISEREDUCTION_NORMAL;
  if (keyword == "WEAK") return XDW_OCR_NOISEREDUCTION_WEAK;
  if (keyword == "STRONG") return XDW_OCR_NOISEREDUCTION_STRONG;
  (void)thirdForm;  // "NONE" and anything else: no noise reduction in every form
  return XDW_OCR_NOISEREDUCTION_NONE;
}

// Compares the whole keyword, case included. The caller picks the fallback, because the first
// record form falls back to Japanese and the V7 form to automatic detection.
int LanguageCode(const std::string& keyword, int otherwise) {
  if (keyword == "JAPANESE") return XDW_OCR_LANGUAGE_JAPANESE;
  if (keyword == "ENGLISH") return XDW_OCR_LANGUAGE_ENGLISH;
  return otherwise;
}

// Looks for each language word anywhere in the text, so several can be combined in any order and
// with any separator: "THAI,KOREAN" gives 0x20 | 0x80 = 0xA0. Matching is case-sensitive.
int LanguageBits(const std::string& text) {
  static const struct {
    const char* word;
    int bit;
  } kWords[] = {{"JAPANESE", 0x40},  {"ENGLISH", 0x2},   {"SIMPLIFIED_CHINESE", 0x8}, {"TRADITIONAL_CHINESE", 0x10},
                {"THAI", 0x20},      {"KOREAN", 0x80},   {"VIETNAMESE", 0x100},       {"INDONESIAN", 0x200},
                {"MALAY", 0x400},    {"TAGALOG", 0x800}};
  int bits = 0;
  for (const auto& entry : kWords) {
    if (text.find(entry.word) != std::string::npos) bits |= entry.bit;
  }
  // With no known word, empty text included, the result is 0x42, the same as for
  // "JAPANESE,ENGLISH" (0x40 | 0x2).
  return bits == 0 ? 0x42 : bits;
}

int FormCode(const std::string& keyword) {
  if (keyword == "TABLE") return 1;
  if (keyword == "WRITING") return 2;
  return 0;  // "AUTO" and anything else
}

int ColumnCode(const std::string& keyword) {
  if (keyword == "HORIZONTAL_SINGLE") return XDW_OCR_COLUMN_HORIZONTAL_SINGLE;
  if (keyword == "HORIZONTAL_MULTI") return XDW_OCR_COLUMN_HORIZONTAL_MULTI;
  if (keyword == "VERTICAL_SINGLE") return XDW_OCR_COLUMN_VERTICAL_SINGLE;
  if (keyword == "VERTICAL_MULTI") return XDW_OCR_COLUMN_VERTICAL_MULTI;
  return XDW_OCR_COLUMN_AUTO;
}

// An unlisted keyword lands on the middle level 2, not on the lowest number.
int EngineLevelCode(const std::string& keyword) {
  if (keyword == "SPEED") return 1;
  if (keyword == "ACCURACY") return 3;
  return 2;  // "STANDARD" and anything else
}

int MixedRateCode(const std::string& keyword) {
  if (keyword == "JAPANESE") return 1;
  if (keyword == "ENGLISH") return 3;
  return 2;  // "BALANCED" and anything else
}

// The count is also the index of the next free slot. Clearing a list resets just this count, so
// the old rectangles stay in the array and are overwritten from slot 0 on. The callers store 0 in
// lastError whether or not the rectangle was taken.
void AddRect(std::array<XDW_RECT, kMostOcrRects>& rects, std::uint32_t& count, std::int32_t left, std::int32_t top,
             std::int32_t right, std::int32_t bottom) {
  if (count >= kMostOcrRects) return;  // the 21st and later are dropped
  rects[count++] = {left, top, right, bottom};
}

}  // namespace

void DwApi::SetOcrOption(const std::string& vNoiseReduction, const std::string& vLanguage, int vInsertSpaceCharacter,
                         int vJapaneseKnowledgeProcessing, const std::string& vForm, const std::string& vColumn,
                         int vDisplayProcess, int vAutoDeskew) {
  if (!w_) return;
  // The values are matched to the record by position, so their order must follow the field order
  // of the record, with its size first.
  w_->ocrOptionV5 = {XDW_SIZE_OCR_OPTION_V5,
                     NoiseCode(vNoiseReduction, false),
                     LanguageCode(vLanguage, XDW_OCR_LANGUAGE_JAPANESE),
                     vInsertSpaceCharacter,
                     vJapaneseKnowledgeProcessing,
                     FormCode(vForm),
                     ColumnCode(vColumn),
                     vDisplayProcess,
                     vAutoDeskew};
  w_->lastError = 0;
}

void DwApi::SetOcrOptionV7(const std::string& vNoiseReduction, const std::string& vLanguage,
                           int vInsertSpaceCharacter, const std::string& vForm, const std::string& vColumn,
                           int vDisplayProcess, int vAutoDeskew, int vPriority, const std::string& vEngineLevel,
                           const std::string& vLanguageMixedRate, int vHalfSizeChar) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  XDW_OCR_OPTION_V7& o = w.ocrOptionV7;
  // The record is reused between calls; resetting it keeps values of an earlier call out of fields
  // that are not assigned below.
  o = {};
  o.nSize = XDW_SIZE_OCR_OPTION_V7;
  o.nNoiseReduction = NoiseCode(vNoiseReduction, false);
  o.nLanguage = LanguageCode(vLanguage, XDW_OCR_LANGUAGE_AUTO);
  o.nInsertSpaceCharacter = vInsertSpaceCharacter;
  // This form has no parameter for the setting, so it is fixed at 0, while SetOcrOption passes its
  // caller's value on.
  o.nJapaneseKnowledgeProcessing = 0;
  o.nForm = FormCode(vForm);
  o.nColumn = ColumnCode(vColumn);
  o.nDisplayProcess = vDisplayProcess;
  o.nAutoDeskew = vAutoDeskew;
  // The areas count as they are now: areas added or cleared later wait for the next setter.
  o.nAreaNum = w.ocrAreaCountV7;
  // The record receives the address of a wrapper member, not a copy of the areas, and null when
  // there are none. The wrapper must therefore outlive every use of the record.
  o.pAreaRects = w.ocrAreaCountV7 != 0 ? &w.ocrAreaCellV7 : nullptr;
  o.nPriority = vPriority;
  o.nEngineLevel = EngineLevelCode(vEngineLevel);
  o.nLanguageMixedRate = MixedRateCode(vLanguageMixedRate);
  o.nHalfSizeChar = vHalfSizeChar;
  w.lastError = 0;
}

void DwApi::SetOcrOptionV7AddRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (!w_) return;
  // V7 and V9 keep separate lists and counts, so an area added here has no effect on ApplyOcrV9.
  AddRect(w_->ocrAreasV7, w_->ocrAreaCountV7, left, top, right, bottom);
  w_->lastError = 0;
}

void DwApi::SetOcrOptionV7ClearRect() {
  // Unlike adding, clearing leaves lastError alone. An option record that was already set keeps
  // its area count until its setter runs again.
  if (w_) w_->ocrAreaCountV7 = 0;
}

void DwApi::SetOcrOptionV9(const std::string& vNoiseReduction, const std::string& vLanguage,
                           int vInsertSpaceCharacter, const std::string& vForm, const std::string& vColumn,
                           int vDisplayProcess, int vAutoDeskew, int vPriority, const std::string& vEngineLevel,
                           int vHalfSizeChar) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  XDW_OCR_OPTION_V9& o = w.ocrOptionV9;
  o = {};
  o.nSize = XDW_SIZE_OCR_OPTION_V9;
  o.nNoiseReduction = NoiseCode(vNoiseReduction, true);
  // This form takes a set of language bits where the two earlier forms take a single language
  // code.
  o.nLanguage = LanguageBits(vLanguage);
  o.nInsertSpaceCharacter = vInsertSpaceCharacter;
  o.nForm = FormCode(vForm);
  o.nColumn = ColumnCode(vColumn);
  o.nDisplayProcess = vDisplayProcess;
  o.nAutoDeskew = vAutoDeskew;
  // As in the V7 form, the count is a snapshot: two areas added before this call give 2, and a
  // third added afterwards counts only once this setter has run again.
  o.nAreaNum = w.ocrAreaCountV9;
  o.pAreaRects = w.ocrAreaCountV9 != 0 ? &w.ocrAreaCellV9 : nullptr;
  o.nPriority = vPriority;
  o.nEngineLevel = EngineLevelCode(vEngineLevel);
  o.nHalfSizeChar = vHalfSizeChar;
  w.lastError = 0;
}

void DwApi::SetOcrOptionV9AddRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (!w_) return;
  AddRect(w_->ocrAreasV9, w_->ocrAreaCountV9, left, top, right, bottom);
  w_->lastError = 0;
}

void DwApi::SetOcrOptionV9ClearRect() {
  if (w_) w_->ocrAreaCountV9 = 0;
}

void DwApi::ApplyOcr(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* apply = XDW_FUNCTION(w, XDW_ApplyOcr);
  if (!apply || !w.RequireDocument()) return;
  // The engine constant is the same in the three apply members; they differ in the record passed,
  // which goes as its setter left it.
  w.lastError = apply(w.documentHandle, vPage, XDW_OCR_ENGINE_DEFAULT, &w.ocrOptionV5, nullptr);
}

void DwApi::ApplyOcrV7(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* apply = XDW_FUNCTION(w, XDW_ApplyOcr);
  if (!apply || !w.RequireDocument()) return;
  w.lastError = apply(w.documentHandle, vPage, XDW_OCR_ENGINE_DEFAULT, &w.ocrOptionV7, nullptr);
}

void DwApi::ApplyOcrV9(int vPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* apply = XDW_FUNCTION(w, XDW_ApplyOcr);
  if (!apply || !w.RequireDocument()) return;
  w.lastError = apply(w.documentHandle, vPage, XDW_OCR_ENGINE_DEFAULT, &w.ocrOptionV9, nullptr);
}

std::string DwApi::GetPageTextToMemory(int vPage) {
  if (!w_) return {};
  CDocuWorks& w = *w_;
  auto* get = XDW_FUNCTION(w, XDW_GetPageTextToMemory);
  if (!get || !w.RequireDocument()) return w.pageText;  // the text of the call before
  // Emptied before the query, so that a failure from here on does not return the text of an
  // earlier page.
  w.pageText.clear();
  // A null buffer of length 0 asks only for the size needed; the second call then fills a buffer
  // of that size.
  const int size = get(w.documentHandle, vPage, nullptr, 0, nullptr);
  w.lastError = size;
  // Zero means there is no text and a negative value is an error code. Both return empty text, and
  // lastError tells them apart.
  if (size <= 0) return w.pageText;
  std::string buffer(static_cast<size_t>(size), '\0');
  w.lastError = get(w.documentHandle, vPage, buffer.data(), size, nullptr);
  w.pageText = TextOfBuffer(buffer.data(), buffer.size());
  return w.pageText;
}

void DwApi::SetOcrTextInfo(int width, int height, std::int32_t charset, const std::string& text) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  // The converted text is kept in the wrapper because the record below holds a pointer into it; a
  // local string would be gone by the time SetOcrData uses the record.
  w.ocrText = Ansi(text);
  w.ocrTextInfo = {XDW_SIZE_OCR_TEXTINFO,
                   width,
                   height,
                   charset,
                   w.ocrText.data(),
                   static_cast<int>(w.ocrTextRectCount),
                   w.ocrTextRectCount != 0 ? w.ocrTextRects.data() : nullptr};
  w.lastError = 0;
}

void DwApi::SetOcrTextInfoAddRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  AddRect(w.ocrTextRects, w.ocrTextRectCount, left, top, right, bottom);
  w.ocrTextInfo.nLineRect = static_cast<int>(w.ocrTextRectCount);
  // The pointer is set on each addition because SetOcrTextInfoClearRect makes it null. Rectangles
  // may thus be added before or after SetOcrTextInfo.
  w.ocrTextInfo.pLineRect = w.ocrTextRects.data();
  w.lastError = 0;
}

void DwApi::SetOcrTextInfoClearRect() {
  if (!w_) return;
  w_->ocrTextRectCount = 0;
  w_->ocrTextInfo.nLineRect = 0;
  w_->ocrTextInfo.pLineRect = nullptr;
}

void DwApi::SetOcrData(int nPage) {
  if (!w_) return;
  CDocuWorks& w = *w_;
  auto* set = XDW_FUNCTION(w, XDW_SetOcrData);
  if (!set || !w.RequireDocument()) return;
  // The record goes as it stands. Adding rectangles fills only its two rectangle fields, so
  // SetOcrTextInfo must have run for the size, character set and text to be there.
  w.lastError = set(w.documentHandle, nPage, &w.ocrTextInfo, nullptr);
}

std::string DwApi::FindTextEx(int vPage, const std::string& vText, int vIgnoreCase, int vIgnoreWidth,
                              int vIgnoreHirakata) {
  if (!w_) return {};
  CDocuWorks& w = *w_;
  auto* find = XDW_FUNCTION(w, XDW_FindTextInPage);
  auto* next = XDW_FUNCTION(w, XDW_FindNext);
  auto* count = XDW_FUNCTION(w, XDW_GetNumberOfRectsInFoundObject);
  auto* rect = XDW_FUNCTION(w, XDW_GetRectInFoundObject);
  // All four functions are required before the search starts, so that no search begins whose hits
  // could not be read or stepped through.
  if (!find || !next || !count || !rect || !w.RequireDocument()) return {};
  // Any non-zero argument switches its flag on, and the flags are combined by OR into one number.
  XDW_FIND_TEXT_OPTION option{static_cast<int>(sizeof(XDW_FIND_TEXT_OPTION)),
                              (vIgnoreCase ? XDW_FTO_IGNORECASE : 0) | (vIgnoreWidth ? XDW_FTO_IGNOREWIDTH : 0) |
                                  (vIgnoreHirakata ? XDW_FTO_IGNOREHIRAKATA : 0),
                              0, 0};
  const std::string text = Ansi(vText);
  w.lastError = find(w.documentHandle, vPage, text.c_str(), &option, &w.foundHandle, nullptr);
  if (w.lastError != 0) return {};
  std::string result;
  // The handle stands for the current hit, and 0 ends the loop. A search without hits therefore
  // returns empty text with lastError 0, which separates it from a failure.
  while (w.foundHandle != 0) {
    const int rects = count(w.foundHandle, nullptr);
    // A negative count is an error code. Here and at the failures below, hits gathered so far are
    // dropped, so a caller never gets a partial list.
    if (rects < 0) {
      w.lastError = rects;
      return {};
    }
    std::string hit;
    // The library numbers the rectangles of a hit from 1, hence the inclusive upper bound.
    for (int i = 1; i <= rects; ++i) {
      w.lastError = rect(w.foundHandle, i, &w.foundRect, &w.foundStatus, nullptr);
      if (w.lastError != 0) return {};
      // Five 32-bit numbers of at most 11 characters, four commas and the terminator need 60
      // bytes, so 64 hold any piece.
      char piece[64];
      // Right and bottom are turned into width and height: a rectangle 100,200,400,260 with status
      // 0 becomes "100,200,300,60,0".
      std::snprintf(piece, sizeof piece, "%d,%d,%d,%d,%d", w.foundRect.left, w.foundRect.top,
                    w.foundRect.right - w.foundRect.left, w.foundRect.bottom - w.foundRect.top, w.foundStatus);
      if (i > 1) hit += '|';
      hit += piece;
    }
    if (!result.empty()) result += '/';
    result += hit;
    // Moves the same handle on to the next hit; without this step the loop would read the first
    // hit forever.
    w.lastError = next(&w.foundHandle, nullptr);
    if (w.lastError != 0) return {};
  }
  return result;
}

}  // namespace veskolm::dwobject
