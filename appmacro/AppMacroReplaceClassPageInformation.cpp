// The facts of one page of the current document, written into the user-data thread
// "PageInformation", and the name of the paper a page size fits, from the paper-size file
// beside the programs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "appmacro/UserDataThread.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksFileClass.h"
#include "run/RunThreadState.h"
#include "settings/PaperSizeFile.h"

namespace veskolm::appmacro {
namespace {

// The pattern admits digits alone, so a sign, a blank or a decimal point in the argument is no
// match. The lazy group still has to reach the closing bracket: for "(12)" it holds "12", not "1".
constexpr std::string_view kPageInformationPattern = R"(/\%DW_GET_PAGE_INFORMATION\((\d+?)\)$/k)";
constexpr std::string_view kPageColorInformationPattern =
    R"(/\%DW_GET_PAGE_COLOR_INFORMATION\((\d+?)\)$/k)";
// Three whole numbers without sign, all required: "(210,297,5)" matches, "(210.5,297,5)" and
// "(210,297)" do not.
constexpr std::string_view kPaperSizePattern = R"(/\%DW_GET_PAPER_SIZE\((\d+?),(\d+?),(\d+?)\)$/k)";

// Both page keywords file their values under this one name. Their keys differ, so neither writes a
// key of the other.
constexpr const char* kPageInformation = "PageInformation";

}  // namespace

// The facts go into user data and the keyword itself yields an empty text. The 1 handed to
// RunKeyword is the number of argument groups in the pattern and has to change with it.
std::string AppMacroReplaceClass::ExecGetPageInformation(const std::string& vString) {
  return RunKeyword(vString, kPageInformationPattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The first argument is element 3 of the match. 40000 passes the pattern but
                      // exceeds the 16 bits of CInt, so it fails here, before the document is
                      // asked for.
                      const std::int16_t page = common::CInt(a[3]);
                      const CurrentDocument document(context_);
                      // Has to come before the getters below: they take no page number and report
                      // on the page named here.
                      document->GetPageInformation(page);
                      // Fetched only after the page was read, so a failed read adds nothing to
                      // user data.
                      const common::StructuredDataPtr info =
                          RequireTree(context_.UserData).CreateThread(kPageInformation);
                      // AddData takes the value first and the key second; swapped, both being
                      // strings, it would still compile.
                      info->AddData(std::to_string(document->PageWidth()), "PageWidth");
                      info->AddData(std::to_string(document->PageHeight()), "PageHeight");
                      info->AddData(document->PagePageType(), "PagePageType");
                      info->AddData(std::to_string(document->PageHorRes()), "PageHorRes");
                      info->AddData(std::to_string(document->PageVerRes()), "PageVerRes");
                      info->AddData(document->PageCompressType(), "PageCompressType");
                      info->AddData(std::to_string(document->PageAnnotations()), "PageAnnotations");
                      info->AddData(std::to_string(document->PageDegree()), "PageDegree");
                      info->AddData(std::to_string(document->PageOrgWidth()), "PageOrgWidth");
                      info->AddData(std::to_string(document->PageOrgHeight()), "PageOrgHeight");
                      info->AddData(std::to_string(document->PageOrgHorRes()), "PageOrgHorRes");
                      info->AddData(std::to_string(document->PageOrgVerRes()), "PageOrgVerRes");
                      info->AddData(std::to_string(document->PageImageWidth()), "PageImageWidth");
                      info->AddData(std::to_string(document->PageImageHeight()), "PageImageHeight");
                      // Reached only when every value above has been stored.
                      WriteMessage("ページ" + std::to_string(page) + "の情報を取得しました。");
                      return std::string();
                    });
}

// Works like ExecGetPageInformation, but through a separate document call that supplies just the
// colour values.
std::string AppMacroReplaceClass::ExecGetPageColorInformation(const std::string& vString) {
  return RunKeyword(
      vString, kPageColorInformationPattern, 1, run::kStatusDocumentApi,
      [&](const std::vector<std::string>& a) {
        const std::int16_t page = common::CInt(a[3]);
        const CurrentDocument document(context_);
        document->GetPageColorInformation(page);
        const common::StructuredDataPtr info =
            RequireTree(context_.UserData).CreateThread(kPageInformation);
        info->AddData(std::to_string(document->PageColor()), "PageColor");
        info->AddData(std::to_string(document->PageImageDepth()), "PageImageDepth");
        WriteMessage("ページ" + std::to_string(page) + "のカラー情報を取得しました。");
        return std::string();
      });
}

// No error code of its own: a broken paper-size file or an argument beyond 32 bits keeps
// status 1 and names the error; only a missing file is a macro error.
std::string AppMacroReplaceClass::ExecGetPaperSize(const std::string& vString) {
  return RunKeyword(vString, kPaperSizePattern, 3, run::kStatusKeywordNotObtained,
                    [&](const std::vector<std::string>& a) {
                      const std::string path = settings::ProgramPaperSizeFilePath();
                      const common::StructuredDataPtr papers = settings::LoadPaperSizeFile(path);
                      if (!papers) {
                        // Set before the raise, which leaves the function; the status handed to
                        // RunKeyword would otherwise stand for a missing file too.
                        run::ThisRunThread().gErrorCode = run::kStatusMacroError;
                        settings::RaisePaperSizeFileNotFound(path);
                      }
                      // The null test above must stay ahead of this dereference. The three numbers
                      // are passed on in the order the call wrote them.
                      const std::optional<std::string> paper = settings::FindFittingPaperSize(
                          *papers, common::CLng(a[3]), common::CLng(a[4]), common::CLng(a[5]));
                      // A size that no paper fits is an ordinary result and not an error: the
                      // keyword then yields this fixed text, which settings may compare against.
                      return paper.value_or("該当なし");
                    });
}

}  // namespace veskolm::appmacro
