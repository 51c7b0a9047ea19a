// Number conversions of the platform run-time.
#include "common/vb/VbNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/base/RaisedError.h"
#include "common/vb/VbNumberSyntax.h"

namespace veskolm::common {
namespace {

// Converts between text, doubles and whole numbers. Reading takes the digits and exponent from
// ParseDecimalNumber through DecimalToDouble, and the public readers turn its status into a bool,
// an empty optional or a raised error. Writing goes the other way: DecimalFromDouble rounds to 15
// or 7 digits, then DecimalToText picks the plain or the exponent form. The whole-number
// conversions round before they check the range, and their text forms go through CDbl first.
enum class DoubleStatus { kOk, kNotANumber, kOverflow };

DoubleStatus DecimalToDouble(const DecimalNumber& number, double& out) {
  out = 0;
  // Empty digits stand for zero; returning here drops the sign, so "-0" gives plain 0.
  if (number.digits.empty()) return DoubleStatus::kOk;
  // Number of digits before the decimal point; decides overflow and underflow before the digit
  // text is handed to the C library.
  const std::int64_t magnitude = static_cast<std::int64_t>(number.digits.size()) + number.exponent;
  // The value is at least 10^(magnitude - 1), so 311 already means 1e310 or more. Borderline cases
  // such as 1e309 (magnitude 310) are left to from_chars.
  if (magnitude > 310) return DoubleStatus::kOverflow;
  // Far below the smallest subnormal double (about 4.9e-324), so the result is 0 and counts as
  // success.
  if (magnitude < -330) return DoubleStatus::kOk;
  const std::string text = number.digits + "e" + std::to_string(number.exponent);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports too large and too small with the same code and leaves value untouched; the
  // sign of magnitude tells them apart.
  if (ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return DoubleStatus::kOverflow;
    value = 0;
  } else if (ec != std::errc() || ptr != text.data() + text.size()) {
    return DoubleStatus::kNotANumber;
  }
  if (std::isinf(value)) return DoubleStatus::kOverflow;
  out = number.negative ? -value : value;
  return DoubleStatus::kOk;
}

DoubleStatus TextToDouble(std::string_view text, double& out) {
  const auto number = ParseDecimalNumber(text);
  if (!number) return DoubleStatus::kNotANumber;
  return DecimalToDouble(*number, out);
}

template <typename Int>
Int RoundToInteger(double value) {
  const double rounded = RoundHalfEven(value);
  // Written as a negated range test so that NaN fails too. The check sees the rounded value: for
  // 16 bits, 32767.5 becomes 32768 and overflows, while -32768.5 becomes -32768 and passes.
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    RaiseRuntime(kErrOverflow);
  }
  return static_cast<Int>(rounded);
}

// Writes the decimal digits of a value by the platform's rule for `significant` digits.
std::string DecimalToText(const DecimalNumber& number, int significant) {
  if (number.digits.empty()) return "0";
  const std::string& digits = number.digits;
  const auto count = static_cast<std::int64_t>(digits.size());
  // Position of the decimal point relative to the first digit.
  const std::int64_t point = count + number.exponent;
  std::string out = number.negative ? "-" : "";
  // With 15 digits, 1E14 has point 15 and is written out in full; 1E15 has point 16 and takes the
  // exponent form.
  const bool plainLarge = point > 0 && point <= significant;
  // Zeros after the decimal point count against the limit: 0.00001 needs 5 places and stays plain,
  // but 15 digits behind four zeros need 19 and do not.
  const bool plainSmall = point <= 0 && (-point + count) <= significant;
  if (plainLarge) {
    if (point >= count) {
      out += digits;
      out.append(static_cast<std::size_t>(point - count), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(point));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(point));
    }
    return out;
  }
  if (plainSmall) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
    return out;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out += digits.substr(1);
  }
  // One digit stands before the point in this form, hence one less than point.
  const std::int64_t exponent = point - 1;
  out += exponent < 0 ? "E-" : "E+";
  std::string exponentText = std::to_string(exponent < 0 ? -exponent : exponent);
  if (exponentText.size() < 2) exponentText.insert(exponentText.begin(), '0');
  out += exponentText;
  return out;
}

}  // namespace

bool IsNumeric(std::string_view text) {
  double value;
  return TextToDouble(text, value) == DoubleStatus::kOk;
}

std::optional<double> ParseDouble(std::string_view text) {
  double value;
  if (TextToDouble(text, value) != DoubleStatus::kOk) return std::nullopt;
  return value;
}

double CDbl(std::string_view text) {
  double value;
  switch (TextToDouble(text, value)) {
    case DoubleStatus::kOk: return value;
    // Relies on RaiseRuntime not returning; otherwise overflow would run on into the type
    // mismatch.
    case DoubleStatus::kOverflow: RaiseRuntime(kErrOverflow);
    case DoubleStatus::kNotANumber: break;
  }
  RaiseRuntime(kErrTypeMismatch);
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double lower = std::floor(value);
  const double difference = value - lower;
  if (difference < 0.5) return lower;
  if (difference > 0.5) return lower + 1;
  // An exact half. Since lower is the floor, negatives work alike: -2.5 has lower -3, which is
  // odd, so the result is -2.
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::int16_t CInt(double value) { return RoundToInteger<std::int16_t>(value); }
std::int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }
std::int32_t CLng(double value) { return RoundToInteger<std::int32_t>(value); }
std::int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

std::string DoubleToText(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
  // Rounding to 15 digits hides binary noise: 0.1 + 0.2 is written as 0.3.
  return DecimalToText(DecimalFromDouble(value, 15), 15);
}

std::string SingleToText(float value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
  // Widening to double is exact but exposes the float's error; 7 digits remove it, so 0.1f gives
  // 0.1.
  return DecimalToText(DecimalFromDouble(static_cast<double>(value), 7), 7);
}

}  // namespace veskolm::common
