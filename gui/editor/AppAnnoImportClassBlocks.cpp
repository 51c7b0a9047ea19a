// AppAnnoImportClass: the block of macro text for one annotation, and the corner expressions that
// keep a pasted annotation at its distance from the chosen corner of any page.
#include <cstdint>
#include <optional>

#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "gui/editor/AppAnnoImportClass.h"
#include "gui/editor/MacroArgumentEscape.h"

namespace veskolm::gui::editor {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kBitmapNote =
    "#以下の「フルパスファイル名」にビットマップのファイル名をフルパスで記述してください。";
// A straight line's extent is read with a margin of this much on every side.
constexpr std::int64_t kLineMargin = 500;

// The X and Y arguments of a paste call.
struct PastePosition {
  std::string x;
  std::string y;
};

// The page's size at run time, less the distance measured on page 1 now.
std::string FromFarSide(const char* vEntry, std::int64_t vDistance) {
  return std::string("{%CALC({%GET_USER_DATA(PageInformation,") + vEntry + ")}-" +
         std::to_string(vDistance) + ")}";
}

// The position as seen from the corner; none for a text that names no corner. Differences are
// taken in 64 bits, so no position a document may hold overflows.
std::optional<PastePosition> FromCorner(std::int64_t vX, std::int64_t vY,
                                        const docuworks::DocuWorksFileClass& vFile,
                                        const std::string& vBasePoint) {
  bool right = false;
  bool bottom = false;
  if (vBasePoint == "左上") {
  } else if (vBasePoint == "右上") {
    right = true;
  } else if (vBasePoint == "左下") {
    bottom = true;
  } else if (vBasePoint == "右下") {
    right = bottom = true;
  } else {
    return std::nullopt;
  }
  return PastePosition{right ? FromFarSide("PageWidth", vFile.PageWidth() - vX) : std::to_string(vX),
                       bottom ? FromFarSide("PageHeight", vFile.PageHeight() - vY)
                              : std::to_string(vY)};
}

}  // namespace

std::string AppAnnoImportClass::NoteLine() const { return "#" + baseName_ + kCrLf; }

void AppAnnoImportClass::AddBlock(const std::string& vHead, std::int64_t vX, std::int64_t vY,
                                  const File& vFile, const std::string& vBasePoint,
                                  const PasteLine& vPasteLine) {
  macroText_ += vHead;
  const std::optional<PastePosition> at = FromCorner(vX, vY, vFile, vBasePoint);
  if (!at) return;
  macroText_ += vPasteLine(at->x, at->y) + kCrLf + kCrLf;
}

void AppAnnoImportClass::AddTextAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                                                const std::string& vBasePoint) {
  const ChosenSet set = GetFontSetKey(vAnnotation);
  AddBlock(NoteLine() + set.newLines, vAnnotation.XPosition(), vAnnotation.YPosition(), vFile,
           vBasePoint, [&](const std::string& vX, const std::string& vY) {
             // Mended: the text was written as it stands, so a comma in it ("No,5") moved the
             // position and set arguments along and the annotation was pasted in the wrong place
             // or not at all, and a lone brace or a "#--" in it spoilt the whole macro text: the
             // step then pasted nothing, or failed, without saying which annotation was to blame.
             return "{%DW_PASTE_TEXT_ANNOTATION({%PAGE_NO}," +
                    EscapeMacroArgument(vAnnotation.Text()) + "," + vX + "," + vY + ",FontSet" +
                    set.key + ")}";
           });
}

void AppAnnoImportClass::AddRectAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                                                const std::string& vBasePoint) {
  const ChosenSet set = GetRectSetKey(vAnnotation);
  AddBlock(NoteLine() + set.newLines, vAnnotation.XPosition(), vAnnotation.YPosition(), vFile,
           vBasePoint, [&](const std::string& vX, const std::string& vY) {
             return "{%DW_PASTE_RECT_ANNOTATION({%PAGE_NO}," + vX + "," + vY + "," +
                    std::to_string(vAnnotation.Width()) + "," +
                    std::to_string(vAnnotation.Height()) + ",RectSet" + set.key + ")}";
           });
}

void AppAnnoImportClass::AddLineAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                                                const std::string& vBasePoint) {
  const ChosenSet set = GetLineSetKey(vAnnotation);
  // Mended: the start and the vectors were held in 16 bits, so a line starting more than 327 mm
  // from the top (low on an A3 page) failed with an overflow that took the whole import with it.
  // The paste keyword takes 32-bit values.
  AddBlock(NoteLine() + set.newLines, std::int64_t{vAnnotation.XPosition()} + kLineMargin,
           std::int64_t{vAnnotation.YPosition()} + kLineMargin, vFile, vBasePoint,
           [&](const std::string& vX, const std::string& vY) {
             return "{%DW_PASTE_LINE_ANNOTATION({%PAGE_NO}," + vX + "," + vY + "," +
                    std::to_string(std::int64_t{vAnnotation.HorVec()} - 2 * kLineMargin) + "," +
                    std::to_string(std::int64_t{vAnnotation.VerVec()} - 2 * kLineMargin) +
                    ",LineSet" + set.key + ")}";
           });
}

void AppAnnoImportClass::AddBitmapAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                                                  const std::string& vBasePoint) {
  AddBlock(NoteLine() + kBitmapNote + kCrLf, vAnnotation.XPosition(), vAnnotation.YPosition(),
           vFile, vBasePoint, [](const std::string& vX, const std::string& vY) {
             return "{%DW_PASTE_BITMAP_ANNOTATION({%PAGE_NO},フルパスファイル名," + vX + "," + vY +
                    ")}";
           });
}

void AppAnnoImportClass::AddDateStampAnnotationMacro(Annotation& vAnnotation, const File& vFile,
                                                     const std::string& vBasePoint) {
  const ChosenSet set = GetStampSetKey(vAnnotation);
  AddBlock(NoteLine() + set.newLines, vAnnotation.XPosition(), vAnnotation.YPosition(), vFile,
           vBasePoint, [&](const std::string& vX, const std::string& vY) {
             // Mended: the fields are escaped as a text annotation's text is, for the same faults.
             return "{%DW_PASTE_DATESTAMP_ANNOTATION({%PAGE_NO}," +
                    EscapeMacroArgument(vAnnotation.TopField()) + "," +
                    EscapeMacroArgument(vAnnotation.BottomField()) + "," + vX + "," + vY +
                    ",StampSet" + set.key + "," + std::to_string(vAnnotation.Width()) + ")}";
           });
}

}  // namespace veskolm::gui::editor
