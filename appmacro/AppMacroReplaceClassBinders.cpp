// The binder keywords: create a binder, put a document into it, list its documents' pages or
// names into user data, take one or all documents out, delete one. Each names its binder by
// path and opens and closes it itself, leaving the current document alone. Document errors are
// status 4; a position out of range or a missing output folder is status 8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "appmacro/UserDataThread.h"
#include "common/files/DirClass.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kCreatePattern = R"(/\%DW_CREATE_BINDER\((.+?)\)$/k)";
constexpr std::string_view kInsertPattern =
    R"(/\%DW_INSERT_DOCUMENT_TO_BINDER\((.+?),(.+?)(?:,(\d+?))?\)$/k)";
constexpr std::string_view kPagesPattern =
    R"(/\%DW_GET_PAGES_OF_ALL_DOCUMENTS_IN_BINDER\((.+?),(.+?)\)$/k)";
constexpr std::string_view kNamesPattern =
    R"(/\%DW_GET_NAMES_OF_ALL_DOCUMENTS_IN_BINDER\((.+?),(.+?)\)$/k)";
constexpr std::string_view kGetPattern =
    R"(/\%DW_GET_DOCUMENT_FROM_BINDER\((.+?),(\d+?),(.+?)\)$/k)";
constexpr std::string_view kGetAllPattern =
    R"(/\%DW_GET_ALL_DOCUMENTS_FROM_BINDER\((.+?),(.+?)\)$/k)";
constexpr std::string_view kDeletePattern = R"(/\%DW_DELETE_DOCUMENT_IN_BINDER\((.+?),(\d+?)\)$/k)";

// The documents of the binder, read with the binder opened read-only for that moment.
std::int16_t CountBinder(const std::string& vBinderPath) {
  docuworks::DocuWorksFileClass binder;
  binder.OpenXdw(vBinderPath, kOpenReadOnly);
  binder.GetDocumentInformation();
  return binder.Documents();
}

// The position argument vWritten as a number, checked against the documents of the binder;
// status 8 for a position the binder does not have.
std::int16_t BinderPosition(const std::string& vBinderPath, const std::string& vWritten) {
  const std::int16_t count = CountBinder(vBinderPath);
  const std::int16_t position = common::CInt(vWritten);
  if (position < 1 || position > count) {
    RaiseWithStatus(run::kStatusMacroError, "文書番号に範囲外の値(" + vWritten +
                                                   ")が指定されました。対象のバインダの文書数は" +
                                                   std::to_string(count) + "です。");
  }
  return position;
}

// The file a member document is taken out to: the folder, its name and ".xdw". Mended: the
// name is stored inside the binder, where anyone may have put "/" or ".." into it; cleaned as
// every generated file name is, it can no longer lead out of the folder.
std::string MemberOutputPath(const std::string& vFolder, const std::string& vName) {
  return common::DirClass::AddYen(vFolder) + common::DirClass::DeleteCanNotUseFileName(vName) +
         ".xdw";
}

}  // namespace

std::string AppMacroReplaceClass::ExecCreateBinder(const std::string& vString) {
  return RunKeyword(vString, kCreatePattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      docuworks::DocuWorksClass layer;
                      layer.CreateBinder(a[3]);
                      WriteMessage("空のバインダ(" + a[3] + ")を作成しました。");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecInsertDocumentToBinder(const std::string& vString) {
  return RunKeyword(vString, kInsertPattern, 3, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int32_t position =
                          a[5].empty() ? CountBinder(a[4]) + 1 : common::CLng(a[5]);
                      docuworks::DocuWorksClass layer;
                      layer.InsertDocumentToBinder(a[3], a[4], position);
                      WriteMessage("バインダ(" + a[4] + ")の位置(" + std::to_string(position) +
                                   ")に" + a[3] + "を挿入しました。");
                      return std::string("OK");
                    });
}

std::string AppMacroReplaceClass::ExecGetPagesOfAllDocumentsInBinder(const std::string& vString) {
  return RunKeyword(vString, kPagesPattern, 2, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int16_t count = CountBinder(a[3]);
                      docuworks::DocuWorksFileClass binder;
                      binder.OpenXdw(a[3], kOpenReadOnly);
                      for (std::int16_t i = 1; i <= count; ++i) {
                        binder.GetDocumentInformationInBinder(i);
                        RequireTree(context_.UserData)
                            .CreateThread(a[4])
                            ->AddData(std::to_string(binder.Pages()), std::to_string(i));
                      }
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecGetNamesOfAllDocumentsInBinder(const std::string& vString) {
  return RunKeyword(
      vString, kNamesPattern, 2, run::kStatusDocumentApi,
      [&](const std::vector<std::string>& a) {
        const std::int16_t count = CountBinder(a[3]);
        docuworks::DocuWorksFileClass binder;
        binder.OpenXdw(a[3], kOpenReadOnly);
        for (std::int16_t i = 1; i <= count; ++i) {
          const std::string name = binder.GetDocumentNameInBinder(i);
          RequireTree(context_.UserData).CreateThread(a[4])->AddData(name, std::to_string(i));
        }
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecGetDocumentFromBinder(const std::string& vString) {
  return RunKeyword(vString, kGetPattern, 3, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int16_t position = BinderPosition(a[3], a[4]);
                      docuworks::DocuWorksFileClass binder;
                      binder.OpenXdw(a[3], kOpenReadOnly);
                      binder.GetDocumentFromBinder(position, a[5]);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecGetAllDocumentsFromBinder(const std::string& vString) {
  return RunKeyword(vString, kGetAllPattern, 2, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int16_t count = CountBinder(a[3]);
                      if (!common::DirClass::ExistsDir(a[4])) {
                        RaiseWithStatus(run::kStatusMacroError,
                                        "指定されたフォルダ(" + a[4] + ")が見つかりません。");
                      }
                      docuworks::DocuWorksFileClass binder;
                      binder.OpenXdw(a[3], kOpenReadOnly);
                      for (std::int16_t i = 1; i <= count; ++i) {
                        binder.GetDocumentFromBinder(
                            i, MemberOutputPath(a[4], binder.GetDocumentNameInBinder(i)));
                      }
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecDeleteDocumentInBinder(const std::string& vString) {
  return RunKeyword(vString, kDeletePattern, 2, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int16_t position = BinderPosition(a[3], a[4]);
                      // The document layer saves the binder as it deletes.
                      docuworks::DocuWorksFileClass binder;
                      binder.OpenXdw(a[3], kOpenForUpdate);
                      binder.DeleteDocumentInBinder(position);
                      return std::string("OK");
                    });
}

}  // namespace veskolm::appmacro
