// The keywords that set, read and delete a document attribute of the current document, and the
// ones that clean, rotate and delete its pages. Argument n of a call is element n + 2 of the
// match; every error after the match is status 4.
#include <algorithm>
#include <string_view>
#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CurrentDocument.h"
#include "appmacro/UserDataThread.h"
#include "common/base/CaseFold.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksFileClass.h"

namespace veskolm::appmacro {
namespace {

// Changes or reads one document through short workers, whose handlers convert the captures and
// write the message once the work is done. A worker that changes something opens a
// CurrentDocument, works on it and ends with SaveIfOpenedHere; the reading worker has no save.
// Page deletion has a second path: an argument that is not a number names user data whose keys
// mark the pages to delete.
constexpr std::string_view kSetUserAttributePattern =
    R"(/\%DW_SET_USER_ATTRIBUTE\((.+?),((?:.|\n)*?)(?:,(.+?))?\)$/k)";
constexpr std::string_view kGetUserAttributePattern = R"(/\%DW_GET_USER_ATTRIBUTE\((.+?)\)$/k)";
constexpr std::string_view kDeleteUserAttributePattern =
    R"(/\%DW_DELETE_USER_ATTRIBUTE\((.+?)\)$/k)";
constexpr std::string_view kReducePageNoisePattern = R"(/\%DW_REDUCE_PAGE_NOISE\((\d+?),(.+?)\)$/k)";
constexpr std::string_view kRotatePagePattern = R"(/\%DW_ROTATE_PAGE\((\d+?),(\d+?)\)$/k)";
constexpr std::string_view kRotatePageAutoPattern = R"(/\%DW_ROTATE_PAGE_AUTO\((\d+?)\)$/k)";
// The capture takes any text, not only digits, because ExecDeletePage accepts a page number or the
// name of user data.
constexpr std::string_view kDeletePagePattern = R"(/\%DW_DELETE_PAGE\((.+?)\)$/k)";

// The attribute type the document layer is handed: one the value does not fit, or one the layer
// does not know, becomes "STRING", so that a value is always stored, as text when nothing else.
std::string FittingAttributeType(const std::string& vValue, const std::string& vType) {
  // The type may be written in any case, and the upper-case form is what gets returned: "12" with
  // "integer" gives "INTEGER", "abc" with "integer" gives "STRING".
  const std::string type = common::ToUpper(vType);
  if (type == "INTEGER" && common::IsNumeric(vValue)) return type;
  if (type == "DATE" && common::IsDate(vValue)) return type;
  if (type == "BOOL") {
    const std::string value = common::ToUpper(vValue);
    // Only the type is decided here. The value itself reaches the document layer as it was
    // written, so "True" keeps its case.
    if (value == "TRUE" || value == "FALSE") return type;
  }
  // A type left out of the call ends here too, as an empty string fits none of the tests.
  return "STRING";
}

// Keeps the number for the document layer and the word for the message together, so that the two
// cannot drift apart.
struct NoiseLevel {
  // The numbers do not follow the strength: normal is 1, weak 2 and strong 3. Do not compare them
  // by size.
  std::int16_t level;
  // Points to a string literal, which lives as long as the program, so the struct can be copied
  // and returned freely.
  const char* name;
};

// The level words are compared exactly: "weak" is the normal level.
NoiseLevel NoiseLevelOf(const std::string& vWord) {
  if (vWord == "WEAK") return {2, "弱"};
  if (vWord == "STRONG") return {3, "強"};
  return {1, "普通"};
}

}  // namespace

std::string AppMacroReplaceClass::ExecDwSetUserAttribute(const std::string& vString) {
  return RunKeyword(vString, kSetUserAttributePattern, 3, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The type is derived from the value, so both captures go into the choice.
                      // The value ends at the first comma that has text after it, and that text is
                      // the type: "Count,12,integer" stores "12" as "INTEGER".
                      ExecDwSetUserAttributeSub(a[3], a[4], FittingAttributeType(a[4], a[5]));
                      WriteMessage("ユーザ定義属性を設定しました。属性名 = " + a[3]);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecDwGetUserAttribute(const std::string& vString) {
  return RunKeyword(vString, kGetUserAttributePattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The value is held back until the message is written, so a failed read
                      // leaves no message.
                      std::string value = ExecDwGetUserAttributeSub(a[3]);
                      WriteMessage("ユーザ定義属性を取得しました。属性名 = " + a[3]);
                      return value;
                    });
}

std::string AppMacroReplaceClass::ExecDwDeleteUserAttribute(const std::string& vString) {
  return RunKeyword(vString, kDeleteUserAttributePattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      ExecDwDeleteUserAttributeSub(a[3]);
                      WriteMessage("ユーザ定義属性を削除しました。属性名 = " + a[3]);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecReducePageNoise(const std::string& vString) {
  return RunKeyword(vString, kReducePageNoisePattern, 2, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int16_t page = common::CInt(a[3]);
                      const NoiseLevel level = NoiseLevelOf(a[4]);
                      // A word other than the two known ones raises no error and cleans the page
                      // at level 1.
                      ExecReducePageNoiseSub(page, level.level);
                      WriteMessage("ページ" + std::to_string(page) + "をノイズ除去(" + level.name +
                                   ")しました。");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecRotatePage(const std::string& vString) {
  return RunKeyword(vString, kRotatePagePattern, 2, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      const std::int16_t page = common::CInt(a[3]);
                      const std::int16_t angle = common::CInt(a[4]);
                      // Another angle is no error: the call does nothing, not even open the file.
                      if (angle != 90 && angle != 180 && angle != 270) return std::string();
                      // Reached with 90, 180 or 270 only. An angle of 0 or 360 has already
                      // returned, without a message.
                      ExecRotatePageSub(page, angle);
                      WriteMessage("ページ" + std::to_string(page) + "を" + std::to_string(angle) +
                                   "度、回転しました。");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecRotatePageAuto(const std::string& vString) {
  return RunKeyword(vString, kRotatePageAutoPattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // This page number is 32 bits wide, as the worker takes it, while the other
                      // page handlers narrow theirs to 16.
                      const std::int32_t page = common::CLng(a[3]);
                      ExecRotatePageAutoSub(page);
                      WriteMessage("ページ" + std::to_string(page) + "を自動正立しました。");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecDeletePage(const std::string& vString) {
  return RunKeyword(vString, kDeletePagePattern, 1, run::kStatusDocumentApi,
                    [&](const std::vector<std::string>& a) {
                      // The test for a number comes first, so user data whose name is a number,
                      // such as "5", cannot be reached: it is taken as page 5.
                      if (!common::IsNumeric(a[3])) {
                        ExecDeletePageByUserData(a[3]);
                        return std::string();
                      }
                      const std::int16_t page = common::CInt(a[3]);
                      ExecDeletePageSub(page);
                      WriteMessage("ページ" + std::to_string(page) + "を削除しました。");
                      return std::string();
                    });
}

void AppMacroReplaceClass::ExecDwSetUserAttributeSub(const std::string& vName,
                                                     const std::string& vValue,
                                                     const std::string& vType) {
  // An exception from the document call skips the save below; the other workers that change the
  // document rely on the same order.
  CurrentDocument document(context_);
  document->SetDocumentAttribute(vName, vValue, vType);
  document.SaveIfOpenedHere();
}

std::string AppMacroReplaceClass::ExecDwGetUserAttributeSub(const std::string& vName) {
  // Declared const because nothing is changed, which is also why no save follows.
  const CurrentDocument document(context_);
  return document->GetDocumentAttribute(vName);
}

void AppMacroReplaceClass::ExecDwDeleteUserAttributeSub(const std::string& vName) {
  CurrentDocument document(context_);
  document->DeleteDocumentAttribute(vName);
  document.SaveIfOpenedHere();
}

void AppMacroReplaceClass::ExecReducePageNoiseSub(std::int16_t vPage, std::int16_t vLevel) {
  CurrentDocument document(context_);
  document->ReducePageNoise(vPage, vLevel);
  document.SaveIfOpenedHere();
}

void AppMacroReplaceClass::ExecRotatePageSub(std::int16_t vPage, std::int16_t vAngle) {
  CurrentDocument document(context_);
  document->RotatePage(vPage, vAngle);
  document.SaveIfOpenedHere();
}

void AppMacroReplaceClass::ExecRotatePageAutoSub(std::int32_t vPage) {
  CurrentDocument document(context_);
  document->RotatePageAuto(vPage);
  document.SaveIfOpenedHere();
}

void AppMacroReplaceClass::ExecDeletePageSub(std::int16_t vPage) {
  CurrentDocument document(context_);
  document->DeletePage(vPage);
  document.SaveIfOpenedHere();
}

void AppMacroReplaceClass::ExecDeletePageByUserData(const std::string& vName) {
  const common::StructuredDataClass& userData = RequireTree(context_.UserData);
  // Missing user data is reported and ends the call normally, before a document is opened.
  if (!userData.Exists(vName)) {
    WriteMessage("DW_DELETE_PAGEマクロ:ユーザーデータが存在しないためページ削除は行いません。");
    return;
  }
  // The count is read once, before the first deletion, and gives the loop its starting page.
  const std::int16_t pages = common::CInt(GetDocumentInfoValue("Pages"));
  CurrentDocument document(context_);
  const common::StructuredDataPtr marked = RequireThread(userData, vName);
  std::vector<std::int16_t> deleted;
  // From the last page backwards, so the pages still to be tested keep their numbers.
  for (std::int16_t page = pages; page >= 1; --page) {
    // Only the key matters, not the value stored under it. Keys are looked up as plain page
    // numbers, so "03" or a number beyond the last page is passed over. With "2" and "5" marked in
    // six pages, page 5 goes first and page 2 still has its number.
    if (!marked->Exists(std::to_string(page))) continue;
    document->DeletePage(page);
    deleted.push_back(page);
  }
  // One save covers all deletions, so if one of them fails in a document opened here, none is
  // kept.
  document.SaveIfOpenedHere();
  // The pages were collected from the last to the first; sorting turns 5, 2 into the "2,5" of the
  // message.
  std::sort(deleted.begin(), deleted.end());
  std::string list;
  for (const std::int16_t page : deleted) list += (list.empty() ? "" : ",") + std::to_string(page);
  WriteMessage("ページ" + list + "を削除しました。");
}

}  // namespace veskolm::appmacro
