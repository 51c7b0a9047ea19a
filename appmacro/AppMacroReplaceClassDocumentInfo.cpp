// The context keywords that read the current document: its page count, the number of documents
// of a binder, and the size of one page. Every document error is status 4.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kPageWidthPattern = R"(/\%DW_PAGE_WIDTH\((\d+?)\)$/k)";
constexpr std::string_view kPageHeightPattern = R"(/\%DW_PAGE_HEIGHT\((\d+?)\)$/k)";

}  // namespace

std::string AppMacroReplaceClass::GetDocumentInfoValue(const std::string& vWhat) {
  const CurrentDocument document(context_);
  document->GetDocumentInformation();
  return std::to_string(vWhat == "Documents" ? document->Documents() : document->Pages());
}

std::string AppMacroReplaceClass::GetPageInfoValue(const std::string& vWhat, std::int16_t vPage) {
  const CurrentDocument document(context_);
  document->GetPageInformation(vPage);
  return std::to_string(vWhat == "Height" ? document->PageHeight() : document->PageWidth());
}

// These two take no arguments and never set status 1; the call is still kept as the text a
// failure leaves, so that under rule A a failed call stays in the text as every other does.
std::string AppMacroReplaceClass::ReplaceTotalPage(const std::string& vString) {
  notFoundKeyword_ = "{" + vString + "}";
  std::string result;
  return Trapped(run::kStatusDocumentApi, vString, result, [&] {
    result = Succeed(GetDocumentInfoValue("Pages"));
  });
}

std::string AppMacroReplaceClass::ReplaceDocuments(const std::string& vString) {
  notFoundKeyword_ = "{" + vString + "}";
  std::string result;
  return Trapped(run::kStatusDocumentApi, vString, result, [&] {
    result = Succeed(GetDocumentInfoValue("Documents"));
  });
}

std::string AppMacroReplaceClass::ReplacePageWidth(const std::string& vString) {
  return RunKeyword(vString, kPageWidthPattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& arguments) {
                      return GetPageInfoValue("Width", common::CInt(arguments[3]));
                    });
}

std::string AppMacroReplaceClass::ReplacePageHeight(const std::string& vString) {
  return RunKeyword(vString, kPageHeightPattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& arguments) {
                      return GetPageInfoValue("Height", common::CInt(arguments[3]));
                    });
}

}  // namespace veskolm::appmacro
