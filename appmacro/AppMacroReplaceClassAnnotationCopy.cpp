// Showing or hiding the current document's annotations, and taking annotations, the summary or
// the user-defined document attributes over from another document file. A document opened here
// is saved; one the caller holds waits for its owner. Every error is status 4.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "common/base/CaseFold.h"
#include "common/files/DirClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kShowAndHidePattern = R"(/\%DW_SHOW_AND_HIDE_ANNOTATION\((.+?)\)$/k)";
constexpr std::string_view kCopyAnnotationPattern = R"(/\%DW_COPY_ANNOTATION\((.+?)\)$/k)";
constexpr std::string_view kCopyAttributePattern = R"(/\%DW_COPY_ATTRIBUTE\((.+?),(.+?)\)$/k)";

constexpr const char* kSource = "AppMacroReplaceClass";

// The succession bits of the document layer.
constexpr std::int32_t kSucceedSummary = 1;
constexpr std::int32_t kSucceedUserAttributes = 2;
constexpr std::int32_t kSucceedAnnotations = 4;
// Attributes and annotations are taken from the first document of the source file.
constexpr std::int32_t kSourceDocument = 1;

// Raises 6300 with vKeyword's text when the source file is missing, before the current
// document is touched.
void RequireSourceFile(const std::string& vKeyword, const std::string& vPath) {
  if (common::DirClass::ExistsFile(vPath)) return;
  common::Raise(common::kErrValidation, kSource,
                vKeyword + "の引数で指定されたファイルが見つかりません。File=\"" + vPath + "\"");
}

void SucceedIntoCurrentDocument(const AppMacroContext& vContext, const std::string& vSource,
                                std::int32_t vSuccession) {
  const CurrentDocument document(vContext);
  document->SucceedAttribute(vSource, kSourceDocument, vSuccession);
  document.SaveIfOpenedHere();
}

}  // namespace

std::string AppMacroReplaceClass::ExecShowAndHideAnnotation(const std::string& vString) {
  return RunKeyword(
      vString, kShowAndHidePattern, 1, run::kStatusDocumentApi,
      [&](const std::vector<std::string>& a) {
        const std::string word = common::ToUpper(a[3]);
        if (word != "HIDE" && word != "SHOW") {
          common::Raise(common::kErrValidation, kSource,
                        "DW_SHOW_AND_HIDE_ANNOTATIONの引数にはSHOWまたはHIDEを指定してください。");
        }
        const bool show = word == "SHOW";
        {
          const CurrentDocument document(context_);
          document->ShowAndHideAnnotation(show ? 1 : 0);
          document.SaveIfOpenedHere();
        }
        WriteMessage(show ? "アノテーションを表示状態にしました。"
                          : "アノテーションを非表示状態にしました。");
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecCopyAnnotation(const std::string& vString) {
  return RunKeyword(vString, kCopyAnnotationPattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      RequireSourceFile("DW_COPY_ANNOTATION", a[3]);
                      SucceedIntoCurrentDocument(context_, a[3], kSucceedAnnotations);
                      WriteMessage("アノテーションを" + a[3] + "からコピーしました。");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecCopyAttribute(const std::string& vString) {
  return RunKeyword(
      vString, kCopyAttributePattern, 2, run::kStatusDocumentApi,
      [&](const std::vector<std::string>& a) {
        RequireSourceFile("DW_COPY_ATTRIBUTE", a[3]);
        // The words count wherever they stand in the argument, in capitals only.
        std::int32_t succession = 0;
        if (a[4].find("SUMMARY") != std::string::npos) succession |= kSucceedSummary;
        if (a[4].find("USER") != std::string::npos) succession |= kSucceedUserAttributes;
        if (succession == 0) {
          common::Raise(common::kErrValidation, kSource,
                        "DW_COPY_ATTRIBUTEの2番目の引数にはSUMMARY、USER、SUMMARY|USERのいずれかを"
                        "指定してください。");
        }
        SucceedIntoCurrentDocument(context_, a[3], succession);
        const char* label = succession == kSucceedSummary          ? "概要"
                            : succession == kSucceedUserAttributes ? "文書属性属性"
                                                                   : "概要及び文書属性属性";
        WriteMessage(std::string(label) + "を" + a[3] + "からコピーしました。");
        return std::string();
      });
}

}  // namespace veskolm::appmacro
