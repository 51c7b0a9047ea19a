// Date arithmetic by interval: month ends, leap days, times of day, the range and bad intervals.
#include "common/vb/VbDateAdd.h"

#include <gtest/gtest.h>

#include "common/base/RaisedError.h"
#include "common/vb/VbDateParse.h"

namespace veskolm::common {
namespace {

// Dates go in and come out as text, so each case also relies on CDate and DateToText.
TEST(VbDateAddTest, MovesByEveryInterval) {
  struct Case {
    const char* date;
    const char* interval;
    double number;
    const char* result;
  };
  // Month, quarter and year steps keep the day and cut it to the last one of the target month:
  // 2024/11/30 plus a quarter would be February 30 and becomes 2025/02/28. "y" and "w" move by
  // single days just as "d" does, and "ww" by seven.
  const Case cases[] = {
      {"2024/01/31", "m", 1, "2024/02/29"},
      {"2023/01/31", "m", 1, "2023/02/28"},
      {"2024/03/31", "m", -1, "2024/02/29"},
      {"2024/02/29", "yyyy", -1, "2023/02/28"},
      {"2024/02/29", "yyyy", 4, "2028/02/29"},
      {"2024/11/30", "q", 1, "2025/02/28"},
      {"2024/01/15 10:30:00", "m", 13, "2025/02/15 10:30:00"},
      {"2024/12/31 23:00:00", "d", 1, "2025/01/01 23:00:00"},
      {"2024/01/01", "y", -1, "2023/12/31"},
      {"2024/01/01", "w", 3, "2024/01/04"},
      {"2024/01/01", "ww", 2, "2024/01/15"},
      {"2024/01/31 10:00", "h", 1, "2024/01/31 11:00:00"},
      {"2024/01/31 23:30", "n", 45, "2024/02/01 0:15:00"},
      {"2024/01/01", "s", -1, "2023/12/31 23:59:59"},
      {"2024/01/01", "D", 1.9, "2024/01/02"},     // cut towards zero, either letter case
      {"2024/01/01", "d", -1.9, "2023/12/31"},
      {"10:30", "h", -11, "1899/12/29 23:30:00"},  // before the zero date
      {"2024/01/01", "d", 99999, "2297/10/15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateToText(DateAdd(c.interval, c.number, CDate(c.date))), c.result)
        << c.date << " " << c.number << c.interval;
  }
}

TEST(VbDateAddTest, RefusesUnknownIntervalsAndLeavingTheRange) {
  const VbDate day = CDate("2024/01/01");
  // Doubled letters are refused, even where the single letter is a valid interval. Only "yyyy" and
  // "ww" among the accepted names have more than one.
  for (const char* interval : {"dd", "yy", "mm", "hh", "", "x"}) {
    try {
      DateAdd(interval, 1, day);
      ADD_FAILURE() << interval;
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number(), kErrInvalidArgument) << interval;
    }
  }
  struct Case {
    const char* date;
    const char* interval;
    double number;
  };
  // Leaving the range gives the same error as a bad interval. Three months before 0100/03/01 is
  // 0099/12/01, below the first year, and 8000 years after 2024 is 10024.
  const Case outside[] = {
      {"9999/12/31", "d", 1}, {"9999/12/31 23:59:59", "s", 1}, {"0100/01/01", "s", -1},
      {"0100/03/01", "m", -3}, {"2024/01/01", "yyyy", 8000}, {"2024/01/01", "d", 1e15},
  };
  for (const auto& c : outside) {
    try {
      DateAdd(c.interval, c.number, CDate(c.date));
      ADD_FAILURE() << c.date << " " << c.number << c.interval;
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number(), kErrInvalidArgument);
    }
  }
  // The lower limit itself can still be reached; only the step beyond it fails.
  EXPECT_EQ(DateToText(DateAdd("d", -1, CDate("0100/01/02"))), "0100/01/01");
}

}  // namespace
}  // namespace veskolm::common
