// Currency values of the platform run-time.
#include "common/vb/VbCurrency.h"

#include <cmath>
#include <limits>

#include "common/base/RaisedError.h"
#include "common/vb/VbNumber.h"
#include "common/vb/VbNumberSyntax.h"

namespace veskolm::common {
namespace {

// Text becomes a currency value without passing through a double: it is parsed to digits and a
// decimal exponent, scaled to units of 1/10 000 and rounded in 128-bit integers. Both text
// conversions share that path and differ only in how they report a failed status. Doubles are
// scaled and rounded directly, and ToText works back from the scaled integer. kDecimals and kScale
// must agree, since one moves the decimal point and the other splits the number.
constexpr int kDecimals = 4;

enum class CurrencyStatus { kOk, kNotANumber, kOverflow };

// Rounds the exact decimal to four decimals (halves to even) and checks the range.
CurrencyStatus DecimalToCurrency(const DecimalNumber& number, std::int64_t& scaled) {
  scaled = 0;
  if (number.digits.empty()) return CurrencyStatus::kOk;
  // Shift so that the digits count units of 1/10 000.
  const std::int64_t shift = number.exponent + kDecimals;
  const auto count = static_cast<std::int64_t>(number.digits.size());
  // At most twenty digits go on, so the zero padding stays short and the 128-bit sum cannot
  // overflow; the exact range is checked after rounding.
  if (count + shift > 20) return CurrencyStatus::kOverflow;
  std::string whole;          // the digits that stay
  std::string dropped;        // the digits that rounding removes
  if (shift >= 0) {
    whole = number.digits + std::string(static_cast<std::size_t>(shift), '0');
  } else if (-shift >= count) {
    // The zeros keep each dropped digit in its place: 0.000005 gives "05", which rounds down, and
    // not "5", which would be a tie.
    dropped = std::string(static_cast<std::size_t>(-shift - count), '0') + number.digits;
  } else {
    whole = number.digits.substr(0, static_cast<std::size_t>(count + shift));
    dropped = number.digits.substr(static_cast<std::size_t>(count + shift));
  }
  unsigned __int128 magnitude = 0;
  for (char c : whole) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  if (!dropped.empty()) {
    const char first = dropped[0];
    const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
    // An exact half goes to the even neighbour: 1.00005 stays at 10000 units, 1.00015 goes from
    // 10001 to 10002.
    const bool roundUp = first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1));
    if (roundUp) ++magnitude;
  }
  const auto limit = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
  // The negative side reaches one unit further, to -2^63; its magnitude does not fit 64 signed
  // bits, so the sign is applied in 128.
  if (magnitude > limit + (number.negative ? 1 : 0)) return CurrencyStatus::kOverflow;
  scaled = number.negative ? static_cast<std::int64_t>(-static_cast<__int128>(magnitude))
                           : static_cast<std::int64_t>(magnitude);
  return CurrencyStatus::kOk;
}

CurrencyStatus TextToCurrency(std::string_view text, std::int64_t& scaled) {
  const auto number = ParseDecimalNumber(text);
  if (!number) return CurrencyStatus::kNotANumber;
  return DecimalToCurrency(*number, scaled);
}

}  // namespace

std::string VbCurrency::ToText() const {
  const bool negative = scaled_ < 0;
  const unsigned __int128 magnitude =
      negative ? static_cast<unsigned __int128>(-static_cast<__int128>(scaled_))
               : static_cast<unsigned __int128>(scaled_);
  const auto wholePart = static_cast<std::uint64_t>(magnitude / kScale);
  auto fraction = static_cast<unsigned>(magnitude % kScale);
  std::string out = negative ? "-" : "";
  out += std::to_string(wholePart);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Puts back the leading zeros: 10500 leaves 500, padded to "0500" and trimmed to "05", so the
    // text is 1.05.
    digits.insert(0, static_cast<std::size_t>(kDecimals) - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    out += '.';
    out += digits;
  }
  return out;
}

std::optional<VbCurrency> ParseCurrency(std::string_view text) {
  std::int64_t scaled;
  if (TextToCurrency(text, scaled) != CurrencyStatus::kOk) return std::nullopt;
  return VbCurrency::FromScaled(scaled);
}

VbCurrency CCur(std::string_view text) {
  std::int64_t scaled;
  switch (TextToCurrency(text, scaled)) {
    case CurrencyStatus::kOk: return VbCurrency::FromScaled(scaled);
    case CurrencyStatus::kOverflow: RaiseRuntime(kErrOverflow);
    case CurrencyStatus::kNotANumber: break;
  }
  RaiseRuntime(kErrTypeMismatch);
}

VbCurrency CCur(double value) {
  const double scaled = RoundHalfEven(value * VbCurrency::kScale);
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;
  // Written as a negated range test so that a NaN, which fails both comparisons, raises the error
  // too.
  if (!(scaled >= -kLimit && scaled < kLimit)) RaiseRuntime(kErrOverflow);
  return VbCurrency::FromScaled(static_cast<std::int64_t>(scaled));
}

}  // namespace veskolm::common
