// The calendar keywords: CALENDAR_JP finds the Japanese era of a date in the era table
// Wareki.ini (shipped beside the programs; one line per era, newest first) and writes era name,
// symbol, year of the era, month and day into the run's user data; BUSINESS_DATE finds the
// business day on, before, after or a number of business days from a date, with holidays and
// closed weekdays kept in the user data. Argument n of a call is element n + 2 of the match.
#include <cstdlib>
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/UserDataThread.h"
#include "common/CommonLibClass.h"
#include "common/base/ProgramFolder.h"
#include "common/files/FileReadClass.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbDateAdd.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbFormat.h"
#include "common/vb/VbNumber.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kCalendarJpPattern = R"(/\%CALENDAR_JP\((\d{8}),(.+?)(?:,(.+?))?\)$/k)";
constexpr std::string_view kBusinessDatePattern =
    R"(/\%BUSINESS_DATE\((.+?),(.+?),(.+?),(.+?)\)$/k)";

const char kSource[] = "AppMacroReplaceClass";
const char kWarekiFileName[] = "Wareki.ini";

// Finds the era of vDate (eight digits) in the era table and writes it as the thread vName of
// the user data: True. False when the date is earlier than every era examined. The first line
// whose start day is not later than the date is the era, so every line before it must be well
// formed; a malformed one, or a table that cannot be read, raises 6000.
bool ReadWarekiFile(const common::CommonLibClass& commonLib, common::StructuredDataClass& userData,
                    const std::string& vFile, const std::string& vDate, const std::string& vName) {
  try {
    common::FileReadClass reader;
    const std::string error = reader.FileRead(vFile);
    if (!error.empty()) common::Raise(common::kErrValidation, kSource, error);
    common::SplitClass split;
    for (std::int32_t i = 1; i <= reader.Count(); ++i) {
      split.SplitD(reader.Line(i), ",");
      if (split.ItemCount() != 3 || !commonLib.IsMatch(R"(^\d{8}$)", split.Item(1), "k")) {
        common::Raise(common::kErrValidation, kSource,
                      "和暦定義ファイル(" + vFile + ")" + "のフォーマットが不正です。" +
                          "「和暦開始年月日(yyyymmdd),元号,元号記号」の形式で記述してください。");
      }
      const std::string start = split.Item(1);
      if (vDate < start) continue;
      const common::StructuredDataPtr era =
          PrepareUserDataThread(userData, vName, ThreadPreparation::kKeep);
      era->AddData(split.Item(2), "元号");
      era->AddData(split.Item(3), "元号記号");
      const int years =
          std::atoi(vDate.substr(0, 4).c_str()) - std::atoi(start.substr(0, 4).c_str());
      era->AddData(std::to_string(years + 1), "年");
      era->AddData(vDate.substr(4, 2), "月");
      era->AddData(vDate.substr(6, 2), "日");
      return true;
    }
    return false;
  } catch (const common::RaisedError& error) {
    common::Raise(common::kErrTreeKey, kSource, error.Description());
  }
}

// Whether the day is a holiday of table vHolidays (a record named by the day written
// "yyyy/m/d" or "yyyy/mm/dd") or a weekday of thread vClosed (keyed by the one-character
// weekday names).
bool IsNonBusinessDay(const common::StructuredDataClass& userData, common::VbDate vDay,
                      const std::string& vHolidays, const std::string& vClosed) {
  if (userData.Exists(vHolidays + "_" + common::Format(vDay, "yyyy/m/d"))) return true;
  if (userData.Exists(vHolidays + "_" + common::Format(vDay, "yyyy/mm/dd"))) return true;
  return RequireThread(userData, vClosed)->Exists(common::Format(vDay, "aaa"));
}

// The business day vShift ("AFTER", "BEFORE" or a number) says, counted from vDate, as
// "yyyy/mm/dd". The day offset is a 16-bit number, as the platform counted it: no business day
// within 32767 days is the overflow error 6.
std::string ShiftBusinessDate(const common::StructuredDataClass& userData,
                              const std::string& vDate, std::string vShift,
                              const std::string& vHolidays, const std::string& vClosed) {
  const common::VbDate start = common::CDate(vDate);
  std::int32_t n = 0;
  const auto day = [&] { return common::DateAdd("d", n, start); };
  const auto isBusinessDay = [&] { return !IsNonBusinessDay(userData, day(), vHolidays, vClosed); };
  const auto step = [&](std::int32_t by) {
    n += by;
    if (n > INT16_MAX || n < INT16_MIN) common::RaiseRuntime(common::kErrOverflow, kSource);
  };

  if (vShift == "0" && !isBusinessDay()) vShift = "AFTER";
  if (vShift == "AFTER" || vShift == "BEFORE") {
    const std::int32_t by = vShift == "AFTER" ? 1 : -1;
    while (!isBusinessDay()) step(by);
  } else {
    // The start day counts as the first business day when it is one: 1 gives the start day
    // itself, 2 the business day after it; 0 is the same as 1.
    const std::int32_t count = common::CInt(vShift);
    const std::int32_t by = count >= 0 ? 1 : -1;
    for (std::int32_t found = 0;; step(by)) {
      if (isBusinessDay() && ++found >= std::abs(count)) break;
    }
  }
  return common::Format(day(), "yyyy/mm/dd");
}

}  // namespace

std::string AppMacroReplaceClass::GetJapaneseCalendar(const std::string& vString) {
  return RunKeyword(vString, kCalendarJpPattern, 3, run::kStatusMacroError,
                    [&](const std::vector<std::string>& a) {
                      const std::string file = a[5].empty()
                                                   ? common::ProgramFolder() + "/" + kWarekiFileName
                                                   : a[5];
                      common::StructuredDataClass& userData = RequireTree(context_.UserData);
                      if (!ReadWarekiFile(commonLib_, userData, file, a[3], a[4])) {
                        common::Raise(common::kErrValidation, kSource,
                                      "和暦定義ファイル(" + file + ")" + "に該当するデータ(" + a[3] +
                                          ")が見つかりませんでした。");
                      }
                      return std::string();
                    });
}

std::string AppMacroReplaceClass::BusinessDate(const std::string& vString) {
  return RunKeyword(
      vString, kBusinessDatePattern, 4, run::kStatusMacroError,
      [&](const std::vector<std::string>& a) {
        if (!common::IsDate(a[3])) {
          common::Raise(common::kErrValidation, kSource,
                        "1番目の引数には日付を指定してください。(" + a[3] + ") ");
        }
        if (a[4] != "BEFORE" && a[4] != "AFTER" && !common::IsNumeric(a[4])) {
          common::Raise(common::kErrValidation, kSource,
                        "2番目の引数にはAFTER又は、BEFORE又は、数字を指定してください。(" + a[4] +
                            ") ");
        }
        const common::StructuredDataClass& userData = RequireTree(context_.UserData);
        if (!userData.Exists(a[5])) {
          common::Raise(common::kErrValidation, kSource,
                        "祝祭日ユーザデータが見つかりません。(" + a[5] + ") ");
        }
        if (!userData.Exists(a[6])) {
          common::Raise(common::kErrValidation, kSource,
                        "休日ユーザデータが見つかりません。(" + a[6] + ") ");
        }
        return ShiftBusinessDate(userData, a[3], a[4], a[5], a[6]);
      });
}

}  // namespace veskolm::appmacro
