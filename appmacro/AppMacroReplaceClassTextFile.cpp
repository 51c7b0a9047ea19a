// The keywords that move text between settings texts, the run's user data and files: SPLIT and
// JOIN between a text and a list, FILE_READ and FILE_WRITE between a list and a file,
// FILE_READ_AND_MACRO_EXECUTE runs a global macro once per line of a file, SEARCH_FILE lists a
// folder, REMOVE_CONTROL_CHAR copies a file without its control bytes. In the handlers,
// argument n of the call is element n + 2 of the match.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/DelimiterWords.h"
#include "appmacro/UserDataThread.h"
#include "common/base/CaseFold.h"
#include "common/files/DirClass.h"
#include "common/files/FileReadClass.h"
#include "common/files/FileWriteClass.h"
#include "common/tree/SplitClass.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kSplitPattern = R"(/\%SPLIT\(((?:.|\n)*?),((?:.|\n)+?),(.+?)\)$/k)";
constexpr std::string_view kJoinPattern = R"(/\%JOIN\((.+?),((?:.|\n)*?)\)$/k)";
constexpr std::string_view kFileReadPattern = R"(/\%FILE_READ\((.+?),(.+?)\)$/k)";
constexpr std::string_view kFileReadAndMacroExecutePattern =
    R"(/\%FILE_READ_AND_MACRO_EXECUTE\((.+?),(.+?),(.+?)\)$/k)";
constexpr std::string_view kFileWritePattern = R"(/\%FILE_WRITE\((.+?),(.+?),(.+?)\)$/k)";
constexpr std::string_view kSearchFilePattern =
    R"(/\%SEARCH_FILE\((.+?),(.+?),(.+?),(.+?)(?:,([^,]*))?(?:,([^,]*))?\)$/k)";
constexpr std::string_view kRemoveControlCharPattern =
    R"(/\%REMOVE_CONTROL_CHAR\((.+?),(.+?)\)$/k)";

const char kSource[] = "AppMacroReplaceClass";

// A list thread: "Count", then the items keyed "1", "2", ...
template <class ItemAt>
void FillList(common::StructuredDataClass& thread, std::int32_t count, ItemAt itemAt) {
  thread.AddData(std::to_string(count), "Count");
  for (std::int32_t i = 1; i <= count; ++i) thread.AddData(itemAt(i), std::to_string(i));
}

}  // namespace

std::string AppMacroReplaceClass::ReplaceSplit(const std::string& vString) {
  return RunKeyword(vString, kSplitPattern, 3, kNoTrap, [&](const std::vector<std::string>& a) {
    common::SplitClass split;
    split.SplitD(a[3], ConvertDelimiterWord(a[4]));
    const std::int16_t count = split.ItemCount();
    common::StructuredDataPtr list =
        PrepareUserDataThread(RequireTree(context_.UserData), a[5], ThreadPreparation::kClear);
    FillList(*list, count, [&](std::int32_t i) { return split.Item(i); });
    return std::string();
  });
}

std::string AppMacroReplaceClass::ReplaceJoin(const std::string& vString) {
  return RunKeyword(vString, kJoinPattern, 2, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      const common::StructuredDataClass& userData = RequireTree(context_.UserData);
                      if (!userData.Exists(a[3])) {
                        common::Raise(common::kErrValidation, kSource,
                                      "指定されたユーザーデータが存在しません。(" + a[3] + ")");
                      }
                      return RequireThread(userData, a[3])->GetAllDataValue(
                          ConvertDelimiterWord(a[4]));
                    });
}

std::string AppMacroReplaceClass::ReplaceFileRead(const std::string& vString) {
  return RunKeyword(vString, kFileReadPattern, 2, kNoTrap, [&](const std::vector<std::string>& a) {
    // A file that cannot be read gives an empty list, as a missing one does.
    common::FileReadClass reader;
    reader.FileRead(a[3]);
    common::StructuredDataPtr list =
        PrepareUserDataThread(RequireTree(context_.UserData), a[4], ThreadPreparation::kClear);
    FillList(*list, reader.Count(), [&](std::int32_t i) { return reader.Line(i); });
    return std::string();
  });
}

