// The format function: named formats, and the choice between the number, date and text
// formatting.
#include "common/vb/VbFormat.h"

#include <optional>

#include "common/base/CaseFold.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbFormatPicture.h"
#include "common/vb/VbNumber.h"

namespace veskolm::common {

using format_detail::FormatDatePicture;
using format_detail::FormatNumberPicture;
using format_detail::FormatTextPicture;
using format_detail::HasDateField;
using format_detail::HasDigitPlaceholder;
using format_detail::IsTextPicture;
using format_detail::ReadItems;
using format_detail::SplitSections;

namespace {

// A named format of the Japanese locale: a picture, or one of the word pairs that tell zero
// from any other value.
struct NamedFormat {
  // Whether the format treats its value as a date-time; this picks the path in both FormatNamed
  // overloads.
  bool date = false;
  // When this and the words are empty, the value gets its standard text.
  std::string_view picture;
  std::string_view zeroWord;
  std::string_view otherWord;
};

std::optional<NamedFormat> FindNamedFormat(std::string_view expression) {
  struct Entry {
    std::string_view name;
    NamedFormat format;
  };
  // The currency symbol is the full-width yen sign, which the code page holds.
  static constexpr Entry kNamed[] = {
      {"general number", {false, "", "", ""}},
      {"currency", {false, "\"￥\"#,##0;-\"￥\"#,##0", "", ""}},
      {"fixed", {false, "0.00", "", ""}},
      {"standard", {false, "#,##0.00", "", ""}},
      {"percent", {false, "0.00%", "", ""}},
      {"scientific", {false, "0.00E+00", "", ""}},
      {"yes/no", {false, "", "No", "Yes"}},
      {"true/false", {false, "", "False", "True"}},
      {"on/off", {false, "", "Off", "On"}},
      {"general date", {true, "", "", ""}},
      {"long date", {true, "yyyy年m月d日", "", ""}},
      {"medium date", {true, "yy/mm/dd", "", ""}},
      {"short date", {true, "yyyy/mm/dd", "", ""}},
      {"long time", {true, "h:nn:ss", "", ""}},
      {"medium time", {true, "hh:nn AMPM", "", ""}},
      {"short time", {true, "hh:nn", "", ""}},
  };
  // The longest name, "general number", has 14 characters, so longer expressions skip the folding
  // and the search. A longer name added to the table needs a higher limit.
  if (expression.size() > 14) return std::nullopt;
  const std::string name = ToLower(expression);
  for (const auto& entry : kNamed) {
    if (entry.name == name) return entry.format;
  }
  return std::nullopt;
}

// Declared ahead because the two overloads call each other. They cannot loop: the date overload
// passes on only formats that are not date formats, and the number overload only those that are.
std::string FormatNamed(double value, const NamedFormat& named);

std::string FormatNamed(VbDate value, const NamedFormat& named) {
  if (!named.date) return FormatNamed(value.Value(), named);
  if (named.picture.empty()) return DateToText(value);
  return FormatDatePicture(value, ReadItems(named.picture));
}

std::string FormatNamed(double value, const NamedFormat& named) {
  if (named.date) {
    // A number outside the date range falls back to its plain number text.
    const auto date = DateFromNumber(value);
    return date ? FormatNamed(*date, named) : DoubleToText(value);
  }
  // Zero takes the first word and any other value the second: under "yes/no", 0 gives No and -1
  // gives Yes.
  if (!named.zeroWord.empty()) return std::string(value == 0 ? named.zeroWord : named.otherWord);
  if (named.picture.empty()) return DoubleToText(value);
  return FormatNumberPicture(value, named.picture);
}

}  // namespace

// The choice runs from the empty picture through named, text and date pictures to number pictures.
// The first section alone decides the kind, but text and number formatting get the whole
// expression, so that they can use its other sections.
std::string Format(double value, std::string_view expression) {
  if (expression.empty()) return DoubleToText(value);
  if (const auto named = FindNamedFormat(expression)) return FormatNamed(value, *named);
  const auto items = ReadItems(SplitSections(expression).front());
  if (IsTextPicture(items)) return FormatTextPicture(DoubleToText(value), expression);
  // A digit placeholder outweighs date letters, so a picture holding both formats a number.
  if (!HasDigitPlaceholder(items) && HasDateField(items)) {
    const auto date = DateFromNumber(value);
    if (!date) return DoubleToText(value);
    return FormatDatePicture(*date, items);
  }
  return FormatNumberPicture(value, expression);
}

std::string Format(VbDate value, std::string_view expression) {
  if (expression.empty()) return DateToText(value);
  if (const auto named = FindNamedFormat(expression)) return FormatNamed(value, *named);
  const auto items = ReadItems(SplitSections(expression).front());
  if (IsTextPicture(items)) return FormatTextPicture(DateToText(value), expression);
  if (HasDigitPlaceholder(items)) return FormatNumberPicture(value.Value(), expression);
  // Unlike a number, a date-time value comes here even when the picture has no date field.
  return FormatDatePicture(value, items);
}

// A text picture is applied to the text as it stands, before any conversion, so "007" keeps its
// zeros. Named formats are ruled out first, so that their names are not read as pictures.
std::string Format(std::string_view value, std::string_view expression) {
  if (!expression.empty() && !FindNamedFormat(expression) &&
      IsTextPicture(ReadItems(SplitSections(expression).front()))) {
    return FormatTextPicture(value, expression);
  }
  // The number reading comes first, so the date reading sees only texts that are not numbers.
  if (const auto number = ParseDouble(value)) return Format(*number, expression);
  if (const auto date = ParseDate(value)) return Format(*date, expression);
  return std::string(value);
}

}  // namespace veskolm::common
