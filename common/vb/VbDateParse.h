// The platform's conversion of text to a date-time value under the Japanese locale, which the
// date test (IS_DATE, CDateString), DATE_ADD and the format function share. Accepted, with
// blanks around and full-width forms of the ASCII characters:
//   dates   "2026/12/16", "2026-12-16", "26/12/16" (years 0-29 are 20xx, 30-99 are 19xx),
//           "12/16/2026", "12/16" and "2026年12月16日", "12月16日" (current year),
//           "2026/12" and "2026年12月" (first day of the month);
//   times   "9:05", "9:05:00", "9時5分", "9時5分0秒", with "午前"/"午後" or "AM"/"PM" before or
//           after the time (hours 0-23, or 1-12 with a marker);
//   both    a date, blanks and a time. A time alone stands on the zero date (1899/12/30).
// Every field is checked: 2024/02/30, 13/01 and 24:00 are no dates. Plain numbers are no dates.
#pragma once

#include <optional>
#include <string_view>

#include "common/vb/VbDate.h"

namespace veskolm::common {

// The date-time value a text holds, or nothing when the text is no date or time.
std::optional<VbDate> ParseDate(std::string_view text);

// Whether the text reads as a date or time.
bool IsDate(std::string_view text);

// Text to date-time value; raises 13 (type mismatch) when the text is no date or time.
VbDate CDate(std::string_view text);

// A number read as a date-time value (days since the zero date); nothing outside the years
// 100 to 9999.
std::optional<VbDate> DateFromNumber(double value);

}  // namespace veskolm::common
