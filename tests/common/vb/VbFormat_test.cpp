// The format function with the numeric and date pictures the system uses.
#include "common/vb/VbFormat.h"

#include <gtest/gtest.h>

namespace veskolm::common {
namespace {

// Checks the text Format gives for numbers, dates and strings under pictures and named formats.
// Each test walks a table of value, picture and expected text, and a failing row prints its
// picture or name, so one bad case does not hide the rest. A string value is tried as a number,
// then as a date, and otherwise comes back unchanged, unless the picture holds text placeholders,
// which work on its characters. The tests share no state and can run in any order.
TEST(VbFormatTest, NumericPictures) {
  struct Case {
    double value;
    const char* picture;
    const char* text;
  };
  // Rounding has to follow the decimal text: 1.005 is stored slightly below that value, yet 1.01
  // is expected. A trailing comma divides by a thousand, so 1234567 becomes 1234.567 and then
  // 1,235. A value that rounds to zero loses its sign, as -0.001 does. When rounding carries in
  // scientific form the exponent must move too: 99999 becomes 10.0E+4, written 1.0E+5.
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
  // The one-digit hour, minute and second tell padded fields from unpadded ones. 16 December is
  // day 350 of 2026 (334 days to the end of November plus 16), which the y row expects.
  const VbDate when = CombineDateTime(DateSerial(2026, 12, 16), TimeSerial(9, 5, 3));
  struct Case {
    const char* picture;
    const char* text;
  };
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
  // A numeric picture shows a date as its day count: 46372 is 2026/12/16 and the .5 is noon.
  EXPECT_EQ(Format(VbDate(46372.5), "0.0"), "46372.5");
}

TEST(VbFormatTest, TextValuesAreReadAsNumbersThenDates) {
  struct Case {
    const char* value;
    const char* picture;
    const char* text;
  };
  // A plain number under a date picture is a day count, so 45000 gives 2023/03/15. Text that is
  // neither number nor date comes back untouched, and 24:00:00 belongs there because the hour is
  // out of range. Empty text stays empty instead of becoming 0000.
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
    // The explicit string_view selects the text form of Format instead of leaving the choice to
    // implicit conversions.
    EXPECT_EQ(Format(std::string_view(c.value), c.picture), c.text) << c.value << " " << c.picture;
  }
}

}  // namespace
}  // namespace veskolm::common

