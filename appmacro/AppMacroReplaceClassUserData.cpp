// The user-data keywords: named tables of key-value texts in the run's UserData tree that macro
// texts set, read, count, test, delete, save to and load from a file, split and sort. Argument n
// of a call is element n + 2 of the match. Only SAVE_USER_DATA, SPLIT_USER_DATA and
// SORT_USER_DATA trap errors; in the others an error (a position beyond 32767, a name that holds
// a plain value instead of a table) ends the evaluation.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/DelimiterWords.h"
#include "appmacro/UserDataFile.h"
#include "appmacro/UserDataThread.h"
#include "common/CommonLibClass.h"
#include "common/base/CaseFold.h"
#include "common/files/DirClass.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbNumber.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {
namespace {

// The name ends at the first comma that follows at least one character and the key, which may be
// empty, at the next one. The value takes all the rest up to the closing parenthesis, commas and
// line breaks included: SET_U(T,k,a,b) sets the key "k" of the table T to "a,b".
constexpr std::string_view kSetUserDataPattern =
    R"(/\%(?:SET_USER_DATA|SET_U)\((.+?),(.*?),((?:.|\n)*?)\)$/k)";
// Only the first comma separates here, so GET_U(T,a,b) asks for the key "a,b", although the same
// text in SET_U is read as key "a" and value "b".
constexpr std::string_view kGetUserDataPattern = R"(/\%(?:GET_USER_DATA|GET_U)\((.+?),(.+?)\)$/k)";
constexpr std::string_view kGetUserDataByNumberPattern =
    R"(/\%GET_USER_DATA_BY_NUMBER\((.+?),(\d+?)\)$/k)";
constexpr std::string_view kGetUserDataKeyByNumberPattern =
    R"(/\%GET_USER_DATA_KEY_BY_NUMBER\((.+?),(\d+?)\)$/k)";
// The key is optional. DELETE_USER_DATA(T) leaves its group empty, and ExecDeleteUserData takes
// that as a request to remove the whole table.
constexpr std::string_view kDeleteUserDataPattern = R"(/\%DELETE_USER_DATA\((.+?)(?:,(.+?))?\)$/k)";
constexpr std::string_view kGetUserDataCountPattern = R"(/\%GET_USER_DATA_COUNT\((.+?)\)$/k)";
constexpr std::string_view kGetUserDataExistsPattern =
    R"(/\%GET_USER_DATA_EXISTS\((.+?),(.+?)\)$/k)";
// The file comes first and the table second, as in SAVE_USER_DATA; in the other keywords the first
// argument is the table. A path that holds a comma is therefore cut at it.
constexpr std::string_view kLoadUserDataPattern =
    R"(/\%LOAD_USER_DATA\((.+?),(.+?)(?:,(.+?))?\)$/k)";
constexpr std::string_view kSaveUserDataPattern = R"(/\%SAVE_USER_DATA\((.+?),(.+?)\)$/k)";
constexpr std::string_view kSplitUserDataPattern =
    R"(/\%SPLIT_USER_DATA\((.+?),(.+?),(.+?),(.+?)\)$/k)";
constexpr std::string_view kSortUserDataPattern =
    R"(/\%SORT_USER_DATA\((.+?),(.+?),(.+?),(.+?)\)$/k)";

const char kSource[] = "AppMacroReplaceClass";

// The table vName of the user data; none when the name is free (a plain value of that name
// raises, as the tree's next use would).
common::StructuredDataPtr FindTable(const common::StructuredDataClass& userData,
                                    const std::string& vName) {
  // Testing the name first makes a free one a null result and not an error. Each caller must
  // handle that null: the readers turn it into an empty text, 0 or "False", the delete does
  // nothing and the save sets a status.
  if (!userData.Exists(vName)) return nullptr;
  return RequireThread(userData, vName);
}

}  // namespace

