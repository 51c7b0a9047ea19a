// MathClass: arithmetic written as text, evaluated by rewriting the text with regular
// expressions (innermost parenthesised group first, then the leftmost product or quotient, then
// the leftmost sum or difference, each replaced by its value as text, until one number
// remains), and rounding of numbers given as text. Keeps no state; the CALC and ROUND keywords
// create one per call.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::macro {

class MathClass {
 public:
  // The number text of the expression's value; an empty text for an expression that is longer
  // than 1024 characters, leaves nothing or anything but one number, puts a parenthesis next to
  // a number or another parenthesis without an operator, or divides by zero. Characters other
  // than digits, + - * / . ( ) are dropped first. Raises 6 for a value beyond the double range.
  std::string Calc(const std::string& vString) const;

  // The value rounded to vDigits decimal places (negative: to tens, hundreds ...): halves away
  // from zero, but a negative value rounds down from .6 on (x + 0.4, floored). An empty text for
  // a value that is not [+-]digits[.digits] or is longer than 1024 characters. Raises 6 for
  // vDigits of -32768.
  std::string Round(const std::string& vValue, std::int16_t vDigits) const;
  // Towards minus infinity.
  std::string RoundDown(const std::string& vValue, std::int16_t vDigits) const;
  // Towards plus infinity.
  std::string RoundUp(const std::string& vValue, std::int16_t vDigits) const;

 private:
  enum class RoundMode { kRound, kRoundDown, kRoundUp };

  std::string CalcExpression(const std::string& vString) const;
  std::string NormalizeSigns(const std::string& vString) const;
  double FixExponent(double vValue) const;
  std::string RoundCore(RoundMode vMode, const std::string& vValue, std::int16_t vDigits) const;
};

}  // namespace veskolm::macro
