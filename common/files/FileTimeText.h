// A file's time stamp as the system reads it: a date-time value in local time, to the second,
// and the fixed text "yyyy/mm/dd hh:nn:ss" of the search's date list.
#pragma once

#include <ctime>
#include <string>

#include "common/vb/VbDate.h"

namespace veskolm::common {

// The time stamp in local time as a date-time value; fractions of a second are dropped.
VbDate LocalFileTime(const struct timespec& time);

// The time stamp in local time as "yyyy/mm/dd hh:nn:ss".
std::string FileDateText(const struct timespec& time);

}  // namespace veskolm::common