std::string AppMacroReplaceClass::ExecSetUserData(const std::string& vString) {
  return RunKeyword(vString, kSetUserDataPattern, 3, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      // Setting goes through CreateThread and not FindTable, so the table need not
                      // exist beforehand. AddData takes the value before the key, the reverse of
                      // the macro's order: for SET_U(T,k,v) it gets a[5] = "v", then a[4] = "k".
                      common::StructuredDataPtr table =
                          RequireTree(context_.UserData).CreateThread(a[3]);
                      // An empty key becomes the table's entry count plus one.
                      table->AddData(a[5], a[4]);
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecGetUserData(const std::string& vString) {
  return RunKeyword(vString, kGetUserDataPattern, 2, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      const common::StructuredDataPtr table =
                          FindTable(RequireTree(context_.UserData), a[3]);
                      // A missing table reads as an empty text, just like an entry whose value is
                      // empty; a macro that must tell the two apart has to ask
                      // GET_USER_DATA_EXISTS.
                      return table ? table->DataValue(a[4]) : std::string();
                    });
}

std::string AppMacroReplaceClass::ExecGetUserDataByNumber(const std::string& vString) {
  return RunKeyword(vString, kGetUserDataByNumberPattern, 2, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      const common::StructuredDataPtr table =
                          FindTable(RequireTree(context_.UserData), a[3]);
                      // The position is converted only when the table exists: 40000 raises an
                      // overflow for an existing table but gives an empty text for a missing one.
                      return table ? table->DataValueOfNumber(common::CInt(a[4])) : std::string();
                    });
}

std::string AppMacroReplaceClass::ExecGetUserDataKeyByNumber(const std::string& vString) {
  return RunKeyword(vString, kGetUserDataKeyByNumberPattern, 2, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      const common::StructuredDataPtr table =
                          FindTable(RequireTree(context_.UserData), a[3]);
                      return table ? table->DataKeyOfNumber(common::CInt(a[4])) : std::string();
                    });
}

