// AppAnnoImportClass: turns the annotations of page 1 of a document into macro text that a macro
// step, run on the pages of other documents, uses to paste them again at the same distance from
// a chosen page corner; and lists page 1's rectangles as entries of the OCR area list. The import
// dialog makes one object per press of its OK button. It needs no window: its errors are shown
// through the thread's UI services, and the document is read through the thread's document API.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/editor/AnnoImportSets.h"

namespace veskolm::docuworks {
class DocuWorksAnnotationClass;
class DocuWorksFileClass;
}  // namespace veskolm::docuworks

namespace veskolm::gui::editor {

class AppAnnoImportClass {
 public:
  AppAnnoImportClass();
  ~AppAnnoImportClass();
  AppAnnoImportClass(const AppAnnoImportClass&) = delete;
  AppAnnoImportClass& operator=(const AppAnnoImportClass&) = delete;

  // The document last named; an empty file name given to Import or ImportRect reuses it.
  const std::string& ImportFileName() const { return importFileName_; }
  void SetImportFileName(const std::string& value) { importFileName_ = value; }

  // The rectangles of the last ImportRect, each "X,Y,width,height" in whole millimetres
  // (truncated toward zero), in the page's order.
  const std::vector<std::string>& RectList() const { return rectList_; }

  // Lists the top-level rectangle annotations of page 1 in RectList (emptied first). A name that
  // is blank or does not end in "XDW" (any letter case) lists nothing. An error is shown in a
  // box (number, " : ", description) and keeps what was listed before it; nothing is raised.
  void ImportRect(const std::string& vFileName);

  // The macro text for the top-level annotations of page 1: texts, rectangles, bitmaps, straight
  // lines and date stamps, placed from vBasePoint ("左上", "右上", "左下", "右下"; any other text
  // writes no paste lines), each block headed by a note line with vBaseName ("Import" when it is
  // blank). Empty for a page without annotations, and for a blank name or one that does not end
  // in "XDW" (any letter case). An error is shown in a box (number, " : ", description) and
  // gives an empty text; nothing is raised. The document is opened for update and never saved.
  std::string Import(const std::string& vFileName, const std::string& vBaseName,
                     const std::string& vBasePoint);

  // Whether the last Import or ImportRect ended in an error (already shown in its box), which
  // an empty text alone does not tell from a page without annotations.
  bool Failed() const { return failed_; }

 private:
  using Annotation = docuworks::DocuWorksAnnotationClass;
  using File = docuworks::DocuWorksFileClass;

  // The paste line of a block from the X and Y arguments.
  using PasteLine = std::function<std::string(const std::string& vX, const std::string& vY)>;

  // One block per annotation kind: note lines, the lines of a new set, the paste line.
  void AddTextAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                              const std::string& vBasePoint);
  void AddRectAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                              const std::string& vBasePoint);
  void AddLineAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                              const std::string& vBasePoint);
  void AddBitmapAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                                const std::string& vBasePoint);
  void AddDateStampAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                                   const std::string& vBasePoint);
  // Appends a block: vHead, then the paste line for the position (vX, vY) seen from the corner
  // and a blank line; no paste line when vBasePoint names no corner.
  void AddBlock(const std::string& vHead, std::int64_t vX, std::int64_t vY, const File& vFile,
                const std::string& vBasePoint, const PasteLine& vPasteLine);
  std::string NoteLine() const;

  // The set of the annotation's attributes, found or made (AppAnnoImportClassSets.cpp).
  ChosenSet GetFontSetKey(Annotation& vAnnotation);
  ChosenSet GetRectSetKey(Annotation& vAnnotation);
  ChosenSet GetLineSetKey(Annotation& vAnnotation);
  ChosenSet GetStampSetKey(Annotation& vAnnotation);
  void ClearSets();

  std::string importFileName_;
  std::string baseName_;
  std::string macroText_;
  std::vector<std::string> rectList_;
  bool failed_ = false;
  AnnoImportSets fontSets_{"FontSet"};
  AnnoImportSets rectSets_{"RectSet"};
  AnnoImportSets lineSets_{"LineSet"};
  AnnoImportSets stampSets_{"StampSet"};
};

}  // namespace veskolm::gui::editor
