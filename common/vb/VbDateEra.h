// The Japanese calendar's eras as the format function writes them (ggg, gg, g, e, ee), from
// ICU's calendar data, so that a new era arrives with the system's ICU.
#pragma once

#include <string>

#include "common/vb/VbDate.h"

namespace veskolm::common {

struct JapaneseEraYear {
  std::string name;    // "令和"
  std::string letter;  // "R"
  int year = 0;        // year within the era, 1 for the era's first year
};

// The era and the year within it of the calendar day of the date.
JapaneseEraYear JapaneseEraOf(VbDate date);

}  // namespace veskolm::common