std::string AppMacroReplaceClass::ExecDeleteUserData(const std::string& vString) {
  return RunKeyword(vString, kDeleteUserDataPattern, 2, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      common::StructuredDataClass& userData = RequireTree(context_.UserData);
                      const common::StructuredDataPtr table = FindTable(userData, a[3]);
                      // Deleting from a table that does not exist is no error, so a macro may
                      // clear a name without testing for it first.
                      if (!table) return std::string();
                      if (a[4].empty()) {
                        table->Clear();
                        userData.DeleteData(a[3]);
                      } else {
                        // Only the entry goes; the table's name stays in the tree even when this
                        // was its last entry.
                        table->DeleteData(a[4]);
                      }
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::ExecGetUserDataCount(const std::string& vString) {
  return RunKeyword(vString, kGetUserDataCountPattern, 1, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      const common::StructuredDataPtr table =
                          FindTable(RequireTree(context_.UserData), a[3]);
                      // A missing table counts as 0, the same answer as for an empty one.
                      return std::to_string(table ? table->Count() : 0);
                    });
}

std::string AppMacroReplaceClass::ExecGetUserDataExists(const std::string& vString) {
  return RunKeyword(vString, kGetUserDataExistsPattern, 2, kNoTrap,
                    [&](const std::vector<std::string>& a) {
                      const common::StructuredDataPtr table =
                          FindTable(RequireTree(context_.UserData), a[3]);
                      return std::string(table && table->Exists(a[4]) ? "True" : "False");
                    });
}

std::string AppMacroReplaceClass::ExecLoadUserData(const std::string& vString) {
  // This text goes back unchanged when the call does not match the pattern. After a match the
  // answer is "False" until the entries are in the table.
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match = MatchMacroArguments(kLoadUserDataPattern, vString);
  if (!macro::HasGroups(match, 3)) return result;
  const std::vector<std::string>& a = *match;
  result = "False";
  run::RunThreadState& state = run::ThisRunThread();
  if (!common::DirClass::ExistsFile(a[3])) {
    state.gErrorCode = run::kStatusFileNotFound;
    state.gErrorDetail = a[3] + " マクロ = {" + vString + "}";
    return result;
  }
  // A file that is there but cannot be read is a failure of its own, not an empty file: the
  // table is left as it was and the call answers "False".
  std::vector<UserDataEntry> entries;
  const std::string error = ReadUserDataFile(a[3], entries);
  if (!error.empty()) {
    SetTrappedError(run::kStatusMacroError, error, vString);
    return result;
  }
  // A file that can be read but holds no entries still gets its table here.
  common::StructuredDataPtr table = RequireTree(context_.UserData).CreateThread(a[4]);
  // A key met again takes the later value at the first one's place.
  for (const UserDataEntry& entry : entries) table->AddData(entry.value, entry.key);
  // The file is deleted only after its entries have been stored, so a failed read never costs the
  // data. The word matches in any letter case, unlike the words of SORT_USER_DATA.
  if (common::ToUpper(a[5]) == "DELETE") commonLib_.DeleteFile(a[3], 0, false);
  return Succeed("True");
}

std::string AppMacroReplaceClass::ExecSaveUserData(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  return Trapped(run::kStatusMacroError, vString, result, [&] {
    const common::QxRegexpResult match = MatchMacroArguments(kSaveUserDataPattern, vString);
    if (!macro::HasGroups(match, 2)) return;
    const std::vector<std::string>& a = *match;
    // "False" is set before the lookup and the write, and "True" only after the write has
    // returned, so an error in between leaves "False" in the result.
    result = "False";
    const common::StructuredDataPtr table = FindTable(RequireTree(context_.UserData), a[4]);
    run::RunThreadState& state = run::ThisRunThread();
    // A missing table is reported through the thread's status and detail instead of a raised
    // error, and no file is written.
    if (!table) {
      state.gErrorCode = run::kStatusNoDataForName;
      state.gErrorDetail = a[4] + " マクロ = {" + vString + "}";
      return;
    }
    WriteUserDataFile(a[3], *table);
    result = "True";
    state.gErrorCode = run::kStatusSuccess;
  });
}

std::string AppMacroReplaceClass::ExecSplitUserData(const std::string& vString) {
  return RunKeyword(
      vString, kSplitUserDataPattern, 4, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        const std::string delimiter = ConvertDelimiterWord(a[5]);
        common::StructuredDataClass& userData = RequireTree(context_.UserData);
        // Unlike the reading keywords, a split treats a missing table as an error. This check and
        // the next run before the loop, so a call they reject has not created or cleared a target
        // table.
        if (!userData.Exists(a[3])) {
          common::Raise(common::kErrValidation, kSource,
                        "分割対象ユーザデータが見つかりません。(" + a[3] + ") ");
        }
        if (!common::IsNumeric(a[6])) {
          common::Raise(common::kErrValidation, kSource,
                        "キーとなる項目番号は数字で指定してください。(" + a[6] + ") ");
        }
        const common::StructuredDataPtr source = RequireThread(userData, a[3]);
        // Each entry of the source becomes a table of its own. With the delimiter ";", the target
        // "R" and the key field 2, an entry k1 = "7;abc" gives the table R_abc with 1 = "7" and 2
        // = "abc". With the key field 0 or 3, outside the two fields, the entry's own key is used
        // and the table is R_k1.
        for (const std::string& key : source->RefDataKey()) {
          common::SplitClass split;
          split.SplitD(source->DataValue(key), delimiter);
          const std::int16_t fields = split.ItemCount();
          const std::int16_t keyField = common::CInt(a[6]);
          const std::string name =
              a[4] + "_" + (keyField >= 1 && keyField <= fields ? split.Item(keyField) : key);
          // Two entries with the same key field lead to the same name. The table is prepared with
          // kClear each time, so the fields of the later entry replace those of the earlier one.
          common::StructuredDataPtr target =
              PrepareUserDataThread(userData, name, ThreadPreparation::kClear);
          // The counter is wider than the 16-bit field count, so it can pass 32767 and end the
          // loop even at the largest count.
          for (std::int32_t i = 1; i <= fields; ++i) {
            target->AddData(split.Item(i), std::to_string(i));
          }
        }
        return std::string();
      });
}

// Sorts the table in place. A word that is not recognised raises no error but selects the other
// choice: SORT_USER_DATA(T,ASC,KEY,TEXT) sorts ascending by key as "Integer", since only "STRING"
// selects a text sort.
std::string AppMacroReplaceClass::ExecSortUserData(const std::string& vString) {
  return RunKeyword(
      vString, kSortUserDataPattern, 4, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        const common::StructuredDataClass& userData = RequireTree(context_.UserData);
        if (!userData.Exists(a[3])) {
          common::Raise(common::kErrValidation, kSource,
                        "対象ユーザデータが見つかりません。(" + a[3] + ") ");
        }
        // Each word is compared exactly: "asc" sorts descending.
        RequireThread(userData, a[3])->Sort(a[4] == "ASC" ? "ASC" : "DEC",
                                            a[5] == "KEY" ? "Key" : "Value",
                                            a[6] == "STRING" ? "String" : "Integer");
        return std::string();
      });
}

}  // namespace veskolm::appmacro
