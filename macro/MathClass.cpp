// The arithmetic evaluator: every step is one match or replacement of the regular-expression
// library, and every intermediate value is written as number text (15 significant digits) and
// read again, which is what gives the evaluator its results (1/3*3 is 0.999999999999999).
#include "macro/MathClass.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/base/RaisedError.h"
#include "common/base/Utf8.h"
#include "common/regex/QxRegexp.h"
#include "common/vb/VbNumber.h"

namespace veskolm::macro {
namespace {

using common::QxRegexpMatch;
using common::QxRegexpMatchEx;
using common::QxRegexpReplace;

constexpr std::size_t kMaximumLength = 1024;

constexpr const char* kCleaning = R"(s/[^0-9\+\-\*\/\.\(\)]+//g)";
// Any neighbour that is not an operator counts, a parenthesis included, so "2(3)" and "((1+2)*3)"
// are both refused, while "(1+2)*3" passes.
constexpr const char* kAdjacency = R"(/[^\+\-\*\/]\(|\)[^\+\-\*\/]/)";
constexpr const char* kNumberSyntax = R"(/^[\+\-]?\d+(?:\.\d+)?$/)";
// The lookahead bars a further "(" inside the group, so the text captured never holds a nested
// group. An empty "()" does not match, stays in the text and fails the final number check.
constexpr const char* kInnermostGroup = R"(\(((?:(?!\().)+?)\))";
// The sign before the left number belongs to the match, so in "2-3*4" the match is "-3*4" and its
// value takes the place of the sign as well.
constexpr const char* kProduct = R"(([\+\-]?)(\d+(?:\.\d+)?)([\*\/])([\+\-]?)(\d+(?:\.\d+)?))";
constexpr const char* kSum = R"(([\+\-]?)(\d+(?:\.\d+)?)([\+\-])([\+\-]?)(\d+(?:\.\d+)?))";
constexpr const char* kExponentForm = R"(/^([\+\-]?[\d\.]+)E([\+\-]?\d+)$/)";

// Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal joined to a string.
std::string Pattern(const char* expression) {
  std::string pattern(1, '/');
  pattern.append(expression).push_back('/');
  return pattern;
}

std::string Substitution(const char* expression, const std::string& replacement) {
  std::string substitution("s/");
  substitution.append(expression).append(1, '/').append(replacement).push_back('/');
  return substitution;
}

// A text never has more characters than bytes, so the characters are counted only when the byte
// size is already over the limit.
bool TooLong(const std::string& text) {
  return text.size() > kMaximumLength && common::Utf8CharacterCount(text) > kMaximumLength;
}

double PowerOfTen(int exponent) { return std::pow(10.0, exponent); }

// One operand of a product or sum match: the number, negated by its sign group.
double Operand(const std::string& sign, const std::string& number) {
  const double value = common::CDbl(number);
  return sign == "-" ? -value : value;
}

}  // namespace

// The length limit applies to the raw text, before cleaning shortens it. CalcExpression hands back
// whatever it could not reduce, so only the number check after it tells a result from a leftover
// such as "1+".
std::string MathClass::Calc(const std::string& vString) const {
  if (TooLong(vString)) return "";
  const std::string cleaned = QxRegexpReplace(kCleaning, vString);
  if (QxRegexpMatch(kAdjacency, cleaned) == "1") return "";
  if (cleaned.empty()) return "";
  const std::string answer = CalcExpression(cleaned);
  if (QxRegexpMatch(kNumberSyntax, answer) != "1") return "";
  // Reading and writing the number again drops the leading "+" that CalcExpression puts on
  // results: "1+2" comes back as "+3" and leaves as "3".
  return common::DoubleToText(common::CDbl(answer));
}

std::string MathClass::Round(const std::string& vValue, std::int16_t vDigits) const {
  return RoundCore(RoundMode::kRound, vValue, vDigits);
}

std::string MathClass::RoundDown(const std::string& vValue, std::int16_t vDigits) const {
  return RoundCore(RoundMode::kRoundDown, vValue, vDigits);
}

std::string MathClass::RoundUp(const std::string& vValue, std::int16_t vDigits) const {
  return RoundCore(RoundMode::kRoundUp, vValue, vDigits);
}

std::string MathClass::CalcExpression(const std::string& vString) const {
  if (vString.empty()) return "";
  std::string text = vString;
  const std::string groupPattern = Pattern(kInnermostGroup);
  // Captures start at index 3 of the match, so one capture needs four entries. Each pass replaces
  // one group by its value, until no group matches.
  for (auto group = QxRegexpMatchEx(groupPattern, text, common::kQxRegexpCaptureMode);
       group && group->size() >= 4;
       group = QxRegexpMatchEx(groupPattern, text, common::kQxRegexpCaptureMode)) {
    // The captured text holds no "(", so the inner call goes straight to the products and sums and
    // recursion stays one level deep.
    const std::string inner = CalcExpression((*group)[3]);
    // An empty inner result comes from a division by zero and makes the whole expression empty.
    if (inner.empty()) return "";
    text = NormalizeSigns(QxRegexpReplace(Substitution(kInnermostGroup, inner), text));
  }
  // All products and quotients are gone before the first sum is looked for, which gives
  // precedence. Within one kind the leftmost goes first: "8/4*2" becomes "+2*2", then "+4".
  for (const char* operation : {kProduct, kSum}) {
    const std::string pattern = Pattern(operation);
    for (auto match = QxRegexpMatchEx(pattern, text, common::kQxRegexpCaptureMode);
         match && match->size() >= 8;
         match = QxRegexpMatchEx(pattern, text, common::kQxRegexpCaptureMode)) {
      const double left = Operand((*match)[3], (*match)[4]);
      const double right = Operand((*match)[6], (*match)[7]);
      const std::string& op = (*match)[5];
      double value = 0;
      if (op == "*") {
        value = left * right;
      } else if (op == "/") {
        if (right == 0) return "";
        value = left / right;
      } else if (op == "+") {
        value = left + right;
      } else {
        value = left - right;
      }
      // This has to come before the value is turned into text, since the following steps match on
      // digits.
      if (!std::isfinite(value)) common::RaiseRuntime(common::kErrOverflow);
      value = FixExponent(value);
      // The match swallowed the sign in front of the left number, so a positive value must bring
      // its own: "1-2*-3" becomes "1+6". Without the "+" it would read "16".
      std::string written = value >= 0 ? "+" : "";
      written.append(common::DoubleToText(value));
      text = NormalizeSigns(QxRegexpReplace(Substitution(operation, written), text));
    }
  }
  return text;
}

// Joins the sign pairs that arise when a value is put back after an operator: "2-" followed by
// "-3" becomes "2+3". "--" goes first because its "+" can form new pairs, which the later passes
// reduce: "1+--2" becomes "1++2", then "1+2".
std::string MathClass::NormalizeSigns(const std::string& vString) const {
  std::string text = QxRegexpReplace(R"(s/\-\-/+/g)", vString);
  text = QxRegexpReplace(R"(s/\+\+/+/g)", text);
  text = QxRegexpReplace(R"(s/\+\-/-/g)", text);
  return QxRegexpReplace(R"(s/\-\+/-/g)", text);
}

// Cuts the mantissa of a small value written in exponent form so that the value is written
// plainly again; the cut truncates.
double MathClass::FixExponent(double vValue) const {
  const auto match =
      QxRegexpMatchEx(kExponentForm, common::DoubleToText(vValue), common::kQxRegexpCaptureMode);
  if (!match || match->size() < 5) return vValue;
  const std::int16_t exponent = common::CInt(std::string_view((*match)[4]));
  if (exponent < -15 || exponent > 14) return vValue;
  const std::string& mantissa = (*match)[3];
  // The longer the shift, the fewer mantissa characters stay. For 1.23456789012346E-02 that is 16
  // - 2 + 1 = 15 characters, 1.2345678901234, giving 0.012345678901234. A short mantissa such as
  // that of 1E-05 leaves nothing to keep, and the value stays as it is.
  const long keep = static_cast<long>(mantissa.size()) - std::labs(exponent) + 1;
  if (keep <= 0) return vValue;
  return common::CDbl(std::string_view(mantissa).substr(0, static_cast<std::size_t>(keep))) *
         PowerOfTen(exponent);
}

std::string MathClass::RoundCore(RoundMode vMode, const std::string& vValue,
                                 std::int16_t vDigits) const {
  if (TooLong(vValue)) return "";
  if (QxRegexpMatch(kNumberSyntax, vValue) == "0") return "";
  // Shifts the digits to be kept in front of the decimal point, so each mode only has to find a
  // whole number; the shift is undone below.
  double x = common::CDbl(vValue) * PowerOfTen(vDigits);
  switch (vMode) {
    // 2.5 becomes floor(3.0) = 3, and -2.5 becomes floor(-2.1) = -3.
    case RoundMode::kRound: x = std::floor(x >= 0 ? x + 0.5 : x + 0.4); break;
    case RoundMode::kRoundDown: x = std::floor(x); break;
    // A value that is already whole must not be raised; otherwise 2.1 becomes 3 and -2.1 becomes
    // -2.
    case RoundMode::kRoundUp: x = x == std::floor(x) ? x : std::floor(x) + 1; break;
  }
  // The negated digits are a 16-bit value as well.
  if (vDigits == std::numeric_limits<std::int16_t>::min()) common::RaiseRuntime(common::kErrOverflow);
  x *= PowerOfTen(-vDigits);
  // Extreme digit counts end here: with 400 digits the first power is infinite and the second
  // zero, and their product is not a number.
  if (!std::isfinite(x)) return "";
  return common::DoubleToText(x);
}

}  // namespace veskolm::macro
