// Currency values: exact reading of texts, four decimals with halves to even, the range.
#include "common/vb/VbCurrency.h"

#include <gtest/gtest.h>

#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

TEST(VbCurrencyTest, ReadsTextsExactly) {
  struct Case {
    const char* text;
    // The value times 10000 as a whole number, so 1.5 is 15000.
    long long scaled;
  };
  // "0.00015" is 1.5 units and goes to 2; "0.00025" is 2.5 and also goes to 2. The last case is
  // written as a subtraction because 9223372036854775808 does not fit a long long literal.
  const Case cases[] = {
      {"123", 1230000},
      {"-1.5", -15000},
      {"１２３", 1230000},
      {"1,000", 10000000},
      {"1E3", 10000000},
      {"0.00005", 0},          // an exact half goes to the even neighbour
      {"0.00015", 2},
      {"0.00025", 2},
      {"0.000250001", 3},
      {"-0.00015", -2},
      {"922337203685477.5807", 9223372036854775807LL},
      {"-922337203685477.5808", -9223372036854775807LL - 1},
  };
  for (const auto& c : cases) {
    const auto value = ParseCurrency(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(value->Scaled(), c.scaled) << c.text;
  }
}

TEST(VbCurrencyTest, RejectsNonNumbersAndValuesBeyondTheRange) {
  // The third text is one unit above the maximum. The last rounds to one unit below the minimum,
  // so the range has to be checked after rounding.
  for (const char* text : {"", "abc", "922337203685477.5808", "1000000000000000", "1e300",
                           "-922337203685477.58087"}) {
    EXPECT_FALSE(ParseCurrency(text).has_value()) << text;
  }
  // ParseCurrency answers both failures with an empty result; CCur tells them apart by error
  // number.
  try {
    CCur("abc");
    FAIL();
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number(), kErrTypeMismatch);
  }
  try {
    CCur(1e15);
    FAIL();
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number(), kErrOverflow);
  }
}

TEST(VbCurrencyTest, TextAndDoubleForms) {
  EXPECT_EQ(CCur("12.50").ToText(), "12.5");
  EXPECT_EQ(CCur("-0.0001").ToText(), "-0.0001");
  EXPECT_EQ(CCur("100").ToText(), "100");
  // The minimum has no positive counterpart in 64 bits, so simply negating it would not give its
  // digits.
  EXPECT_EQ(CCur("-922337203685477.5808").ToText(), "-922337203685477.5808");
  EXPECT_EQ(CCur(1.5).Scaled(), 15000);
  EXPECT_EQ(CCur(-2.25).ToDouble(), -2.25);
}

}  // namespace
}  // namespace veskolm::common