namespace veskolm::common {
namespace {

TEST(VbFormatTest, NamesWeeksQuartersAndDayHalves) {
  // 2024/01/05 was a Friday; 2024/01/01 a Monday.
  const VbDate when = CombineDateTime(DateSerial(2024, 1, 5), TimeSerial(15, 7, 9));
  struct Case {
    const char* picture;
    const char* text;
  };
  // A half-day marker turns the hour to the twelve-hour clock even when the hour field stands
  // before it, so the whole picture must be known before 15 is written as 03. Weekdays count from
  // Sunday as 1, which makes Friday 6. The era year is 2024 - 2018 = 6.
  const Case cases[] = {
      {"mmm", "1"},
      {"mmmm", "1月"},
      {"ddd", "金"},
      {"dddd", "金曜日"},
      {"aaa", "金"},
      {"(aaaa)", "(金曜日)"},
      {"ddddd", "2024/01/05"},
      {"dddddd", "2024年1月5日"},
      {"w", "6"},
      {"ww", "1"},
      {"q", "1"},
      {"hh:nn AM/PM", "03:07 PM"},
      {"h:nn am/pm", "3:07 pm"},
      {"h:nnA/P", "3:07P"},
      {"AMPM h時", "午後 3時"},
      {"ttttt", "15:07:09"},
      {"c", "2024/01/05 15:07:09"},
      {"ggge年m月d日", "令和6年1月5日"},
      {"ggee", "令06"},
      {"ge.mm.dd", "R6.01.05"},
      {"yyyy/mm/dd (aaa)", "2024/01/05 (金)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(when, c.picture), c.text) << c.picture;

  EXPECT_EQ(Format(DateSerial(2024, 1, 7), "ww"), "2");  // the first Sunday starts week 2
  // Week 2 starts on Sunday 7 January; 51 weeks later, 29 December starts week 53, which holds the
  // 31st.
  EXPECT_EQ(Format(DateSerial(2024, 12, 31), "ww q"), "53 4");
  // Hours 0 and 12 are both written as 12, so only the marker tells midnight from noon.
  EXPECT_EQ(Format(TimeSerial(0, 5, 0), "h:nn AM/PM"), "12:05 AM");
  EXPECT_EQ(Format(TimeSerial(12, 5, 0), "h:nn AMPM"), "12:05 午後");
  // Era boundaries: the last day of Heisei, the first of Reiwa, the first year of Showa.
  EXPECT_EQ(Format(DateSerial(2019, 4, 30), "ggge年"), "平成31年");
  // The era must be chosen from the full date, not the year: 2019 is Heisei 31 up to 30 April and
  // Reiwa 1 from 1 May.
  EXPECT_EQ(Format(DateSerial(2019, 5, 1), "ggge年"), "令和1年");
  EXPECT_EQ(Format(DateSerial(1989, 1, 7), "ggge年"), "昭和64年");
  EXPECT_EQ(Format(DateSerial(1989, 1, 8), "gge年"), "平1年");
}

TEST(VbFormatTest, NamedFormats) {
  const VbDate when = CombineDateTime(DateSerial(2024, 1, 5), TimeSerial(9, 3, 7));
  struct Case {
    const char* name;
    const char* text;
  };
  // The mixed capitals show that names are matched without regard to case.
  const Case dates[] = {
      {"General Date", "2024/01/05 9:03:07"}, {"Long Date", "2024年1月5日"},
      {"medium date", "24/01/05"},            {"SHORT DATE", "2024/01/05"},
      {"Long Time", "9:03:07"},               {"Medium Time", "09:03 午前"},
      {"Short Time", "09:03"},
  };
  for (const auto& c : dates) EXPECT_EQ(Format(when, c.name), c.text) << c.name;
  // Currency rounds the half away from zero and puts the minus before the yen sign. Percent
  // multiplies by 100 first. The three word pairs test only for zero, so a negative value counts
  // as Yes, True and On.
  const Case numbers[] = {
      {"General Number", "-1234.5"}, {"Currency", "-￥1,235"},   {"Fixed", "-1234.50"},
      {"Standard", "-1,234.50"},     {"Percent", "-123450.00%"}, {"Scientific", "-1.23E+03"},
      {"Yes/No", "Yes"},             {"True/False", "True"},     {"On/Off", "On"},
  };
  for (const auto& c : numbers) EXPECT_EQ(Format(-1234.5, c.name), c.text) << c.name;
  EXPECT_EQ(Format(0.0, "Yes/No"), "No");
  EXPECT_EQ(Format(std::string_view("2024/01/05"), "Long Date"), "2024年1月5日");
  // Digits alone are a day count here too: 45296 is 296 days after 45000, hence 2024/01/05.
  EXPECT_EQ(Format(std::string_view("45296"), "Short Date"), "2024/01/05");
  EXPECT_EQ(Format(std::string_view("abc"), "Fixed"), "abc");
}

TEST(VbFormatTest, TextPictures) {
  struct Case {
    const char* value;
    const char* picture;
    const char* text;
  };
  // Placeholders fill from the right and surplus characters go in at the first one, so 12345 under
  // @@-@@ gives 123-45. An unfilled @ leaves a space, an unfilled & leaves nothing, and ! fills
  // from the left. Characters are counted, not bytes, and empty text takes the second section.
  const Case cases[] = {
      {"abc", ">", "ABC"},
      {"ＡＢＣ", "<", "ａｂｃ"},
      {"1234567", "@@@-@@@@", "123-4567"},
      {"12345", "@@-@@", "123-45"},
      {"ab", "@@@@", "  ab"},
      {"ab", "!@@@@", "ab  "},
      {"ab", "&&&&", "ab"},
      {"ab", "(&&&)", "(ab)"},
      {"abcdef", "!@@@", "abcdef"},
      {"あいう", "@@-@", "あい-う"},
      {"", "@;(空)", "(空)"},
      {"xyz", "\"No.\"@@@", "No.xyz"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(std::string_view(c.value), c.picture), c.text) << c.value << " " << c.picture;
  }
  // A number under a text picture is first turned into its standard text, then placed character by
  // character.
  EXPECT_EQ(Format(1234567.0, "@@@-@@@@"), "123-4567");
}

}  // namespace
}  // namespace veskolm::common
