// The platform run-time's number conversions that the whole system reuses: the numeric test,
// text to double, whole-number conversion with halves to the even neighbour (16-bit with the
// overflow error 6, 32-bit), and the standard number-to-text conversion. Texts are read under
// the Japanese locale (see VbNumberSyntax.h for the accepted forms).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veskolm::common {

// Whether the text reads as a number (and fits a double).
bool IsNumeric(std::string_view text);

// The double a text holds; nothing when it is no number or beyond the double range.
std::optional<double> ParseDouble(std::string_view text);

// Text to double; raises 13 (type mismatch) for a text that is no number, 6 beyond the range.
double CDbl(std::string_view text);

// The whole number nearest to the value, an exact half going to the even neighbour.
double RoundHalfEven(double value);

// Whole-number conversions, halves to the even neighbour; 6 (overflow) outside the type's range,
// 13 for a text that is no number.
std::int16_t CInt(double value);
std::int16_t CInt(std::string_view text);
std::int32_t CLng(double value);
std::int32_t CLng(std::string_view text);

// The platform's standard text of a double: rounded to 15 significant digits, no trailing zeros,
// exponent form (1E+15, 3.33333333333333E-05) when the plain form would need more digits.
std::string DoubleToText(double value);

// The same for a single-precision value, with 7 significant digits.
std::string SingleToText(float value);

}  // namespace veskolm::common
