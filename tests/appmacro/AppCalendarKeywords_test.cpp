// The calendar keywords through the evaluator: CALENDAR_JP over the era table shipped beside the
// programs and over tables of the tests' own, and BUSINESS_DATE over holidays read from a CSV
// file and closed weekdays in the user data.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "UserDataTestSupport.h"
#include "common/base/CodePage.h"
#include "common/base/ProgramFolder.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::Table;
using testing::TableEntries;
using Texts = std::vector<std::string>;

const char kMacroError[] = "マクロでエラー発生が発生しました。 ";

class AppCalendarKeywordsTest : public AppMacroTest {
 protected:
  TableEntries UserTable(const std::string& name) const { return Table(context_.UserData, name); }
  // An era table of the system's own form: code page, CR LF.
  std::string EraTable(const std::string& lines) {
    return dir_.Write("Wareki.ini", common::ToAnsi(lines));
  }
  veskolm::testing::TempDir dir_;
};

TEST_F(AppCalendarKeywordsTest, ShippedTableKnowsTheErasUpToReiwa) {
  struct Case {
    const char* date;
    TableEntries era;
  };
  const Case cases[] = {
      {"20190501", {{"元号", "令和"}, {"元号記号", "R"}, {"年", "1"}, {"月", "05"}, {"日", "01"}}},
      {"20191231", {{"元号", "令和"}, {"元号記号", "R"}, {"年", "1"}, {"月", "12"}, {"日", "31"}}},
      {"20200101", {{"元号", "令和"}, {"元号記号", "R"}, {"年", "2"}, {"月", "01"}, {"日", "01"}}},
      {"20190430", {{"元号", "平成"}, {"元号記号", "H"}, {"年", "31"}, {"月", "04"}, {"日", "30"}}},
      {"19890108", {{"元号", "平成"}, {"元号記号", "H"}, {"年", "1"}, {"月", "01"}, {"日", "08"}}},
      {"19890107", {{"元号", "昭和"}, {"元号記号", "S"}, {"年", "64"}, {"月", "01"}, {"日", "07"}}},
      {"19261225", {{"元号", "昭和"}, {"元号記号", "S"}, {"年", "1"}, {"月", "12"}, {"日", "25"}}},
      {"19261224", {{"元号", "大正"}, {"元号記号", "T"}, {"年", "15"}, {"月", "12"}, {"日", "24"}}},
      {"19120730", {{"元号", "大正"}, {"元号記号", "T"}, {"年", "1"}, {"月", "07"}, {"日", "30"}}},
      {"19120729", {{"元号", "明治"}, {"元号記号", "M"}, {"年", "45"}, {"月", "07"}, {"日", "29"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(std::string("{%CALENDAR_JP(") + c.date + ",W)}"), "") << c.date;
    EXPECT_EQ(UserTable("W"), c.era) << c.date;
  }
  EXPECT_TRUE(messages_.All().empty());
  EXPECT_FALSE(Raised());
}

TEST_F(AppCalendarKeywordsTest, FirstLineNotLaterThanTheDateIsTheEra) {
  // Oldest first, the oldest era wins for every later date. The eight digits are taken as
  // written: month 13 is no date, and is stored as it stands.
  const std::string file = EraTable("19890108,平成,H\r\n20190501,令和,R\r\n");
  EXPECT_EQ(Evaluate("{%CALENDAR_JP(20241332,W," + file + ")}"), "");
  EXPECT_EQ(UserTable("W"),
            (TableEntries{{"元号", "平成"}, {"元号記号", "H"}, {"年", "36"}, {"月", "13"}, {"日", "32"}}));
  // An existing thread keeps its other entries; the five are replaced where they stand.
  context_.UserData->Thread("W")->AddData("mine", "memo");
  EXPECT_EQ(Evaluate("{%CALENDAR_JP(19900101,W," + file + ")}"), "");
  EXPECT_EQ(UserTable("W"), (TableEntries{{"元号", "平成"},
                                          {"元号記号", "H"},
                                          {"年", "2"},
                                          {"月", "01"},
                                          {"日", "01"},
                                          {"memo", "mine"}}));
  // Lines after the matching one are not looked at.
  const std::string tail = EraTable("20190501,令和,R\r\nnot an era\r\n");
  EXPECT_EQ(Evaluate("{%CALENDAR_JP(20240101,X," + tail + ")}"), "");
  EXPECT_EQ(UserTable("X").front().second, "令和");
  EXPECT_FALSE(Raised());
}

TEST_F(AppCalendarKeywordsTest, Failures) {
  const std::string format = "のフォーマットが不正です。「和暦開始年月日(yyyymmdd),元号,元号記号」の形式で記述してください。";
  struct Case {
    const char* lines;  // empty: no file at all
    const char* date;
    std::string description;  // with the file's path before it
  };
  const Case cases[] = {
      {"20190501,令和,R\r\n2019050,平成,H\r\n", "19990101", format},
      {"20190501,令和\r\n19890108,平成,H\r\n", "19990101", format},
      {"20190501,令和,R,x\r\n19890108,平成,H\r\n", "19990101", format},
      {"２０１９０５０１,令和,R\r\n", "20240101", format},
      {" 20190501,令和,R\r\n", "20240101", format},
      {"\r\n20190501,令和,R\r\n", "20240101", format},
      {"20190501,令和,R\r\n19890108,平成,H\r\n", "19890107",
       "に該当するデータ(19890107)が見つかりませんでした。"},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    const std::string file = EraTable(c.lines);
    const std::string call = std::string("%CALENDAR_JP(") + c.date + ",W," + file + ")";
    EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
    EXPECT_EQ(messages_.Texts("Msg1"),
              Texts{kMacroError + ("和暦定義ファイル(" + file + ")") + c.description +
                    " マクロ = {" + call + "}"})
        << c.lines;
    EXPECT_TRUE(UserTable("W").empty()) << c.lines;
  }

  messages_.Clear();
  const std::string missing = dir_.File("none.ini");
  const std::string call = "%CALENDAR_JP(20240101,W," + missing + ")";
  EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), 1u);
  EXPECT_EQ(msg1[0].rfind(std::string(kMacroError) + "エラー番号 ", 0), 0u) << msg1[0];
  EXPECT_NE(msg1[0].find("ファイル名 = " + missing), std::string::npos) << msg1[0];

  // Not eight digits: the call does not fit and stays (status 1).
  messages_.Clear();
  EXPECT_EQ(Evaluate("{%CALENDAR_JP(2024011,W)}"), "{%CALENDAR_JP(2024011,W)}");
  EXPECT_EQ(messages_.Texts("Msg1"),
            Texts{"文書からキーワードを取得できませんでした。マクロ = {%CALENDAR_JP(2024011,W)}"});
}

