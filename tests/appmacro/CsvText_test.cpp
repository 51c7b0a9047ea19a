// How CSV_FILE_READ cuts a text into records and fields: quoting, doubled quotes, text after a
// closing quote, the LF that is no record end, and the last record without a line end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "appmacro/CsvText.h"
#include "common/base/RaisedError.h"

namespace veskolm::appmacro {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records Parse(const std::string& text) {
  Records records;
  ParseCsvText(text, [&](const CsvRecord& record) {
    EXPECT_EQ(record.number, static_cast<std::int32_t>(records.size()) + 1);
    records.push_back(record.fields);
  });
  return records;
}

struct CsvCase {
  const char* name;
  std::string text;
  Records records;
  friend void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }
};

class CsvTextTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvTextTest, Records) { EXPECT_EQ(Parse(GetParam().text), GetParam().records); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTextTest,
    ::testing::Values(
        CsvCase{"Empty", "", {}},
        CsvCase{"LinesWithCrLf", "001,Apple\r\n002,Pear\r\n", {{"001", "Apple"}, {"002", "Pear"}}},
        CsvCase{"LastLineWithoutEnd", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"DoubledQuote", "a,\"b\"\"c\",d\r\n", {{"a", "b\"c", "d"}}},
        CsvCase{"QuotedCommaBreakAndTwoDoubledQuotes",
                "\"x,y\r\nz \"\"q\"\" w\",2\r\n",
                {{"x,y\r\nz \"q\" w", "2"}}},
        CsvCase{"QuotedLastFieldWithoutLineEnd", "a,\"b c\"", {{"a", "b c"}}},
        CsvCase{"UnclosedQuoteAtTheEnd", "a,\"bc", {{"a", "bc"}}},
        CsvCase{"TextAfterTheClosingQuoteIsKept", "\"ab\"cd,e\r\n", {{"abcd", "e"}}},
        CsvCase{"TextAfterTheClosingQuoteToTheEnd", "\"a\"bc", {{"abc"}}},
        CsvCase{"QuoteInsideAnUnquotedFieldRestartsIt", "ab\"cd\",e\r\n", {{"cd", "e"}}},
        CsvCase{"LoneCrEndsARecord", "a\rb", {{"a"}, {"b"}}},
        CsvCase{"EmptyLineIsARecordOfOneEmptyField", "h\r\n\r\nx\r\n", {{"h"}, {""}, {"x"}}},
        CsvCase{"EmptyFieldsKept", ",,\r\n", {{"", "", ""}}},
        // LF alone is no record end: the field being read restarts after it.
        CsvCase{"LfOnlyLinesMakeOneRecord", "a,b\nc,d", {{"a", "c", "d"}}},
        CsvCase{"LfOnlyLinesEndingInLfKeepTheRecord", "a,b\nc,d\n", {{"a", "c", ""}}},
        // A comma that ends the text reads as if a line end followed it.
        CsvCase{"CommaAtTheVeryEnd", "a,b,", {{"a", "b", ""}}},
        CsvCase{"CommaBeforeTheLineEnd", "a,b,\r\n", {{"a", "b", ""}}},
        CsvCase{"QuoteOpenedAtTheVeryEnd", "a,\"", {{"a", ""}}},
        CsvCase{"DoubledQuoteAtTheEnd", "\"ab\"\"", {{"ab\""}}},
        CsvCase{"MultibyteText", "日本,\"語,表\"\r\nｶﾅ", {{"日本", "語,表"}, {"ｶﾅ"}}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return info.param.name; });

TEST(CsvTextErrors, AnErrorOfTheRecordHandlerEndsTheParse) {
  int seen = 0;
  EXPECT_THROW(ParseCsvText("a\r\nb\r\nc\r\n",
                            [&](const CsvRecord& record) {
                              ++seen;
                              if (record.number == 2) common::RaiseRuntime(common::kErrOverflow);
                            }),
               common::RaisedError);
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace veskolm::appmacro
