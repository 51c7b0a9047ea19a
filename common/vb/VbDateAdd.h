// The platform's date arithmetic by interval (DateAdd): calendar months keep the day of the
// month where the target month has it, days keep the time of day, and hours, minutes and
// seconds move the value itself.
#pragma once

#include <string_view>

#include "common/vb/VbDate.h"

namespace veskolm::common {

// The date moved by `number` intervals (cut towards zero to a whole number). Intervals, in
// either letter case: "yyyy" years, "q" quarters, "m" months, "y", "d" and "w" days, "ww"
// weeks, "h" hours, "n" minutes, "s" seconds. Raises 5 (invalid argument) for any other
// interval and for a result outside the years 100 to 9999.
VbDate DateAdd(std::string_view interval, double number, VbDate date);

}  // namespace veskolm::common