std::string AppMacroReplaceClass::ReplaceFileReadAndMacroExecute(const std::string& vString) {
  return RunKeyword(
      vString, kFileReadAndMacroExecutePattern, 3, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        common::FileReadClass reader;
        reader.FileRead(a[3]);
        common::StructuredDataPtr list =
            PrepareUserDataThread(RequireTree(context_.UserData), a[4], ThreadPreparation::kClear);
        const std::int32_t count = reader.Count();
        list->AddData(std::to_string(count), "Count");
        for (std::int32_t i = 1; i <= count; ++i) {
          // The macro reads the current line as item 1 of the list.
          list->AddData(reader.Line(i), "1");
          const common::StructuredDataPtr globals = GlobalDataThread();
          if (!globals || !globals->Exists(a[5])) {
            common::Raise(common::kErrValidation, kSource,
                          "グローバルデータに指定された名前が存在しません。(" + a[5] + ")");
          }
          RunNestedMacro(globals->DataValue(a[5]));
          // A macro that runs this keyword again for every line ran into the nesting limit,
          // which has been reported: the remaining lines would only run into it again.
          if (nestedRunCut_) break;
        }
        return std::string();
      });
}

std::string AppMacroReplaceClass::ReplaceFileWrite(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  return Trapped(run::kStatusMacroError, vString, result, [&] {
    const common::QxRegexpResult match = MatchMacroArguments(kFileWritePattern, vString);
    if (!macro::HasGroups(match, 3)) return;
    const std::vector<std::string>& a = *match;
    result = "False";
    const common::StructuredDataClass& userData = RequireTree(context_.UserData);
    run::RunThreadState& state = run::ThisRunThread();
    if (!userData.Exists(a[4])) {
      state.gErrorCode = run::kStatusNoDataForName;
      state.gErrorDetail = a[4] + " マクロ = {" + vString + "}";
      return;
    }
    const common::StructuredDataPtr list = RequireThread(userData, a[4]);
    common::FileWriteClass writer;
    for (const std::string& key : list->RefDataKey()) writer.SetLine(list->DataValue(key));
    // Only "OUTPUT" exactly replaces the file; any other mode appends to it.
    writer.FileWrite(a[5] == "OUTPUT" ? "OUTPUT" : "APPEND", a[3]);
    result = "True";
    state.gErrorCode = run::kStatusSuccess;
  });
}

std::string AppMacroReplaceClass::SearchFile(const std::string& vString) {
  return RunKeyword(vString, kSearchFilePattern, 6, kNoTrap, [&](const std::vector<std::string>& a) {
    common::DirClass dir;
    dir.SetSubDirSearchFlag(common::ToUpper(a[6]) == "SUB_DIR");
    dir.SetFileName(a[4]);
    dir.SetPathName(a[3]);
    if (a[7] == "FOLDER") {
      dir.SerchFileName(a[4], a[3], "FOLDER");
    } else {
      dir.SerchFileName();
    }
    // New hits follow what the list already holds, numbered on; no "Count" is written.
    common::StructuredDataPtr list =
        PrepareUserDataThread(RequireTree(context_.UserData), a[5], ThreadPreparation::kKeep);
    const std::int16_t held = list->Count();
    const bool namesOnly = a[8] == "NAME";
    const std::shared_ptr<common::TextList> names = dir.FileList();
    const std::shared_ptr<common::TextList> folders = dir.PathList();
    if (!names || !folders) return std::string();
    for (std::size_t i = 0; i < names->size(); ++i) {
      list->AddData(namesOnly ? (*names)[i] : (*folders)[i] + (*names)[i],
                    std::to_string(held + static_cast<std::int32_t>(i) + 1));
    }
    return std::string();
  });
}

std::string AppMacroReplaceClass::RemoveControlChar(const std::string& vString) {
  return RunKeyword(vString, kRemoveControlCharPattern, 2, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      common::DirClass::RemoveCtrlChar(a[3], a[4]);
                      return std::string();
                    });
}

}  // namespace veskolm::appmacro
