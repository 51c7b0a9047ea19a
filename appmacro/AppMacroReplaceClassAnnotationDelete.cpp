// The keywords that remove annotations from one page of the current document: by the kinds of
// a type set, text annotations whose text matches an expression, date stamps whose fields
// match one; each optionally only inside the rectangle of an area set. The sets are threads of
// the user data. Argument n of a call is element n + 2 of the match; every error after the
// match is status 4, and a document opened here is then closed without saving.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "appmacro/UserDataThread.h"
#include "common/regex/QxRegexp.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksAnnotationClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

// These begin with "\D" (any character but a digit), which meets the keyword's first letter:
// the match starts after the "%" and takes the same arguments as a leading "\%" would.
constexpr std::string_view kTypePattern = R"(/\DW_DEL_ANNO_TYPE\((\d+?),(.+?)(?:,(.*?))?\)$/k)";
constexpr std::string_view kTextPattern =
    R"(/\DW_DEL_ANNO_TEXT\((\d+?),((?:.|\n)+?)(?:,(.*?))?\)$/k)";
constexpr std::string_view kStampPattern =
    R"(/\DW_DEL_ANNO_STAMP\((\d+?),((?:.|\n)+?)(?:,(.*?))?\)$/k)";

const char kSource[] = "AppMacroReplaceClass";
const char* const kAreaKeys[] = {"StartX", "StartY", "EndX", "EndY"};

// Whether the expression (in the library's own notation) finds anything in the text.
bool Matches(const std::string& vExpression, const std::string& vText) {
  const common::QxRegexpResult found =
      common::QxRegexpMatchEx(vExpression, vText, common::kQxRegexpListMode);
  return found && !found->empty();
}

// What a date stamp's expression is matched against: its fields between tags.
std::string StampMatchText(docuworks::DocuWorksAnnotationClass& vStamp) {
  return "<Top>" + vStamp.TopField() + "</Top>" + "<Bottom>" + vStamp.BottomField() +
         "</Bottom>" + "<Date>" + vStamp.DateField_FirstChar() + vStamp.YearField() + "." +
         vStamp.MonthField() + "." + vStamp.DayField() + "</Date>";
}

}  // namespace

std::string AppMacroReplaceClass::ExecDeleteAnnotationByType(const std::string& vString) {
  return RunDeleteAnnotation(vString, kTypePattern, "DW_DEL_ANNO_TYPE",
                             &AppMacroReplaceClass::ExecDeleteAnnotationByTypeSub);
}

std::string AppMacroReplaceClass::ExecDeleteAnnotationByText(const std::string& vString) {
  return RunDeleteAnnotation(vString, kTextPattern, "DW_DEL_ANNO_TEXT",
                             &AppMacroReplaceClass::ExecDeleteAnnotationByTextSub);
}

std::string AppMacroReplaceClass::ExecDeleteAnnotationByDateStamp(const std::string& vString) {
  return RunDeleteAnnotation(vString, kStampPattern, "DW_DEL_ANNO_STAMP",
                             &AppMacroReplaceClass::ExecDeleteAnnotationByDateStampSub);
}

std::string AppMacroReplaceClass::RunDeleteAnnotation(const std::string& vString,
                                                      std::string_view vPattern,
                                                      const std::string& vKeyword,
                                                      DeleteAnnotationWorker vWorker) {
  return RunKeyword(
      vString, vPattern, 3, run::kStatusDocumentApi, [&](const std::vector<std::string>& a) {
        const common::StructuredDataClass& userData = RequireTree(context_.UserData);
        if (vKeyword == "DW_DEL_ANNO_TYPE" && !userData.Exists(a[4])) {
          common::Raise(common::kErrValidation, kSource,
                        "DW_DEL_ANNO_TYPEのタイプにはタイプが定義されたユーザデータの名前を指定して"
                        "ください。");
        }
        // The area set is checked whole before the document is opened.
        const std::string& area = a[5];
        if (!area.empty()) {
          if (!userData.Exists(area)) {
            common::Raise(common::kErrValidation, kSource,
                          vKeyword + "の座標指定には座標が定義されたユーザデータの名前を指定してください。");
          }
          const common::StructuredDataPtr set = RequireThread(userData, area);
          for (const char* key : kAreaKeys) {
            if (set->Exists(key)) continue;
            common::Raise(common::kErrValidation, kSource,
                          vKeyword + "の座標指定ユーザデータには、StartX,StartY,EndX,EndYをキーとした"
                                     "座標を設定してください。");
          }
          for (const char* key : kAreaKeys) {
            if (common::IsNumeric(set->DataValue(key))) continue;
            common::Raise(common::kErrValidation, kSource,
                          vKeyword + "の座標指定ユーザデータには、StartX,StartY,EndX,EndYをキーとした"
                                     "座標を数値で設定してください。");
          }
        }
        (this->*vWorker)(common::CInt(a[3]), a[4], area);
        return std::string();
      });
}

