// The platform's format function (VB Format) for the patterns the system uses: numeric pictures
// ("0000", "#,##0", "0.00", "000-0000", "0.0%", "0.00E+00", sections for positive, negative and
// zero values) and date and time pictures ("yyyy/mm/dd", "yyyymmdd", "hh:nn:ss", "yyyy/m/d",
// "h時間n分s秒"; m and mm after an hour or before a second field are minutes). Literal text may be
// quoted ("...") or escaped with "\". An empty picture gives the standard text of the value.
// Numbers round halves away from zero, as the platform's format function does.
//
// Not yet covered, copied as written: named formats ("Short Date" ...), month and weekday names
// (mmm, dddd, aaa), eras (ggg, e), week and quarter fields (w, ww, q), AM/PM markers and the text
// pictures (@, &, <, >).
#pragma once

#include <string>
#include <string_view>

#include "common/VbDate.h"

namespace veskolm::common {

// A number by a numeric picture; a date picture reads the number as a date-time value.
std::string Format(double value, std::string_view expression);

// A date-time value by a date picture; a numeric picture formats its day count.
std::string Format(VbDate value, std::string_view expression);

// A value given as text: a text that reads as a number is formatted as a number, else one that
// reads as a date or time as a date; any other text comes back unchanged.
std::string Format(std::string_view value, std::string_view expression);

}  // namespace veskolm::common
