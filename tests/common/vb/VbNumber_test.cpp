// The platform's number conversions: which texts are numbers, their values, halves to even,
// overflow and the standard number text.
#include "common/vb/VbNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

// Checks which texts count as numbers, the values they convert to, the rounding and range of whole
// numbers, and the text written back for doubles and singles. Conversions report trouble by
// raising, and this helper turns that into a number the tests can compare: it runs the call and
// returns the raised error's number, or 0 when nothing was raised. An exception of another type
// passes through and fails the test.
long ErrorNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RaisedError& e) {
    return e.Number();
  }
  return 0;
}

TEST(VbNumberTest, NumericTestAcceptsTheLocaleForms) {
  struct Case {
    const char* text;
    bool numeric;
  };
  // Commas are accepted anywhere among the whole digits without checking groups of three, so 1,0,0
  // passes, but not in front or after the point. A sign may stand on one side only. 1e999 is well
  // formed yet too large for a double, so it is not numeric.
  const Case cases[] = {
      {"123", true}, {" 12 ", true}, {"\t7", true}, {"-1.5", true}, {"+3", true},
      {"- 3", true}, {"5-", true}, {"1,000", true}, {"1,000.5", true}, {"1,0,0", true},
      {".5", true}, {"5.", true}, {"1E3", true}, {"1e-3", true}, {"1D3", true},
      {"１２３", true}, {"－１２", true}, {"１，０００．５", true}, {"\u3000１２\u3000", true},
      {"１Ｅ３", true},
      {"", false}, {" ", false}, {"abc", false}, {".", false}, {"-", false},
      {"1.2.3", false}, {"1 2", false}, {"+-1", false}, {"-1-", false}, {",5", false},
      {"1.5,0", false}, {"1e", false}, {"e5", false}, {"12abc", false}, {"0x10", false},
      {"&H10", false}, {"¥100", false}, {"(5)", false}, {"1e999", false}, {"inf", false},
      {"nan", false}, {"１２あ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
}

TEST(VbNumberTest, TextToDoubleReadsEveryForm) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1,234.5", 1234.5}, {"1D3", 1000}, {"2.5e-1", 0.25}, {"5-", -5}, {"１．５", 1.5},
      {"-0", 0},           {"1e-400", 0}, {" +7 ", 7},      {"0.1", 0.1},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  // The comparison is exact, so parsing must give the very double the compiler makes of the
  // literal. Too small a value, such as 1e-400, becomes 0 without an error.
  for (const auto& c : cases) EXPECT_EQ(CDbl(c.text), c.value) << c.text;
  EXPECT_FALSE(ParseDouble("abc").has_value());
  EXPECT_EQ(ErrorNumberOf([] { CDbl("abc"); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { CDbl(""); }), kErrTypeMismatch);
  // Too large a number is an overflow, not a type mismatch, although the numeric test refuses such
  // text.
  EXPECT_EQ(ErrorNumberOf([] { CDbl("1e400"); }), kErrOverflow);
}

TEST(VbNumberTest, WholeNumbersTakeHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    int expected;
  };
  // Rounding comes before the range check: -32768.5 goes to the even -32768 and still fits.
  const Case cases[] = {
      {2.5, 2},       {3.5, 4},         {-2.5, -2},          {-3.5, -4},   {0.5, 0},
      {1.5, 2},       {2.4999, 2},      {2.5001, 3},         {-0.4, 0},    {32767.4, 32767},
      {-32768.5, -32768},
  };
  for (const auto& c : cases) EXPECT_EQ(CInt(c.value), c.expected) << c.value;
  EXPECT_EQ(CInt("2.5"), 2);
  EXPECT_EQ(CInt("１，２３４"), 1234);
  EXPECT_EQ(CLng(2147483647.4), 2147483647);
  EXPECT_EQ(CLng(-2147483648.5), -2147483648LL);
  EXPECT_EQ(CLng("123456.5"), 123456);
}

TEST(VbNumberTest, OutOfRangeIsOverflowAndNonNumbersAreTypeMismatch) {
  // 32767.5 lies between 32767 and 32768; the even neighbour is 32768, one past the limit.
  EXPECT_EQ(ErrorNumberOf([] { CInt(32767.5); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CInt(-32769.0); }), kErrOverflow);
  // NaN has no whole-number value and is reported as overflow, not as a type mismatch.
  EXPECT_EQ(ErrorNumberOf([] { CInt(std::nan("")); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CLng(2147483647.5); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CLng("-2147483649"); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CInt("abc"); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { CLng(""); }), kErrTypeMismatch);
}

TEST(VbNumberTest, StandardTextOfDoubles) {
  struct Case {
    double value;
    const char* text;
  };
  // Fifteen significant digits are kept, which turns 0.30000000000000004 into 0.3. Large values
  // switch to an exponent at 1E+15. Small ones stay plain while the digits are few: 2.5e-10 needs
  // 11 decimals, but 1.23456789e-10 would need 18 and takes the exponent.
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {-12.5, "-12.5"},
      {100, "100"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {999999999999999, "999999999999999"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e100, "1E+100"},
      {0.00001, "0.00001"},
      {1.0 / 30000, "3.33333333333333E-05"},
      {2.5e-10, "0.00000000025"},
      {1.23456789e-10, "1.23456789E-10"},
      {-0.000123, "-0.000123"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.value), c.text) << c.text;
}

TEST(VbNumberTest, StandardTextOfSingles) {
  // Singles keep seven digits, so the eight of 12345678 are rounded and need an exponent. Widening
  // 1.1F to double shows stray digits after the seventh, which must not reach the text.
  EXPECT_EQ(SingleToText(12345678.0F), "1.234568E+07");
  EXPECT_EQ(SingleToText(0.5F), "0.5");
  EXPECT_EQ(SingleToText(1.1F), "1.1");
  EXPECT_EQ(SingleToText(3.14159274F), "3.141593");
  EXPECT_EQ(SingleToText(-0.0001234F), "-0.0001234");
}

}  // namespace
}  // namespace veskolm::common
