// The text form of numbers that the platform's locale-aware conversions accept under the
// Japanese locale: blanks around the number, a leading or trailing sign, thousands separators,
// one decimal point, an exponent (E or D) and the full-width forms of all of these. The text is
// read exactly, as decimal digits, so that the double and the currency conversions can each
// round in their own way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veskolm::common {

// An exact decimal number: digits × 10^exponent.
struct DecimalNumber {
  bool negative = false;
  std::string digits;         // significant digits without leading zeros; empty for zero
  std::int64_t exponent = 0;
};

// The text with full-width ASCII forms (U+FF01 to U+FF5E) and the ideographic space turned into
// their ASCII counterparts; every other character stays as it is.
std::string NarrowAsciiForms(std::string_view text);

// The number a text holds, or nothing when the text is not a number in the platform's sense.
std::optional<DecimalNumber> ParseDecimalNumber(std::string_view text);

// The decimal digits of a finite double rounded to `significant` significant digits (round half
// to even on the exact binary value, as the C library does), trailing zeros dropped.
DecimalNumber DecimalFromDouble(double value, int significant);

}  // namespace veskolm::common