void AppMacroReplaceClass::ExecDeleteAnnotationByTypeSub(std::int16_t vPage,
                                                         const std::string& vTypeSetName,
                                                         const std::string& vAreaSetName) {
  DeleteSelectedAnnotations(vPage, vAreaSetName, [&](docuworks::DocuWorksAnnotationClass& a) {
    const common::StructuredDataPtr types =
        RequireThread(RequireTree(context_.UserData), vTypeSetName);
    // A kind without a keyword is taken only by "ALL".
    const std::string& kind = a.AnnotationType();
    return types->Exists("ALL") || (!kind.empty() && types->Exists(kind));
  });
}

void AppMacroReplaceClass::ExecDeleteAnnotationByTextSub(std::int16_t vPage,
                                                         const std::string& vExpression,
                                                         const std::string& vAreaSetName) {
  DeleteSelectedAnnotations(vPage, vAreaSetName, [&](docuworks::DocuWorksAnnotationClass& a) {
    return a.AnnotationType() == "TEXT" && Matches(vExpression, a.Text());
  });
}

void AppMacroReplaceClass::ExecDeleteAnnotationByDateStampSub(std::int16_t vPage,
                                                              const std::string& vExpression,
                                                              const std::string& vAreaSetName) {
  DeleteSelectedAnnotations(vPage, vAreaSetName, [&](docuworks::DocuWorksAnnotationClass& a) {
    return a.AnnotationType() == "STAMP" && Matches(vExpression, StampMatchText(a));
  });
}

template <class Selected>
void AppMacroReplaceClass::DeleteSelectedAnnotations(std::int16_t vPage,
                                                     const std::string& vAreaSetName,
                                                     Selected&& vSelected) {
  CurrentDocument document(context_);
  // Mended: a document the caller holds keeps in its list the objects that earlier pastes left
  // there; walked with the page's annotations, they were taken first and "ALL" removed them
  // whatever page and area they were on. The list is filled afresh with this page alone.
  document->ReleaseAllAnnotation();
  document->GetAnnotation(vPage, false, false);
  // The list is complete before the first removal, and each entry keeps its own annotation.
  const common::StructuredDataPtr& list = document->RefDwAnnotationData();
  list->TopData();
  while (!list->EndOfData()) {
    const std::shared_ptr<docuworks::DocuWorksAnnotationClass> annotation =
        document->RefDwAnnotation();
    if (vSelected(*annotation)) DeleteAnnotationInArea(vPage, vAreaSetName, *annotation);
    list->NextData();
  }
  document->ReleaseAllAnnotation();
  // A document opened here is saved also when nothing was removed.
  document.SaveIfOpenedHere();
}

void AppMacroReplaceClass::DeleteAnnotationInArea(
    std::int16_t vPage, const std::string& vAreaSetName,
    docuworks::DocuWorksAnnotationClass& vAnnotation) {
  const std::int32_t x = vAnnotation.XPosition();
  const std::int32_t y = vAnnotation.YPosition();
  if (!vAreaSetName.empty()) {
    const common::StructuredDataPtr area =
        RequireThread(RequireTree(context_.UserData), vAreaSetName);
    const bool inside = common::CLng(area->DataValue("StartX")) <= x &&
                        x <= common::CLng(area->DataValue("EndX")) &&
                        common::CLng(area->DataValue("StartY")) <= y &&
                        y <= common::CLng(area->DataValue("EndY"));
    if (!inside) return;
  }
  vAnnotation.RemoveAnnotation();
  WriteMessage("アノテーションを削除しました。Page : " + std::to_string(vPage) + " Type : " +
               vAnnotation.AnnotationType() + " X : " + std::to_string(x) + " Y : " +
               std::to_string(y));
}

}  // namespace veskolm::appmacro
