// Date-time values: day numbers, carrying, times before the zero date, the general date text,
// the clock, and the date texts of the Japanese locale.
#include "common/vb/VbDate.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>

#include "common/base/RaisedError.h"
#include "common/vb/VbDateParse.h"
#include "support/FixedLocalClock.h"

namespace veskolm::common {
namespace {

using testing::FixedLocalClock;

// Turns an empty result into a visible word, so a text that fails to parse shows up as a plain
// mismatch and an empty optional is never read.
std::string Text(const std::optional<VbDate>& date) {
  return date ? DateToText(*date) : std::string("(none)");
}

// Day 0 is 1899/12/30, and the lowest and highest values here mark the ends of the supported
// range.
TEST(VbDateTest, DayNumbersOfKnownDays) {
  EXPECT_EQ(DateSerial(1899, 12, 30).Value(), 0);
  EXPECT_EQ(DateSerial(1900, 1, 1).Value(), 2);
  EXPECT_EQ(DateSerial(2024, 1, 1).Value(), 45292);
  EXPECT_EQ(DateSerial(2026, 12, 16).Value(), 46372);
  EXPECT_EQ(DateSerial(100, 1, 1).Value(), -657434);
  EXPECT_EQ(DateSerial(9999, 12, 31).Value(), 2958465);
  // 9:05:03 is 32703 seconds, given as a fraction of the day's 86400. Such a fraction is seldom
  // exact in binary, so Decompose must still arrive at second 3 and not 2.
  const DateParts parts = Decompose(VbDate(46372 + (9 * 3600 + 5 * 60 + 3) / 86400.0));
  EXPECT_EQ(parts.year, 2026);
  EXPECT_EQ(parts.month, 12);
  EXPECT_EQ(parts.day, 16);
  EXPECT_EQ(parts.hour, 9);
  EXPECT_EQ(parts.minute, 5);
  EXPECT_EQ(parts.second, 3);
  EXPECT_EQ(parts.weekday, 4);  // Wednesday
  // Weekdays count from Sunday as 1, so the Saturday of day 0 is 7.
  EXPECT_EQ(Decompose(VbDate(0)).weekday, 7);
}

TEST(VbDateTest, DateSerialCarriesAndMapsTwoDigitYears) {
  struct Case {
    int year, month, day;
    const char* text;
  };
  // Years up to 29 belong to the 2000s and 30 to 99 to the 1900s. The year is mapped before the
  // month carries: 99 with month 13 is 1999 plus a month, so 2000/01/01. Surplus days carry on
  // too, so 2023/2/29 becomes March 1, where DateAdd would cut to the month end.
  const Case cases[] = {
      {2024, 13, 1, "2025/01/01"}, {2024, 3, 0, "2024/02/29"}, {2024, 0, 1, "2023/12/01"},
      {2023, 2, 29, "2023/03/01"}, {24, 1, 1, "2024/01/01"},   {29, 1, 1, "2029/01/01"},
      {30, 1, 1, "1930/01/01"},    {99, 13, 1, "2000/01/01"},  {2024, 1, 366, "2024/12/31"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateToText(DateSerial(c.year, c.month, c.day)), c.text) << c.text;
  }
  // The second and third entries have a valid year and leave the range only by carrying, one day
  // past each end, so the result has to be checked and not just the arguments.
  for (const auto& bad : {std::array{10000, 1, 1}, std::array{9999, 12, 32}, std::array{100, 1, 0}}) {
    try {
      DateSerial(bad[0], bad[1], bad[2]);
      ADD_FAILURE() << bad[0];
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number(), kErrInvalidArgument);
    }
  }
}

TEST(VbDateTest, TimesCarryIntoDaysAndBeforeTheZeroDate) {
  // 3661 seconds are one hour, one minute and one second.
  EXPECT_EQ(DateToText(TimeSerial(0, 0, 3661)), "1:01:01");
  EXPECT_EQ(DateToText(TimeSerial(25, 0, 0)), "1899/12/31 1:00:00");
  EXPECT_EQ(DateToText(TimeSerial(-1, 0, 0)), "1899/12/29 23:00:00");
  // Before the zero date the fraction still counts forwards from midnight.
  EXPECT_EQ(DateToText(VbDate(-1.25)), "1899/12/29 6:00:00");
  // The whole part is 0, so this is the zero date itself, and the fraction counts forwards
  // whatever its sign: the text is the same as for 0.25.
  EXPECT_EQ(DateToText(VbDate(-0.25)), "6:00:00");
  // 23:00 on the day before the zero date is day -1 with 23/24 counted away from zero, about
  // -1.958. Plain subtraction of an hour would give -1/24, which reads as 1:00 on the zero date.
  EXPECT_EQ(TimeSerial(-1, 0, 0), VbDate(-1 - 23.0 / 24));
  // A time that rounds to the next whole second moves to the next day.
  EXPECT_EQ(DateToText(VbDate(46372.9999999999)), "2026/12/17");
}

// The text drops a midnight time and drops the date on day 0. When both apply the time is kept, so
// the default value gives "0:00:00". Hours have no leading zero, but years are filled to four
// digits.
TEST(VbDateTest, GeneralDateText) {
  const VbDate day = DateSerial(2026, 12, 16);
  EXPECT_EQ(DateToText(CombineDateTime(day, TimeSerial(9, 5, 0))), "2026/12/16 9:05:00");
  EXPECT_EQ(DateToText(day), "2026/12/16");
  EXPECT_EQ(DateToText(TimeSerial(9, 5, 0)), "9:05:00");
  EXPECT_EQ(DateToText(VbDate()), "0:00:00");
  EXPECT_EQ(DateToText(DateSerial(100, 1, 1)), "0100/01/01");
  EXPECT_EQ(DatePart(VbDate(46372.75)), VbDate(46372));
  EXPECT_EQ(TimePart(VbDate(46372.75)), VbDate(0.75));
}

TEST(VbDateTest, LocalNowComesFromTheClockSeamToTheSecond) {
  // The 700 after the seconds is cut off and not rounded, so the second stays 3.
  FixedLocalClock clock(2026, 12, 16, 9, 5, 3, 700);
  EXPECT_EQ(DateToText(LocalNow()), "2026/12/16 9:05:03");
  EXPECT_EQ(DateToText(Today()), "2026/12/16");
}

TEST(VbDateParseTest, AcceptsTheJapaneseLocaleForms) {
  // Texts without a year, such as "12/16", take it from the clock, so the expected 2026 holds only
  // while the clock is fixed.
  FixedLocalClock clock(2026, 6, 1, 12, 0, 0);
  struct Case {
    const char* text;
    const char* date;
  };
  // With three numbers a leading year is tried first: "26/12/16" is 2026, while "12/16/2026" is
  // read as month, day, year. A missing day becomes 1. Full-width digits and the wide space count
  // like their plain forms, and 12 AM is hour 0.
  const Case cases[] = {
      {"2026/12/16", "2026/12/16"},
      {"2026-12-16", "2026/12/16"},
      {" 2026/1/5 ", "2026/01/05"},
      {"２０２６／１２／１６", "2026/12/16"},
      {"26/12/16", "2026/12/16"},
      {"30/1/1", "1930/01/01"},
      {"12/16/2026", "2026/12/16"},
      {"12/16", "2026/12/16"},
      {"2026/12", "2026/12/01"},
      {"2024/02/29", "2024/02/29"},
      {"2026年12月16日", "2026/12/16"},
      {"12月16日", "2026/12/16"},
      {"2026年12月", "2026/12/01"},
      {"2026/12/16 9:05:00", "2026/12/16 9:05:00"},
      {"2026/12/16　9:05", "2026/12/16 9:05:00"},
      {"2024/1/5 10:30", "2024/01/05 10:30:00"},
      {"2026年12月16日 9時5分", "2026/12/16 9:05:00"},
      {"10:30", "10:30:00"},
      {"23:59:59", "23:59:59"},
      {"9時5分", "9:05:00"},
      {"9時5分7秒", "9:05:07"},
      {"9時", "9:00:00"},
      {"午後3:00", "15:00:00"},
      {"3:00 PM", "15:00:00"},
      {"3:00pm", "15:00:00"},
      {"12:00 AM", "0:00:00"},
      {"午前12時", "0:00:00"},
      {"2026/12/16 午後1:30", "2026/12/16 13:30:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(ParseDate(c.text)), c.date) << c.text;
}

TEST(VbDateParseTest, RejectsWhatIsNoDate) {
  // Plain numbers such as "12345" are no date texts, though DateFromNumber takes numbers. An hour
  // alone needs its 時 mark, separators may not be mixed, and "0099" is a full year below the
  // range, not a short form of 1999.
  for (const char* text :
       {"", " ", "abc", "2024/02/30", "2023/02/29", "13/01", "2026/13/01", "2026/0/1", "24:00",
        "23:60", "12:00:60", "12345", "1.5", "-5", "2026/12/16/1", "2026/12-16", "2026/12/16 9",
        "13:00 PM", "PM", "99999/1/1", "2026/12/16abc", "9:5:0:0", "99/12/16/", "20/26/1/",
        "2026/12/16 9:05 10:00", "0099/1/1"}) {
    EXPECT_FALSE(IsDate(text)) << text;
  }
  // CDate raises an error for a text that IsDate turns down.
  try {
    CDate("abc");
    FAIL();
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number(), kErrTypeMismatch);
  }
}

TEST(VbDateParseTest, NumbersAsDates) {
  EXPECT_EQ(Text(DateFromNumber(45000)), "2023/03/15");
  // The half day counts forwards from midnight, so this is noon on the lowest day although the
  // number is smaller than that day's own.
  EXPECT_EQ(Text(DateFromNumber(-657434.5)), "0100/01/01 12:00:00");
  // These two values lie one whole day beyond each end of the range and give an empty result, not
  // an error.
  EXPECT_FALSE(DateFromNumber(-657435).has_value());
  EXPECT_FALSE(DateFromNumber(2958466).has_value());
}

}  // namespace
}  // namespace veskolm::common
