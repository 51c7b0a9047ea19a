// The format function: chooses between the number and the date formatting.
#include "common/VbFormat.h"

#include "common/VbDateParse.h"
#include "common/VbFormatPicture.h"
#include "common/VbNumber.h"

namespace veskolm::common {

using format_detail::FormatDatePicture;
using format_detail::FormatNumberPicture;
using format_detail::HasDateField;
using format_detail::HasDigitPlaceholder;
using format_detail::ReadItems;
using format_detail::SplitSections;

std::string Format(double value, std::string_view expression) {
  if (expression.empty()) return DoubleToText(value);
  // Only the first section decides between number and date, so "0;yyyy" counts as a number
  // picture. The whole expression, not these items, goes on to the number formatting.
  const auto items = ReadItems(SplitSections(expression).front());
  if (!HasDigitPlaceholder(items) && HasDateField(items)) {
    // A number without a date equivalent falls back to its plain text, and the picture is ignored.
    const auto date = DateFromNumber(value);
    if (!date) return DoubleToText(value);
    return FormatDatePicture(*date, items);
  }
  return FormatNumberPicture(value, expression);
}

std::string Format(VbDate value, std::string_view expression) {
  if (expression.empty()) return DateToText(value);
  const auto items = ReadItems(SplitSections(expression).front());
  // One digit placeholder is enough to choose the number formatting, even beside date fields. A
  // picture with neither kind goes to the date formatting.
  if (HasDigitPlaceholder(items)) return FormatNumberPicture(value.Value(), expression);
  return FormatDatePicture(value, items);
}

std::string Format(std::string_view value, std::string_view expression) {
  // The number reading must come first: "45000" with "yyyy/mm/dd" is then taken as a day count and
  // never reaches ParseDate.
  if (const auto number = ParseDouble(value)) return Format(*number, expression);
  if (const auto date = ParseDate(value)) return Format(*date, expression);
  return std::string(value);
}

}  // namespace veskolm::common
