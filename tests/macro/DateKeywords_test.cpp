// The date keywords through one evaluation pass on a fixed clock: format texts, the shift
// suffix and its malformed forms, DATE_ADD's base date and error, and the date test.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "KeywordTestSupport.h"
#include "common/base/RaisedError.h"
#include "support/FixedLocalClock.h"

namespace veskolm::macro {
namespace {

using testing::ErrorOf;
using testing::Evaluate;

// Runs tables of macro texts through Evaluate and compares the results exactly, which is possible
// because each test that reads the current time sets its own clock first. Two kinds of failure are
// kept apart: a call whose form is not recognised comes back as its own text without the outer
// braces, while a recognised call with an impossible value raises an error, read through ErrorOf.
struct Case {
  std::string text;
  std::string expected;
};

TEST(DateKeywordsTest, DateWritesTheClockShiftedBySuffix) {
  // The last day of a long month, so that month shifts have to be cut to the target month's
  // length.
  const veskolm::testing::FixedLocalClock clock(2024, 1, 31, 9, 3, 7, 450);
  // One month after 31 January gives 29 February, as 2024 is a leap year, and one quarter gives 30
  // April. The unit n means minutes: 09:03 plus 90n is 10:33. An amount of 99999 is still taken,
  // but 999999 leaves the call unevaluated.
  const Case cases[] = {
      {"{%DATE(yyyymmdd)}", "20240131"},
      {"{%DATE(yyyy/m/d)}", "2024/1/31"},
      {"{%DATE(yyyy/mm/dd hh:nn:ss)}", "2024/01/31 09:03:07"},
      {"{%DATE(ggge年mm月dd日)}", "令和6年01月31日"},
      {"{%DATE(yy-mm)}", "24-01"},
      {"{%DATE(yyyy/mm/dd)+1m}", "2024/02/29"},
      {"{%DATE(yyyy/mm/dd) - 2d}", "2024/01/29"},
      {"{%DATE(yyyy/mm/dd)-1yyyy}", "2023/01/31"},
      {"{%DATE(yyyy/mm/dd)+1q}", "2024/04/30"},
      {"{%DATE(yyyy/mm/dd)+2ww}", "2024/02/14"},
      {"{%DATE(hh:nn)+90n}", "10:33"},
      {"{%DATE(hh:nn:ss)-8s}", "09:02:59"},
      {"{%DATE(yyyy/mm/dd)+99999d}", "2297/11/14"},
      {"{%DATE(yyyy/mm/dd)-99999d}", "1750/04/18"},
      {"{%DATE(yyyy)1d}", "2024"},  // no sign part: amount and word are ignored
      {"{%DATE(yyyy)+1dX}", "2024"},  // characters after the suffix go with the call
      {"{%DATE(yyyy/mm/dd)+999999d}", "%DATE(yyyy/mm/dd)+999999d"},
      {"{%DATE(yyyy/mm/dd)+1D}", "%DATE(yyyy/mm/dd)+1D"},
      {"{%DATE(yyyy/mm/dd)+d}", "%DATE(yyyy/mm/dd)+d"},
      {"{%DATE(yyyy/mm/dd)++1d}", "%DATE(yyyy/mm/dd)++1d"},
      {"{%DATE(yyyy/mm/dd)+-1d}", "%DATE(yyyy/mm/dd)+-1d"},
      {"{%DATE(yyyy/mm/dd) 1d}", "%DATE(yyyy/mm/dd) 1d"},  // blanks alone are no sign
      {"{%DATE()}", "%DATE()"},
      {"{%DATE}", "%DATE"},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
}

// A text asked for again gives the clock's new second, in the same second the same text; a
// failed call keeps failing.
TEST(DateKeywordsTest, TheSameDateTextFollowsTheClock) {
  veskolm::testing::MovableLocalClock clock;
  // One second before the year ends, so the single step below changes every field of the written
  // date.
  clock.Set(2024, 12, 31, 23, 59, 59);
  EXPECT_EQ(Evaluate("{%DATE(yyyy/mm/dd hh:nn:ss)}"), "2024/12/31 23:59:59");
  EXPECT_EQ(Evaluate("{%DATE(yyyy)+1d}"), "2025");
  // Asked again in the same second, after a different date text was evaluated in between.
  EXPECT_EQ(Evaluate("{%DATE(yyyy/mm/dd hh:nn:ss)}"), "2024/12/31 23:59:59");
  EXPECT_EQ(Evaluate("{%DATE(yyyy/mm/dd)++1d}"), "%DATE(yyyy/mm/dd)++1d");
  clock.Advance(std::chrono::seconds(1));
  EXPECT_EQ(Evaluate("{%DATE(yyyy/mm/dd hh:nn:ss)}"), "2025/01/01 00:00:00");
  // Still 2025, now from 2 January instead of 1 January.
  EXPECT_EQ(Evaluate("{%DATE(yyyy)+1d}"), "2025");
  EXPECT_EQ(Evaluate("{%DATE(yyyy/mm/dd)++1d}"), "%DATE(yyyy/mm/dd)++1d");
}

TEST(DateKeywordsTest, DateAddShiftsTheGivenDate) {
  const veskolm::testing::FixedLocalClock clock(2024, 6, 1, 12, 0, 0);
  // The base date comes from the first argument, so the clock matters only for the nested DATE: it
  // gives 2024/06/01, and a day less is 20240531. One year before 29 February 2024 is cut to 28
  // February 2023. An unknown unit or a missing format returns the call as text.
  const Case cases[] = {
      {"{%DATE_ADD(2024/01/31 10:00,yyyy/mm/dd hh:nn)+1h}", "2024/01/31 11:00"},
      {"{%DATE_ADD(2024/02/29,yyyy/mm/dd)-1yyyy}", "2023/02/28"},
      {"{%DATE_ADD(2024/1/5,yyyymmdd)}", "20240105"},
      {"{%DATE_ADD(2024年1月5日,yyyy-mm-dd)+3d}", "2024-01-08"},
      {"{%DATE_ADD(10:30,hh:nn)+45n}", "11:15"},
      {"{%DATE_ADD({%DATE(yyyy/mm/dd)},yyyymmdd)-1d}", "20240531"},
      {"{%DATE_ADD(2024/01/31,yyyy/mm/dd)+1x}", "%DATE_ADD(2024/01/31,yyyy/mm/dd)+1x"},
      {"{%DATE_ADD(2024/01/31)}", "%DATE_ADD(2024/01/31)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
}

TEST(DateKeywordsTest, FailuresKeepTheirOwnNumbers) {
  const auto bad = ErrorOf("{%DATE_ADD(abc,yyyy)}");
  EXPECT_EQ(bad.number, common::kErrValidation);
  EXPECT_EQ(bad.description,
            "DATE_ADDマクロでエラーが発生しました。引数で指定された日付または日時が正しく"
            "ありません。 マクロ={%DATE_ADD(abc,yyyy)}");
  // The units dd and mm get as far as the shift and fail there with an error, unlike +1D above,
  // which comes back as text.
  EXPECT_EQ(ErrorOf("{%DATE(yyyy/mm/dd)+1dd}").number, common::kErrInvalidArgument);
  EXPECT_EQ(ErrorOf("{%DATE(yyyy/mm/dd)+1mm}").number, common::kErrInvalidArgument);
  // A day past 9999/12/31 and a second before 0100/01/01 both leave the range of dates, which is
  // an error and not a wrapped result.
  EXPECT_EQ(ErrorOf("{%DATE_ADD(9999/12/31,yyyy)+1d}").number, common::kErrInvalidArgument);
  EXPECT_EQ(ErrorOf("{%DATE_ADD(0100/01/01,yyyy)-1s}").number, common::kErrInvalidArgument);
}

TEST(DateKeywordsTest, IsDate) {
  // A day must exist in the calendar, so 30 February fails while 29 February 2024 passes. A time
  // alone counts as a date, but a bare number does not.
  const Case cases[] = {
      {"{%IS_DATE()}", "False"},
      {"{%IS_DATE(2024/02/30)}", "False"},
      {"{%IS_DATE(2024/02/29)}", "True"},
      {"{%IS_DATE(2024/1/5 10:30)}", "True"},
      {"{%IS_DATE(10:30)}", "True"},
      {"{%IS_DATE(12345)}", "False"},
      {"{%IS_DATE(a\nb)}", "False"},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace veskolm::macro
