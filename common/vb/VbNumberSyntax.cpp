// Reading numbers in the platform's text form, and the decimal digits of doubles.
#include "common/vb/VbNumberSyntax.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/base/Utf8.h"

namespace veskolm::common {
namespace {

// Breaks number texts and doubles into a sign, significant digits and a power of ten. Both routes
// give the same form: the value is digits × 10^exponent, the digits have no zeros at either end,
// and empty digits mean zero. ParseDecimalNumber narrows full-width characters first, then moves
// one index from left to right and accepts the text only if that index reaches the end.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps the exponent far inside int64 while still telling "too large" from "too small".
constexpr std::int64_t kExponentClamp = 1'000'000'000;

}  // namespace

std::string NarrowAsciiForms(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    const char32_t cp = DecodeUtf8At(text, i, n);
    // This full-width block runs parallel to ASCII 0x21 to 0x7E, so one offset serves: U+FF11
    // becomes '1'. The ideographic space U+3000 lies outside it and is handled separately.
    if (cp >= 0xFF01 && cp <= 0xFF5E) {
      out.push_back(static_cast<char>(cp - 0xFF01 + 0x21));
    } else if (cp == 0x3000) {
      out.push_back(' ');
    } else {
      out.append(text.substr(i, n));
    }
  }
  return out;
}

std::optional<DecimalNumber> ParseDecimalNumber(std::string_view text) {
  const std::string s = NarrowAsciiForms(text);
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto skipBlanks = [&] {
    while (i < n && IsBlank(s[i])) ++i;
  };

  DecimalNumber result;
  skipBlanks();
  bool leadingSign = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    result.negative = s[i] == '-';
    leadingSign = true;
    ++i;
    skipBlanks();
  }

  std::string integerDigits;
  std::string fractionDigits;
  // Commas are dropped wherever they follow an integer digit, without checking groups of three:
  // "1,2,3" reads as 123, but ",1" is refused.
  while (i < n && (IsDigit(s[i]) || (s[i] == ',' && !integerDigits.empty()))) {
    if (s[i] != ',') integerDigits.push_back(s[i]);
    ++i;
  }
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) fractionDigits.push_back(s[i++]);
  }
  // One side of the point is enough: "5." and ".5" pass, "." does not.
  if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    if (i >= n || !IsDigit(s[i])) return std::nullopt;
    while (i < n && IsDigit(s[i])) {
      // The test comes before the multiplication, so the exponent stays below 10^10. Further
      // digits are still consumed, or the end check would refuse the text.
      if (exponent < kExponentClamp) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }

  skipBlanks();
  // A sign may follow the number only if none led it: "5-" is -5, while "-5-" stops at the last
  // sign and fails below.
  if (!leadingSign && i < n && (s[i] == '+' || s[i] == '-')) {
    result.negative = s[i] == '-';
    ++i;
    skipBlanks();
  }
  if (i != n) return std::nullopt;

  std::string digits = integerDigits + fractionDigits;
  // For "12.50" the digits are 1250 and the exponent -2; stripping the final zero below gives 125
  // and -1.
  exponent -= static_cast<std::int64_t>(fractionDigits.size());
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    result.exponent = 0;
    return result;
  }
  digits.erase(0, firstNonZero);
  const std::size_t lastNonZero = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - lastNonZero - 1);
  digits.erase(lastNonZero + 1);
  result.digits = std::move(digits);
  result.exponent = exponent;
  return result;
}

// The value must be finite, since the scan relies on finding an 'e' in the printed text.
DecimalNumber DecimalFromDouble(double value, int significant) {
  DecimalNumber result;
  result.negative = std::signbit(value);
  if (value == 0) return result;
  char buffer[64];
  // One digit stands before the point, so significant - 1 go after it; printf does the rounding.
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value < 0 ? -value : value);
  // buffer: d.ddddde±xx
  std::string digits;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (IsDigit(*p)) digits.push_back(*p);
  }
  const long exponent10 = std::strtol(p + 1, nullptr, 10);
  const std::size_t lastNonZero = digits.find_last_not_of('0');
  digits.erase(lastNonZero + 1);
  // Moves the point behind the last kept digit: 1234.5 prints with exponent 3 and keeps 12345,
  // giving 3 - 5 + 1 = -1.
  result.exponent = exponent10 - static_cast<std::int64_t>(digits.size()) + 1;
  result.digits = std::move(digits);
  return result;
}

}  // namespace veskolm::common