class BusinessDateTest : public AppCalendarKeywordsTest {
 protected:
  void SetUp() override {
    // Holidays as a CSV file of dates read with its date column as key, in both written forms;
    // Saturdays and Sundays closed.
    const std::string holidays =
        dir_.Write("holidays.csv", common::ToAnsi("2024/1/8,成人の日\r\n2024/02/12,振替休日\r\n"
                                                  "2024-03-20,春分の日\r\n"));
    EXPECT_EQ(Evaluate("{%CSV_FILE_READ(" + holidays + ",H,1)}"), "");
    const common::StructuredDataPtr closed = context_.UserData->CreateThread("W");
    closed->AddData("", "土");
    closed->AddData("", "日");
  }
  std::string Shift(const std::string& date, const std::string& shift) {
    return Evaluate("{%BUSINESS_DATE(" + date + "," + shift + ",H,W)}");
  }
};

TEST_F(BusinessDateTest, ShiftsOverHolidaysAndClosedWeekdays) {
  struct Case {
    const char* date;
    const char* shift;
    const char* result;
  };
  const Case cases[] = {
      // Saturday 2024/1/6, Monday 1/8 a holiday.
      {"2024/1/6", "AFTER", "2024/01/09"},
      {"2024/1/6", "BEFORE", "2024/01/05"},
      {"2024/1/9", "AFTER", "2024/01/09"},
      {"2024/1/8", "0", "2024/01/09"},
      {"2024/1/9", "0", "2024/01/09"},
      // The start day counts as the first business day when it is one.
      {"2024/1/9", "1", "2024/01/09"},
      {"2024/1/9", "2", "2024/01/10"},
      {"2024/1/9", "-1", "2024/01/09"},
      {"2024/1/9", "-2", "2024/01/05"},
      {"2024/1/6", "1", "2024/01/09"},
      {"2024/1/6", "-1", "2024/01/05"},
      {"2024/1/5", "2.5", "2024/01/09"},   // halves to even: 2
      {"2024/1/5", "3.5", "2024/01/11"},   // 4
      // Both written forms of a holiday are found; another form is no holiday.
      {"2024/2/12", "AFTER", "2024/02/13"},
      {"2024/3/20", "AFTER", "2024/03/20"},
      // Any date the platform reads; a time part does not reach the result.
      {"2024年1月6日 10:30", "AFTER", "2024/01/09"},
      {"2024-01-06", "BEFORE", "2024/01/05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shift(c.date, c.shift), c.result) << c.date << " " << c.shift;
  }
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(BusinessDateTest, WeekdayNamesAreJapaneseWhateverTheLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const bool english = std::setlocale(LC_ALL, "en_US.UTF-8") || std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(Shift("2024/1/13", "AFTER"), "2024/01/15") << english;
  std::setlocale(LC_ALL, before.c_str());
}

TEST_F(BusinessDateTest, Failures) {
  context_.UserData->AddData("x", "P");
  const auto closedEveryDay = context_.UserData->CreateThread("ALL");
  for (const char* day : {"日", "月", "火", "水", "木", "金", "土"}) closedEveryDay->AddData("", day);
  struct Case {
    std::string arguments;
    std::string description;  // empty: only the status is checked
  };
  const Case cases[] = {
      {"2024/2/30,AFTER,H,W", "1番目の引数には日付を指定してください。(2024/2/30) "},
      {"2024/1/9,after,H,W", "2番目の引数にはAFTER又は、BEFORE又は、数字を指定してください。(after) "},
      {"2024/1/9,AFTER,Q,W", "祝祭日ユーザデータが見つかりません。(Q) "},
      {"2024/1/9,AFTER,H,Q", "休日ユーザデータが見つかりません。(Q) "},
      // A closed-weekday name that is no thread fails once a day is tested against it.
      {"2024/1/9,AFTER,H,P", ""},
      // No business day within the 16-bit day count, and a count beyond 16 bits.
      {"2024/1/9,AFTER,H,ALL", ""},
      {"2024/1/9,40000,H,W", ""},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    const std::string call = "%BUSINESS_DATE(" + c.arguments + ")";
    EXPECT_EQ(Evaluate("{" + call + "}"), "{" + call + "}");
    const Texts msg1 = messages_.Texts("Msg1");
    ASSERT_EQ(msg1.size(), 1u) << c.arguments;
    if (c.description.empty()) {
      EXPECT_EQ(msg1[0].rfind(kMacroError, 0), 0u) << msg1[0];
    } else {
      EXPECT_EQ(msg1[0], kMacroError + c.description + " マクロ = {" + call + "}");
    }
  }
}

}  // namespace
}  // namespace veskolm::appmacro
