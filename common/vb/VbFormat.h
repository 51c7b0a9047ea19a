// The platform's format function (VB Format) under the Japanese locale, with Sunday as the first
// day of the week and the week holding 1 January as the first week of the year:
//   numeric pictures  "0000", "#,##0", "0.00", "000-0000", "0.0%", "0.00E+00", sections for
//                     positive, negative and zero values;
//   date pictures     yyyy yy y (day of year), m mm (minutes after an hour or before a second
//                     field), mmm ("1") mmmm ("1月"), d dd, ddd aaa ("日") dddd aaaa ("日曜日"),
//                     ddddd (short date) dddddd (long date), w (weekday, Sunday 1), ww (week),
//                     q (quarter), h hh, n nn, s ss, ttttt (long time), c (general date),
//                     g (era letter "R") gg ("令") ggg ("令和"), e ee (year of the era),
//                     AM/PM am/pm A/P a/p (12-hour clock), AMPM (午前/午後);
//   text pictures     @ (character or blank), & (character or nothing), < and > (case),
//                     ! (fill from the left); a second section serves the empty text;
//   named formats     General Number, Currency, Fixed, Standard, Percent, Scientific, Yes/No,
//                     True/False, On/Off, General Date, Long Date, Medium Date, Short Date,
//                     Long Time, Medium Time, Short Time (letter case ignored).
// Literal text may be quoted ("...") or escaped with "\". An empty picture gives the standard
// text of the value. Numbers round halves away from zero, as the platform's format function does.
#pragma once

#include <string>
#include <string_view>

#include "common/vb/VbDate.h"

namespace veskolm::common {

// A number by a numeric picture; a date picture reads the number as a date-time value.
std::string Format(double value, std::string_view expression);

// A date-time value by a date picture; a numeric picture formats its day count.
std::string Format(VbDate value, std::string_view expression);

// A value given as text: a text that reads as a number is formatted as a number, else one that
// reads as a date or time as a date; any other text comes back unchanged.
std::string Format(std::string_view value, std::string_view expression);

}  // namespace veskolm::common
