// Saving the current document, and the original data of documents (the files a document carries
// inside it): count them, list their names into user data, write one out, insert one, delete
// one. Every error is status 4.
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

constexpr std::string_view kGetNamesPattern = R"(/\%DW_GET_NAMES_OF_ORIGINAL_DATA\((.+?)\)$/k)";
constexpr std::string_view kGetPattern = R"(/\%DW_GET_ORIGINAL_DATA\((\d+?),(.+?)\)$/k)";
constexpr std::string_view kInsertPattern =
    R"(/\%DW_INSERT_ORIGINAL_DATA\((.+?),(.+?)(?:,(\d+?))?\)$/k)";
constexpr std::string_view kDeletePattern = R"(/\%DW_DELETE_ORIGINAL_DATA\((.+?),(\d+?)\)$/k)";

constexpr const char* kSource = "AppMacroReplaceClass";

// The original-data entries of the current document, opened read-only when it must be opened.
std::int16_t CountOriginalData(const AppMacroContext& vContext) {
  const CurrentDocument document(vContext, kOpenReadOnly);
  document->GetDocumentInformation();
  return document->OriginalData();
}

// Raises 6300 unless 1 <= vNumber <= vCount; the text names the number as the call wrote it.
void CheckOriginalDataNumber(std::int16_t vNumber, const std::string& vWritten,
                             std::int16_t vCount) {
  if (vNumber >= 1 && vNumber <= vCount) return;
  common::Raise(common::kErrValidation, kSource,
                "ファイル番号に範囲外の値(" + vWritten +
                    ")が指定されました。対象のオリジナルデータのファイル数は" +
                    std::to_string(vCount) + "です。");
}

}  // namespace

// DW_SAVE_DOCUMENT and DW_GET_COUNT_OF_ORIGINAL_DATA take no arguments: they set neither
// status 1 nor NotFoundKeyword on entry, so a failure under rule A leaves the empty text.
std::string AppMacroReplaceClass::ExecSaveDocument(const std::string& vString) {
  std::string result = vString;
  return Trapped(run::kStatusDocumentApi, vString, result, [&] {
    {
      const CurrentDocument document(context_);
      document->SaveDocument();
      document->CloseDocument();
    }
    WriteMessage("文書を保存しました。");
    // The document is closed: a later document keyword of the text opens PathFileName again.
    context_.RefDwFile.reset();
    result = Succeed({});
  });
}

std::string AppMacroReplaceClass::ExecGetCountOfOriginalData(const std::string& vString) {
  std::string result = vString;
  return Trapped(run::kStatusDocumentApi, vString, result,
                 [&] { result = Succeed(std::to_string(CountOriginalData(context_))); });
}

std::string AppMacroReplaceClass::ExecGetNameOfOriginalData(const std::string& vString) {
  return RunKeyword(
      vString, kGetNamesPattern, 1, run::kStatusDocumentApi,
      [&](const std::vector<std::string>& a) {
        const CurrentDocument document(context_, kOpenReadOnly);
        document->GetDocumentInformation();
        const std::int16_t count = document->OriginalData();
        for (std::int16_t i = 1; i <= count; ++i) {
          const std::string name = document->GetFileNameOfOriginalData(i);
          RequireTree(context_.UserData).CreateThread(a[3])->AddData(name, std::to_string(i));
        }
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecGetOriginalData(const std::string& vString) {
  return RunKeyword(vString, kGetPattern, 2, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int16_t count = CountOriginalData(context_);
                      const std::int16_t number = common::CInt(a[3]);
                      CheckOriginalDataNumber(number, a[3], count);
                      const CurrentDocument document(context_, kOpenReadOnly);
                      // A taken name gets a number rather than refusing the call.
                      const std::string folder = common::DirClass::GetPathFromFullPath(a[4]);
                      const std::string written =
                          folder + common::DirClass::CreateFileName(
                                       common::DirClass::GetFileNameFromFullPath(a[4]), folder);
                      document->GetFileFromOriginalData(number, written);
                      WriteMessage("オリジナルデータを(" + written + ")へ出力しました。");
                      return std::string();
                    });
}

// Mended: the position to append at, and the range a position is checked against, are those
// of the document that is changed. Counting the current document instead put an appended entry
// in the middle of the named document's original data, or past its end, and refused to delete
// an entry the named document has, whenever the named document was not the current one.
std::string AppMacroReplaceClass::ExecInsertOriginalData(const std::string& vString) {
  return RunKeyword(vString, kInsertPattern, 3, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      docuworks::DocuWorksClass layer;
                      const std::shared_ptr<docuworks::DocuWorksFileClass> document =
                          layer.OpenXdw(a[3], kOpenForUpdate);
                      std::int16_t position = 0;
                      if (a[5].empty()) {
                        document->GetDocumentInformation();
                        position = common::CInt(document->OriginalData() + 1.0);
                      } else {
                        // An invalid position is refused by the document layer.
                        position = common::CInt(a[5]);
                      }
                      document->InsertOriginalData(position, a[4]);
                      document->SaveDocument();
                      WriteMessage("XDW文書(" + a[3] + ")の位置(" + std::to_string(position) +
                                   ")に" + a[4] + "を挿入しました。");
                      return std::string("OK");
                    });
}

std::string AppMacroReplaceClass::ExecDeleteOriginalData(const std::string& vString) {
  return RunKeyword(vString, kDeletePattern, 2, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      docuworks::DocuWorksClass layer;
                      const std::shared_ptr<docuworks::DocuWorksFileClass> document =
                          layer.OpenXdw(a[3], kOpenForUpdate);
                      document->GetDocumentInformation();
                      const std::int16_t number = common::CInt(a[4]);
                      CheckOriginalDataNumber(number, a[4], document->OriginalData());
                      document->DeleteOriginalData(number);
                      document->SaveDocument();
                      WriteMessage("XDW文書(" + a[3] + ")の位置(" + std::to_string(number) +
                                   ")のオリジナルデータを削除しました。");
                      return std::string("OK");
                    });
}

}  // namespace veskolm::appmacro
