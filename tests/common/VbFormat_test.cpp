// The format function with the numeric and date pictures the system uses.
#include "common/VbFormat.h"

#include <gtest/gtest.h>

namespace veskolm::common {
namespace {

// Compares the text Format returns with the expected text, row by row, for a double, a VbDate and
// a string view. The tables use EXPECT_EQ and print the picture, so a failing row is named and the
// rows after it still run. No state passes from one row to the next.
TEST(VbFormatTest, NumericPictures) {
  struct Case {
    double value;
    const char* picture;
    const char* text;
  };
  // Digits fill the places from the right and surplus ones stay in front: 1234567 in 000-0000
  // gives 123-4567. A comma at the end divides by 1000, so 1234.567 shows as 1,235. The second
  // section gets the number without its sign. 99999 rounds from 9.9999 to 10.0, which moves the
  // exponent up to 5.
  const Case cases[] = {
      {5, "0000", "0005"},
      {12345, "0000", "12345"},
      {1234567, "#,##0", "1,234,567"},
      {0, "#,##0", "0"},
      {999, "#,##0", "999"},
      {-1234.5, "#,##0", "-1,235"},
      {2.5, "0", "3"},  // halves away from zero, unlike the whole-number conversion
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {1.005, "0.00", "1.01"},
      {0.125, "0.00", "0.13"},
      {1234.5678, "#,##0.00", "1,234.57"},
      {0.5, "#.##", ".5"},
      {5, "#.##", "5."},
      {0.5, "0.00", "0.50"},
      {1.5, "0.0#", "1.5"},
      {1.256, "0.0#", "1.26"},
      {0.256, "0.0%", "25.6%"},
      {1234567, "000-0000", "123-4567"},
      {12, "000-0000", "000-0012"},
      {1234567, "#,##0,", "1,235"},
      {-5, "0;(0)", "(5)"},
      {5, "0;(0)", "5"},
      {0, "0;(0);\"ゼロ\"", "ゼロ"},
      {-0.001, "0", "0"},
      {1234.5, "0.00E+00", "1.23E+03"},
      {0.00012, "0.0E-00", "1.2E-04"},
      {99999, "0.0E+0", "1.0E+5"},
      {0, "0.0E+00", "0.0E+00"},
      {1e20, "0", "100000000000000000000"},
      {123, "", "123"},
      {5, "\"No.\"000", "No.005"},
      {5, "\\#0", "#5"},
      {5, "第0号", "第5号"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, c.picture), c.text) << c.value << " " << c.picture;
  }
}

TEST(VbFormatTest, DatePictures) {
  const VbDate when = CombineDateTime(DateSerial(2026, 12, 16), TimeSerial(9, 5, 3));
  struct Case {
    const char* picture;
    const char* text;
  };
  // Month 12 and minute 5 differ, so a misread m shows at once. A lone y is the day of the year:
  // 334 days to the end of November plus 16.
  const Case cases[] = {
      {"yyyy/mm/dd", "2026/12/16"},
      {"yyyymmdd", "20261216"},
      {"hh:nn:ss", "09:05:03"},
      {"yyyy/mm/dd hh:nn:ss", "2026/12/16 09:05:03"},
      {"yyyy-mm-dd", "2026-12-16"},
      {"h時間n分s秒", "9時間5分3秒"},
      {"hh:mm", "09:05"},  // m after an hour field is the minute
      {"mm:ss", "05:03"},  // and before a second field
      {"yy-mm", "26-12"},
      {"yymm", "2612"},
      {"YYYY/MM/DD", "2026/12/16"},
      {"yyyy年mm月dd日", "2026年12月16日"},
      {"y", "350"},
      {"\"d\"d", "d16"},
      {"", "2026/12/16 9:05:03"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(when, c.picture), c.text) << c.picture;
  EXPECT_EQ(Format(DateSerial(2024, 1, 5), "yyyy/m/d"), "2024/1/5");
  // A numeric picture shows the date's serial number: day 46372 is 2026/12/16, and .5 is noon.
  EXPECT_EQ(Format(VbDate(46372.5), "0.0"), "46372.5");
}

TEST(VbFormatTest, TextValuesAreReadAsNumbersThenDates) {
  struct Case {
    const char* value;
    const char* picture;
    const char* text;
  };
  // The number reading comes first, so 45000 becomes a serial day under a date picture. 24:00:00
  // is neither number nor time and comes back unchanged, as does the empty text, which is not
  // padded to 0000.
  const Case cases[] = {
      {"2026/12/16", "yyyymmdd", "20261216"},
      {"1234567", "#,##0", "1,234,567"},
      {"１２", "0000", "0012"},
      {"45000", "yyyy/mm/dd", "2023/03/15"},
      {"1:01:01", "h時間n分s秒", "1時間1分1秒"},
      {"2026/12/16 9:05:00", "", "2026/12/16 9:05:00"},
      {"1.50", "", "1.5"},
      {"abc", "0000", "abc"},
      {"24:00:00", "h時間n分s秒", "24:00:00"},
      {"", "0000", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(std::string_view(c.value), c.picture), c.text) << c.value << " " << c.picture;
  }
}

}  // namespace
}  // namespace veskolm::common
