// The date keywords of the macro processor: DATE writes the current date and time, DATE_ADD a
// given date, each optionally shifted by the suffix after the closing parenthesis ("+1d",
// "- 3m"), through the format function; IS_DATE tells whether a text reads as a date or time.
#include <string_view>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/vb/VbDate.h"
#include "common/vb/VbDateAdd.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbFormat.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {
namespace {

// Shift amounts of six digits or more leave the call unevaluated.
constexpr std::size_t kMaximumAmountDigits = 5;

// The base date written with the format text, shifted first when the suffix asks for it: a sign
// part (blanks and signs), an amount and an interval word. Without a sign part the amount and
// the word are ignored; a sign part that is not exactly one sign, or that lacks an amount or a
// word, leaves the call text. An interval word that is none of the platform's raises 5.
std::string ShiftAndFormat(common::VbDate base, const std::string& format, std::string sign,
                           const std::string& amount, const std::string& interval,
                           const std::string& vString) {
  if (sign.empty()) return common::Format(base, format);
  if (amount.empty() || interval.empty()) return vString;
  if (amount.size() > kMaximumAmountDigits) return vString;
  std::erase(sign, ' ');
  if (sign != "+" && sign != "-") return vString;
  const double count = std::stod(amount);
  return common::Format(common::DateAdd(interval, sign == "-" ? -count : count, base), format);
}

// What DATE gave in the current second, by its call text. A step's folder and name texts ask
// for the same dates for every file, and the clock counts whole seconds, so within a second the
// match and the format need not run again: they were a sixth of the engine's work per moved
// file. Era names come from a table file that may change, so texts that ask for them are not
// kept. The texts of a second are few: they are compared one by one, which costs less than
// hashing a text.
class DatesOfThisSecond {
 public:
  const std::string* Find(common::VbDate now, const std::string& text) {
    if (now != now_) {
      results_.clear();
      now_ = now;
    }
    for (const auto& [known, result] : results_) {
      if (known == text) return &result;
    }
    return nullptr;
  }
  void Add(const std::string& text, const std::string& result) {
    if (text.find_first_of("gG") != std::string::npos) return;
    if (results_.size() >= kMostTexts) results_.clear();
    results_.emplace_back(text, result);
  }

 private:
  static constexpr std::size_t kMostTexts = 64;
  common::VbDate now_{-1.0};
  std::vector<std::pair<std::string, std::string>> results_;
};

}  // namespace

std::string MacroReplaceClass::ExecDate(const std::string& vString) {
  thread_local DatesOfThisSecond dates;
  const common::VbDate now = common::LocalNow();
  if (const std::string* known = dates.Find(now, vString)) return *known;
  const auto match =
      MatchEx_Macro(R"(/\%DATE\((.+?)\)( *[+-]* *)([0-9]*)([yqmdwhns]*)/k)", vString);
  if (!HasGroups(match, 4)) return vString;
  std::string result =
      ShiftAndFormat(now, (*match)[3], (*match)[4], (*match)[5], (*match)[6], vString);
  dates.Add(vString, result);
  return result;
}

std::string MacroReplaceClass::ExecDateAdd(const std::string& vString) {
  const auto match =
      MatchEx_Macro(R"(/\%DATE_ADD\((.+?),(.+?)\)( *[+-]* *)([0-9]*)([yqmdwhns]*)/k)", vString);
  if (!HasGroups(match, 5)) return vString;
  const auto base = common::ParseDate((*match)[3]);
  if (!base) {
    common::Raise(common::kErrValidation, "MacroReplaceClass",
                  "DATE_ADDマクロでエラーが発生しました。"
                  "引数で指定された日付または日時が正しくありません。 マクロ={" +
                      vString + "}");
  }
  return ShiftAndFormat(*base, (*match)[4], (*match)[5], (*match)[6], (*match)[7], vString);
}

std::string MacroReplaceClass::ExecIsDate(const std::string& vString) {
  const auto match = MatchEx_Macro(R"(/\%IS_DATE\(((?:.|\n)*?)\)$/k)", vString);
  if (!HasGroups(match, 1)) return vString;
  return common::IsDate((*match)[3]) ? "True" : "False";
}

}  // namespace veskolm::macro
