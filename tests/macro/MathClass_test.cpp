// The arithmetic evaluator: precedence by rewriting, signs, parentheses, the 15-digit number
// text of intermediate values, what makes an expression invalid, and the three roundings.
#include "macro/MathClass.h"

#include <gtest/gtest.h>

#include <string>

#include "common/base/RaisedError.h"

namespace veskolm::macro {
namespace {

TEST(MathClassTest, Calc) {
  struct Case {
    std::string expression;
    std::string value;
  };
  const Case cases[] = {
      {"1+2*3", "7"},
      {"(1+2)*3", "9"},
      {"2*(3+4)", "14"},
      {"8/4/2", "1"},
      {"2-3-4", "-5"},
      {"-2*3", "-6"},
      {"3-2*-2", "7"},
      {"2--3", "5"},
      {"+5", "5"},
      {"007", "7"},
      {"1/3", "0.333333333333333"},
      {"1/3*3", "0.999999999999999"},  // the intermediate value keeps 15 digits
      {"0.1+0.2", "0.3"},
      {"1/100000", "0.00001"},
      {"1/30000", "0.000033333333333"},  // the small result's mantissa is cut, not rounded
      {"(1+(2*3)+0)", "7"},
      {"1,000+1", "1001"},
      {"1 000 + 1", "1001"},
      {"\xEF\xBC\x91+2", "2"},  // a full-width digit is dropped
      {"abc12def+3", "15"},
      {"99999999999999*9", "899999999999991"},
      {"5-5", "0"},
      {"-5+5", "0"},
      {"2.50*2", "5"},
      // Invalid expressions give an empty text.
      {"10/0", ""},
      {"10/(5-5)", ""},
      {"2(3)", ""},
      {"((1+2))", ""},
      {"(1+(2*3))", ""},
      {"(1)2", ""},
      {"abc", ""},
      {"1+", ""},
      {"()", ""},
      {"1.5.5", ""},
      {"999999999999999*9", ""},  // 10 to the 15 or more is written in exponent form
      {std::string(1025, '1'), ""},
  };
  const MathClass math;
  for (const auto& c : cases) EXPECT_EQ(math.Calc(c.expression), c.value) << c.expression;
  EXPECT_EQ(math.Calc("1" + std::string(1023, '+')), "");  // 1,024 characters are read
}

TEST(MathClassTest, CalcRaisesOverflowBeyondTheDoubleRange) {
  const std::string huge = "1" + std::string(300, '0');
  try {
    MathClass().Calc(huge + "*" + huge);
    FAIL();
  } catch (const common::RaisedError& e) {
    EXPECT_EQ(e.Number(), common::kErrOverflow);
  }
}

TEST(MathClassTest, Roundings) {
  struct Case {
    std::string value;
    std::int16_t digits;
    std::string round;
    std::string down;
    std::string up;
  };
  const Case cases[] = {
      {"2.5", 0, "3", "2", "3"},
      {"2.45", 0, "2", "2", "3"},
      {"-2.5", 0, "-3", "-3", "-2"},
      {"-2.45", 0, "-3", "-3", "-2"},  // negative values add 0.4, not 0.5
      {"-2.55", 0, "-3", "-3", "-2"},
      {"1234.5678", 2, "1234.57", "1234.56", "1234.57"},
      {"1234.5678", -2, "1200", "1200", "1300"},
      {"1.005", 2, "1", "1", "1.01"},  // 1.005 * 100 lies just below 100.5
      {"2", 0, "2", "2", "2"},
      {"2.1", 0, "2", "2", "3"},
      {"+7", 0, "7", "7", "7"},
      {"0", 3, "0", "0", "0"},
      {"1,5", 0, "", "", ""},
      {"1 5", 0, "", "", ""},
      {"1e5", 0, "", "", ""},
      {".5", 0, "", "", ""},
      {std::string(1025, '1'), 0, "", "", ""},
  };
  const MathClass math;
  for (const auto& c : cases) {
    EXPECT_EQ(math.Round(c.value, c.digits), c.round) << c.value << " " << c.digits;
    EXPECT_EQ(math.RoundDown(c.value, c.digits), c.down) << c.value << " " << c.digits;
    EXPECT_EQ(math.RoundUp(c.value, c.digits), c.up) << c.value << " " << c.digits;
  }
  try {
    math.Round("1", -32768);
    FAIL();
  } catch (const common::RaisedError& e) {
    EXPECT_EQ(e.Number(), common::kErrOverflow);
  }
}

}  // namespace
}  // namespace veskolm::macro
