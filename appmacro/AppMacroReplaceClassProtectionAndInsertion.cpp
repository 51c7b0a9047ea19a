// A protected copy of a document with its permissions taken from user data, another document's
// pages put into the current document, the size and resolution of an image file into user
// data, and whether a conversion step made the current file's document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "appmacro/UserDataThread.h"
#include "common/tree/AnalyzeDataTree.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksCall.h"
#include "docuworks/DocuWorksClass.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

// The lazy groups end at the first comma, so only the last argument may hold commas itself:
// "(a,b,c,d)" gives "a", "b" and "c,d". Element 0 is not the first argument; argument n of the
// call is a[n + 2].
constexpr std::string_view kProtectPattern = R"(/\%DW_PROTECT_DOCUMENT\((.+?),(.+?),(.+?)\)$/k)";
// The page is unsigned digits or exactly BOTTOM; any other first argument leaves the call
// unmatched, so the handler's body can take "not BOTTOM" to mean a number.
constexpr std::string_view kInsertPattern = R"(/\%DW_INSERT_DOCUMENT\((\d+?|BOTTOM),(.+?)\)$/k)";
constexpr std::string_view kImageInformationPattern = R"(/\%GET_IMAGE_INFORMATION\((.+?)\)$/k)";
constexpr std::string_view kCreateDwResultPattern = R"(/\%DW_CREATE_DW_RESULT\((.+?)\)$/k)";

// Hands the protection settings of the user-data thread to the layer; an entry that is absent
// or empty leaves its setting at the layer's default. A permission is granted by "True" alone.
void ApplyProtectionSettings(const common::StructuredDataClass& vSettings,
                             docuworks::DocuWorksClass& vLayer) {
  // The comparison is exact: "Print" = "TRUE" is not empty, so the setter is called, but with
  // false, and printing is denied.
  const auto permission = [&](const char* vKey, void (docuworks::DocuWorksClass::*vSet)(bool)) {
    const std::string value = vSettings.DataValue(vKey);
    if (!value.empty()) (vLayer.*vSet)(value == "True");
  };
  // An empty text never reaches its setter, so user data cannot be used to blank a password or
  // comment.
  const auto text = [&](const char* vKey,
                        void (docuworks::DocuWorksClass::*vSet)(const std::string&)) {
    const std::string value = vSettings.DataValue(vKey);
    if (!value.empty()) (vLayer.*vSet)(value);
  };
  permission("DocEdit", &docuworks::DocuWorksClass::SetProtectPermissionDocEdit);
  permission("AnnoEdit", &docuworks::DocuWorksClass::SetProtectPermissionAnnoEdit);
  permission("Print", &docuworks::DocuWorksClass::SetProtectPermissionPrint);
  permission("Copy", &docuworks::DocuWorksClass::SetProtectPermissionCopy);
  text("OpenPass", &docuworks::DocuWorksClass::SetProtectOpenPass);
  text("FullAccessPass", &docuworks::DocuWorksClass::SetProtectFullAccessPass);
  text("Comment", &docuworks::DocuWorksClass::SetProtectComment);
}

}  // namespace

