// The escaping rules of the SQL text builders.
#include "common/sqlite/SqlEscape.h"

#include "common/base/ReplaceAll.h"
#include "common/vb/VbNumber.h"
#include "common/vb/VbNumberSyntax.h"

namespace veskolm::common {

namespace {

// digits × 10^exponent written as SQLite reads a number: plain while that stays short, else
// with an exponent.
std::string PlainNumberText(const DecimalNumber& number) {
  if (number.digits.empty()) return "0";
  const std::string sign = number.negative ? "-" : "";
  const auto& digits = number.digits;
  const auto length = static_cast<std::int64_t>(digits.size());
  const std::int64_t exponent = number.exponent;
  const std::int64_t wholeDigits = length + exponent;
  if (exponent >= 0 && wholeDigits <= 30) {
    return sign + digits + std::string(static_cast<std::size_t>(exponent), '0');
  }
  if (exponent < 0 && wholeDigits > 0) {
    auto split = static_cast<std::size_t>(wholeDigits);
    return sign + digits.substr(0, split) + "." + digits.substr(split);
  }
  if (exponent < 0 && wholeDigits > -20) {
    return sign + "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0') + digits;
  }
  return sign + digits + "E" + std::to_string(exponent);
}

// A text as an SQL literal. SQLite reads a statement only up to its first NUL character, so a
// literal holding one would end there, and the statement with it; such a text is written as the
// bytes it is made of, cast back to text.
std::string TextLiteral(const std::string& text) {
  if (text.find('\0') == std::string::npos) return "'" + ReplaceAll(text, "'", "''") + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string literal = "cast(x'";
  for (unsigned char c : text) {
    literal += kHex[c >> 4];
    literal += kHex[c & 0x0f];
  }
  return literal + "' as text)";
}

}  // namespace

std::string EscapeSqlNumber(const std::string& aValue) {
  if (!IsNumeric(aValue)) return "null";
  auto number = ParseDecimalNumber(aValue);
  if (!number) return "null";
  // The locale's forms ("1,000", full-width digits, a trailing sign) mean nothing to SQLite and
  // a separator would split the value into two; only the plain number goes into the statement.
  return PlainNumberText(*number);
}

std::string EscapeSqlText(const std::string& aValue) { return TextLiteral(aValue); }

std::string EscapeSqlLike(const std::string& aValue, const std::string& aLikeFormat) {
  std::string value = ReplaceAll(aValue, "\\", "\\\\");
  value = ReplaceAll(value, "%", "\\%");
  value = ReplaceAll(value, "_", "\\_");
  const std::string pattern = aLikeFormat.empty() ? value : ReplaceAll(aLikeFormat, "{0}", value);
  return TextLiteral(pattern) + " escape '\\'";
}

std::string EscapeSqlDateTime(const std::string& aValue) {
  if (aValue.empty()) return "null";
  return TextLiteral(ReplaceAll(aValue, "/", "-"));
}

std::optional<std::string> EscapeSqlValue(const std::string& aValue, std::int32_t aDataType) {
  switch (aDataType) {
    case 0: return EscapeSqlText(aValue);
    case 1: return EscapeSqlNumber(aValue);
    case 2: return EscapeSqlDateTime(aValue);
    default: return std::nullopt;
  }
}

}  // namespace veskolm::common
