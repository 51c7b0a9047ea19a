// The arithmetic keywords of the macro processor: CALC, ROUND, ROUND_DOWN and ROUND_UP hand
// their arguments to a new MathClass; MOD takes the remainder of two 16-bit whole numbers.
// Every failure becomes the keyword's own 6300 error.
#include <limits>
#include <string_view>

#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"
#include "macro/KeywordErrorFrame.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceClass.h"
#include "macro/MathClass.h"

namespace veskolm::macro {
namespace {

using RoundMember = std::string (MathClass::*)(const std::string&, std::int16_t) const;

// The three rounding keywords differ only in their name and MathClass member.
std::string ExecRounding(const MacroReplaceClass& processor, const std::string& keyword,
                                RoundMember member, const std::string& vString) {
  return RunInKeywordErrorFrame(keyword, vString, [&] {
    const auto match = processor.MatchEx_Macro(
        R"(/\%)" + keyword + R"(\((.+?),([+-]*\d+?)\)$/k)", vString);
    if (!HasGroups(match, 2)) return vString;
    const std::int16_t digits = common::CInt(std::string_view((*match)[4]));
    return (MathClass().*member)((*match)[3], digits);
  });
}

}  // namespace

std::string MacroReplaceClass::ExecCalc(const std::string& vString) {
  return RunInKeywordErrorFrame("CALC", vString, [&] {
    const auto match = MatchEx_Macro(R"(/\%CALC\((.+?)\)$/k)", vString);
    if (!HasGroups(match, 1)) return vString;
    return MathClass().Calc((*match)[3]);
  });
}

std::string MacroReplaceClass::ExecRound(const std::string& vString) {
  return ExecRounding(*this, "ROUND", &MathClass::Round, vString);
}

std::string MacroReplaceClass::ExecRoundDown(const std::string& vString) {
  return ExecRounding(*this, "ROUND_DOWN", &MathClass::RoundDown, vString);
}

std::string MacroReplaceClass::ExecRoundUp(const std::string& vString) {
  return ExecRounding(*this, "ROUND_UP", &MathClass::RoundUp, vString);
}

std::string MacroReplaceClass::ExecMod(const std::string& vString) {
  return RunInKeywordErrorFrame("MOD", vString, [&] {
    const auto match =
        MatchEx_Macro(R"(/\%MOD\((-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)\)$/)", vString);
    if (!HasGroups(match, 2)) return vString;
    const std::int16_t dividend = common::CInt(std::string_view((*match)[3]));
    const std::int16_t divisor = common::CInt(std::string_view((*match)[4]));
    if (divisor == 0) common::RaiseRuntime(common::kErrDivisionByZero);
    if (dividend == std::numeric_limits<std::int16_t>::min() && divisor == -1) {
      common::RaiseRuntime(common::kErrOverflow);
    }
    return std::to_string(dividend % divisor);
  });
}

}  // namespace veskolm::macro