std::string AppMacroReplaceClass::ExecProtectDocument(const std::string& vString) {
  return RunKeyword(vString, kProtectPattern, 3, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      docuworks::DocuWorksClass layer;
                      const common::StructuredDataClass& userData = RequireTree(context_.UserData);
                      // A name without a thread in user data is no error; the copy is then made
                      // with the layer's defaults.
                      if (userData.Exists(a[5])) {
                        ApplyProtectionSettings(*RequireThread(userData, a[5]), layer);
                      }
                      // Must follow the settings and use the same layer object, because the call
                      // itself passes only the source and target paths.
                      layer.ProtectDocument(a[3], a[4]);
                      WriteMessage("セキュリティ文書(" + a[4] + ")を作成しました。");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecInsertDocument(const std::string& vString) {
  return RunKeyword(
      vString, kInsertPattern, 2, run::kStatusDocumentApi,
      [&](const std::vector<std::string>& a) {
        // Decides both the insertion page and the wording of the message, which is written after
        // the block below has closed.
        const bool atEnd = a[3] == "BOTTOM";
        {
          // The inner block ends this object's life before success is reported; an exception
          // inside it skips the message.
          const CurrentDocument document(context_);
          std::int16_t page = 0;
          if (atEnd) {
            // Has to run before Pages() is read, as it fetches the information the page count
            // comes from.
            document->GetDocumentInformation();
            // Insertion goes before the given page, so the end is one past the last: 12 pages give
            // 13. The result must fit 16 bits, at most 32767.
            page = common::CInt(document->Pages() + 1.0);
          } else {
            page = common::CInt(a[3]);
          }
          document->InsertDocument(page, a[4]);
          // Comes after the insertion, so one that raises is not followed by a save here.
          document.SaveIfOpenedHere();
        }
        WriteMessage(atEnd ? "XDW文書(" + a[4] + ")を末尾に挿入しました。"
                           : "XDW文書(" + a[4] + ")を" + a[3] + "ページの前に挿入しました。");
        return std::string();
      });
}

std::string AppMacroReplaceClass::ExecGetImageInfomation(const std::string& vString) {
  return RunKeyword(vString, kImageInformationPattern, 1, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      docuworks::DocuWorksClass layer;
                      // Has to come before all the reads below: it leaves the size in the layer
                      // and the resolutions in the thread's API object.
                      layer.GetImageInformation(a[3]);
                      const std::int32_t width = layer.GetImageWidth();
                      const std::int32_t height = layer.GetImageHeight();
                      // The resolutions of the image just read, kept by the thread's document API
                      // object.
                      dwobject::IDwApi& api = docuworks::ThreadDwApi();
                      const float vertical = api.GetImageInfoVerticalResolution();
                      const float horizontal = api.GetImageInfoHorizontalResolution();
                      // Requested only after the image was read, so a read that raises leaves user
                      // data untouched. The thread name is fixed, whichever file the call names.
                      const common::StructuredDataPtr info =
                          RequireTree(context_.UserData).CreateThread("ImageInformation");
                      // AddData takes the value first and the key second; both are strings, so a
                      // swapped pair would still compile.
                      info->AddData(std::to_string(width), "Width");
                      info->AddData(std::to_string(height), "Height");
                      info->AddData(common::SingleToText(vertical), "VerRes");
                      info->AddData(common::SingleToText(horizontal), "HorRes");
                      // The larger of the two resolutions: 200 across and 100 down store "200"
                      // here.
                      info->AddData(
                          common::SingleToText(horizontal >= vertical ? horizontal : vertical),
                          "Resolution");
                      WriteMessage(a[3] + "の画像情報を取得しました。");
                      return std::string();
                    });
}

// No error trap: a tree that is not shaped as the conversion step writes it raises to the caller.
std::string AppMacroReplaceClass::ExecGetCreateDwResult(const std::string& vString) {
  return RunKeyword(
      vString, kCreateDwResultPattern, 1, kNoTrap, [&](const std::vector<std::string>& a) {
        const common::StructuredDataClass& analyzeData = RequireTree(context_.AnalyzeData);
        // A file with no entry in the tree answers an empty text, which a caller can tell from the
        // "False" of a missing step.
        if (!analyzeData.Exists(context_.PathFileName)) return std::string();
        const common::StructuredDataPtr file = RequireThread(analyzeData, context_.PathFileName);
        // SetName must already end in a backslash: "\Set\" with argument "Conv" gives the key
        // "\Set\Conv\".
        const std::string stepPath = context_.SetName + a[3] + "\\";
        if (!file->Exists(stepPath)) return std::string("False");
        // The stored text is returned as it stands, not reduced to "True" or "False".
        return RequireThread(*file, stepPath)->DataValue(common::analyze::kResult);
      });
}

}  // namespace veskolm::appmacro
