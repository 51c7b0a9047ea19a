// AppAnnoImportClass: reading page 1 of the document, the walk over its annotations, the
// rectangle list, and the box that reports an error.
#include "gui/editor/AppAnnoImportClass.h"

#include <exception>
#include <memory>
#include <string_view>

#include "common/base/ThreadSeams.h"
#include "common/base/TrimBlanks.h"
#include "common/base/UiServices.h"
#include "common/tree/StructuredDataClass.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"
#include "engine/EngineMessages.h"
#include "gui/main/modMain.h"

namespace veskolm::gui::editor {
namespace {

// Update, as the import has always opened the document; it is never saved.
constexpr std::int32_t kOpenMode = 1;
constexpr std::int16_t kImportedPage = 1;

bool IsDocumentName(const std::string& vFileName) {
  if (common::TrimBlanks(vFileName).empty() || vFileName.size() < 3) return false;
  const std::string_view end = std::string_view(vFileName).substr(vFileName.size() - 3);
  constexpr std::string_view kUpper = "XDW";
  constexpr std::string_view kLower = "xdw";
  for (std::size_t i = 0; i < 3; ++i) {
    if (end[i] != kUpper[i] && end[i] != kLower[i]) return false;
  }
  return true;
}

// A plain box with the error's number and description: the import reports by itself and raises
// nothing to the dialog.
void ShowError(const std::exception_ptr& vError) {
  common::Ui().MessageBox(engine::ErrorNumberAndText(vError), main::kProgramTitle,
                          common::msgbox::kOkOnly);
}

// Calls vEach for every top-level annotation of page 1, in the page's order; vFirst before the
// first one, when the page has any.
template <class First, class Each>
void WalkPageOne(const std::string& vFileName, First&& vFirst, Each&& vEach) {
  docuworks::DocuWorksClass layer;
  const std::shared_ptr<docuworks::DocuWorksFileClass> file = layer.OpenXdw(vFileName, kOpenMode);
  file->GetAnnotation(kImportedPage, false, false);
  const common::StructuredDataPtr& list = file->RefDwAnnotationData();
  list->TopData();
  if (!list->EndOfData()) vFirst();
  while (!list->EndOfData()) {
    vEach(*file->RefDwAnnotation(), *file);
    list->NextData();
  }
}

}  // namespace

AppAnnoImportClass::AppAnnoImportClass() = default;
AppAnnoImportClass::~AppAnnoImportClass() = default;

void AppAnnoImportClass::ImportRect(const std::string& vFileName) {
  rectList_.clear();
  failed_ = false;
  if (!vFileName.empty()) importFileName_ = vFileName;
  if (!IsDocumentName(importFileName_)) return;
  try {
    WalkPageOne(
        importFileName_, [] {},
        [&](Annotation& vAnnotation, const File&) {
          if (vAnnotation.AnnotationType() != "RECTANGLE") return;
          // Whole millimetres, the remainder dropped as the list's entries are typed.
          rectList_.push_back(std::to_string(vAnnotation.XPosition() / 100) + "," +
                              std::to_string(vAnnotation.YPosition() / 100) + "," +
                              std::to_string(vAnnotation.Width() / 100) + "," +
                              std::to_string(vAnnotation.Height() / 100));
        });
  } catch (...) {
    // Every failure of the reading is the user's to see; what was listed stays.
    failed_ = true;
    ShowError(std::current_exception());
  }
}

std::string AppAnnoImportClass::Import(const std::string& vFileName, const std::string& vBaseName,
                                       const std::string& vBasePoint) {
  macroText_.clear();
  ClearSets();
  failed_ = false;
  if (!vFileName.empty()) importFileName_ = vFileName;
  if (!IsDocumentName(importFileName_)) return {};
  baseName_ = common::TrimBlanks(vBaseName).empty() ? "Import" : vBaseName;
  try {
    WalkPageOne(
        importFileName_,
        [&] { macroText_ += "{%DW_GET_PAGE_INFORMATION({%PAGE_NO})}\r\n\r\n"; },
        [&](Annotation& vAnnotation, const File& vFile) {
          const std::string& type = vAnnotation.AnnotationType();
          if (type == "TEXT") {
            AddTextAnnotationMacro(vAnnotation, vFile, vBasePoint);
          } else if (type == "RECTANGLE") {
            AddRectAnnotationMacro(vAnnotation, vFile, vBasePoint);
          } else if (type == "BITMAP") {
            AddBitmapAnnotationMacro(vAnnotation, vFile, vBasePoint);
          } else if (type == "STRAIGHTLINE") {
            AddLineAnnotationMacro(vAnnotation, vFile, vBasePoint);
          } else if (type == "STAMP") {
            AddDateStampAnnotationMacro(vAnnotation, vFile, vBasePoint);
          }
        });
  } catch (...) {
    // Every failure of the reading is the user's to see; half a text would paste half the page.
    failed_ = true;
    ShowError(std::current_exception());
    macroText_.clear();
  }
  return macroText_;
}

}  // namespace veskolm::gui::editor
