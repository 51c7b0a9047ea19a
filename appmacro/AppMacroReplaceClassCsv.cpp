// The CSV table keywords: CSV_FILE_READ loads a comma-separated file as one user-data thread per
// record (table & "_" & record key, fields keyed by column) beside the thread of the table
// itself, which holds the record count; EXTRACT_FOUND_DATA lists the numbers of the records
// whose value in one column occurs in a text. Argument n of a call is element n + 2 of the match.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/CsvText.h"
#include "appmacro/UserDataThread.h"
#include "common/files/FileReadClass.h"
#include "common/vb/VbNumber.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kCsvFileReadPattern = R"(/\%CSV_FILE_READ\((.+?),(.+?),(.+?)\)$/k)";
constexpr std::string_view kExtractFoundDataPattern =
    R"(/\%EXTRACT_FOUND_DATA\((.*?),(.+?),(.+?),(.+?)\)$/k)";

const char kSource[] = "AppMacroReplaceClass";

// One record as the thread vTable & "_" & its key: the value of key column vKeyColumn when the
// column is not 0 and the record has it, else the record's number.
void StoreCsvRecord(common::StructuredDataClass& userData, const CsvRecord& record,
                    const std::string& vTable, const std::string& vKeyColumn) {
  const std::int32_t keyColumn = common::CLng(vKeyColumn);
  const auto fieldCount = static_cast<std::int32_t>(record.fields.size());
  std::string name = vTable + "_";
  if (keyColumn != 0 && keyColumn <= fieldCount) {
    // The fields are known by their column numbers as text, so only the plain number names
    // one ("02" or "-1" names none).
    if (keyColumn < 1 || vKeyColumn != std::to_string(keyColumn)) {
      common::RaiseRuntime(common::kErrInvalidArgument);
    }
    name += record.fields[keyColumn - 1];
  } else {
    name += std::to_string(record.number);
  }
  common::StructuredDataPtr thread =
      PrepareUserDataThread(userData, name, ThreadPreparation::kClear);
  for (std::int32_t i = 1; i <= fieldCount; ++i) {
    thread->AddData(record.fields[i - 1], std::to_string(i));
  }
}

}  // namespace

std::string AppMacroReplaceClass::ExecCsvFileRead(const std::string& vString) {
  return RunKeyword(vString, kCsvFileReadPattern, 3, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      common::FileReadClass reader;
                      const std::string error = reader.FileReadToString(a[3]);
                      if (!error.empty()) common::Raise(common::kErrValidation, kSource, error);
                      common::StructuredDataClass& userData = RequireTree(context_.UserData);
                      std::int32_t records = 0;
                      ParseCsvText(reader.Line(1), [&](const CsvRecord& record) {
                        StoreCsvRecord(userData, record, a[4], a[5]);
                        records = record.number;
                      });
                      userData.CreateThread(a[4])->AddData(std::to_string(records), "Count");
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::GetExtractFoundData(const std::string& vString) {
  return RunKeyword(
      vString, kExtractFoundDataPattern, 4, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        common::StructuredDataClass& userData = RequireTree(context_.UserData);
        const std::string& text = a[3];
        std::int32_t found = 0;
        // The records are walked by number, T_1, T_2, ..., up to the first one missing.
        for (std::int32_t i = 1;; ++i) {
          const std::string name = a[4] + "_" + std::to_string(i);
          if (!userData.Exists(name)) break;
          const common::StructuredDataPtr record = RequireThread(userData, name);
          if (!record->Exists(a[5])) break;
          const std::string value = record->DataValue(a[5]);
          // An empty value occurs in every text but the empty one.
          if (!text.empty() && text.find(value) != std::string::npos) {
            userData.CreateThread(a[6])->AddData(std::to_string(i), std::to_string(++found));
          }
        }
        return std::string();
      });
}

}  // namespace veskolm::appmacro
