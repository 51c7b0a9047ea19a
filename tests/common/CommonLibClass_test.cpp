// CommonLibClass: dates, times, numbers, character tests, random numbers, waiting and the
// regular-expression members, with the thread's clock, sleep and pump seams under test control.
#include "common/CommonLibClass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <limits>
#include <thread>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "support/FixedLocalClock.h"

namespace veskolm::common {
namespace {

using veskolm::testing::LocalTimePoint;

// A clock the test moves, and a sleeper that moves it instead of sleeping.
class FakeTime {
 public:
  // The callbacks hold a pointer to this object, so it must stay in place and outlive the calls
  // under test. Sleeping moves the clock, which lets a loop that waits for a point in time end at
  // once; real time plays no part.
  explicit FakeTime(std::chrono::system_clock::time_point start) : now_(start) {
    ThisThread().clock = [this] { return now_; };
    ThisThread().sleeper = [this](std::chrono::milliseconds ms) {
      sleeps_.push_back(ms.count());
      now_ += ms;
    };
    ThisThread().messagePump = [this] { ++pumps_; };
  }
  // Clears the three seams so that later code on this thread doesn't call into a destroyed object.
  ~FakeTime() {
    ThisThread().clock = nullptr;
    ThisThread().sleeper = nullptr;
    ThisThread().messagePump = nullptr;
  }
  // Lets time pass without an entry in the list of sleeps.
  void Advance(std::chrono::milliseconds ms) { now_ += ms; }

  std::vector<long> sleeps_;
  int pumps_ = 0;

 private:
  std::chrono::system_clock::time_point now_;
};

// Gives 0 when the call raises nothing, which then fails the comparison with the expected error
// number.
long ErrorNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RaisedError& e) {
    return e.Number();
  }
  return 0;
}

TEST(CommonLibClassTest, RoundAtDigitPositions) {
  const CommonLibClass lib;
  struct Case {
    double value;
    int digit;
    double expected;
  };
  // A positive position n rounds to a multiple of 10 to the n: 1235 at 1 gives 1240, 1244.9 at 2
  // gives 1200. A negative one names the decimal place that is rounded away, so 1.25 at -2 gives
  // 1.3 and 2.5 at -1 gives 3, as position 0 does. Halves go away from zero. At position 10 the
  // value 1234.5 comes back as it was.
  const Case cases[] = {
      {2.5, 0, 3},        {-2.5, 0, -3},       {2.4, 0, 2},        {2.5, -1, 3},
      {1235, 1, 1240},    {-1235, 1, -1240},   {1234, 1, 1230},    {1234.5, 1, 1240},
      {1244.9, 2, 1200},  {1.25, -2, 1.3},     {1.24, -2, 1.2},    {-1.25, -2, -1.3},
      {3.14159, -3, 3.14}, {1234.5, 10, 1234.5}, {3e9, 1, 3e9},    {0.123, -11, 0.123},
      {2147483647.5, 0, 2147483648.0},  // position 0 has no 32-bit step
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(lib.Round(c.value, static_cast<std::int16_t>(c.digit)), c.expected)
        << c.value << " at " << c.digit;
  }
}

TEST(CommonLibClassTest, WholeNumberRoundings) {
  const CommonLibClass lib;
  EXPECT_EQ(lib.RoundUp(2.0), 2);
  EXPECT_EQ(lib.RoundUp(1.2), 2);
  // Up means away from zero, so -1.2 gives -2; RoundDown goes towards zero and makes -1 of -1.9.
  EXPECT_EQ(lib.RoundUp(-1.2), -2);
  EXPECT_EQ(lib.RoundUp(0), 0);
  EXPECT_EQ(lib.RoundOff(0.4), 0);
  EXPECT_EQ(lib.RoundOff(-0.5), -1);
  EXPECT_EQ(lib.RoundOff(2.5), 3);
  EXPECT_EQ(lib.RoundOff(-2.5), -3);
  EXPECT_EQ(lib.RoundDown(-1.9), -1);
  EXPECT_EQ(lib.RoundDown(1.9), 1);
  // Still fits, because the fraction is cut off before the value is held against the 32-bit range.
  // RoundUp further down has to go to 2147483648 and overflows.
  EXPECT_EQ(lib.RoundDown(2147483647.9), 2147483647);
  for (double beyond : {3e9, -3e9}) {
    EXPECT_EQ(ErrorNumberOf([&] { lib.RoundDown(beyond); }), kErrOverflow);
    EXPECT_EQ(ErrorNumberOf([&] { lib.RoundUp(beyond); }), kErrOverflow);
    EXPECT_EQ(ErrorNumberOf([&] { lib.RoundOff(beyond); }), kErrOverflow);
  }
  EXPECT_EQ(ErrorNumberOf([&] { lib.RoundUp(2147483647.5); }), kErrOverflow);
}

TEST(CommonLibClassTest, ModPlusGivesTheDivisorForNoRemainder) {
  const CommonLibClass lib;
  EXPECT_EQ(lib.ModPlus(6, 3), 3);
  EXPECT_EQ(lib.ModPlus(7, 3), 1);
  // The remainder keeps the sign of the first number; only a remainder of zero is replaced by the
  // divisor.
  EXPECT_EQ(lib.ModPlus(-7, 3), -1);
  EXPECT_EQ(lib.ModPlus(0, 5), 5);
  // In C++ the remainder of the smallest 32-bit number by -1 is undefined and can stop the
  // program, so this pair needs care. The remainder counts as zero, which gives the divisor, -1.
  EXPECT_EQ(lib.ModPlus(std::numeric_limits<std::int32_t>::min(), -1), -1);
  EXPECT_EQ(ErrorNumberOf([&] { lib.ModPlus(5, 0); }), kErrDivisionByZero);
}

TEST(CommonLibClassTest, TimeSerialEx) {
  const CommonLibClass lib;
  struct Case {
    const char* seconds;
    int type;
    const char* text;
  };
  // 3661 is 3600 + 60 + 1, one of each unit. A full day of 86400 seconds is still shown as
  // 24:00:00, and one second more gives the text for invalid. Text that is not a number gives an
  // empty result, full-width digits are read like plain ones, and type 2 is laid out like type 0.
  const Case cases[] = {
      {"3661", 0, "1:01:01"},   {"3661", 1, "1時間1分1秒"}, {"45000", 0, "12:30:00"},
      {"86400", 0, "24:00:00"}, {"86401", 0, "無効"},        {"86401", 1, "無効"},
      {"abc", 0, ""},           {"abc", 1, ""},              {"0", 0, "0:00:00"},
      {"2.5", 0, "0:00:02"},    {"３６６１", 0, "1:01:01"},  {"59", 2, "0:00:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lib.TimeSerialEx(c.seconds, static_cast<std::int16_t>(c.type)), c.text) << c.seconds;
  }
  // Values this far out raise an error instead of giving the text for invalid.
  EXPECT_EQ(ErrorNumberOf([&] { lib.TimeSerialEx("1e10", 0); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([&] { lib.TimeSerialEx("-40000", 0); }), kErrOverflow);
}

TEST(CommonLibClassTest, CheckTimeAndChangeSecond) {
  const CommonLibClass lib;
  struct TimeCase {
    const char* text;
    bool valid;
  };
  // Hours and minutes need two digits each and a colon between them. 24:00 is the latest time
  // allowed; 24:01 is already refused.
  const TimeCase times[] = {
      {"24:00", true},  {"09:30", true},  {"00:00", true},  {"０９:３０", true},
      {"24:01", false}, {"23:60", false}, {"9:30", false},  {"09-30", false},
      {"-1:00", false}, {"ab:cd", false}, {"", false},      {"09:300", false},
  };
  for (const auto& c : times) EXPECT_EQ(lib.CheckTime(c.text), c.valid) << c.text;

  // 1 * 3600 + 2 * 60 + 3 = 3723.
  EXPECT_EQ(lib.ChangeSecond("1:02:03"), 3723);
  EXPECT_EQ(lib.ChangeSecond("0:0:59"), 59);
  // Anything but three parts gives 0 without an error, so 0 alone doesn't tell midnight from a
  // malformed text.
  EXPECT_EQ(lib.ChangeSecond("1:2"), 0);
  EXPECT_EQ(lib.ChangeSecond("1:2:3:4"), 0);
  EXPECT_EQ(lib.ChangeSecond(""), 0);
  // With three parts the text is converted, and a part that is empty or not a number raises an
  // error.
  EXPECT_EQ(ErrorNumberOf([&] { lib.ChangeSecond("1::3"); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([&] { lib.ChangeSecond("a:0:0"); }), kErrTypeMismatch);
  // 596524 * 3600 = 2147486400, just above the 32-bit limit of 2147483647; one hour less would
  // fit.
  EXPECT_EQ(ErrorNumberOf([&] { lib.ChangeSecond("596524:0:0"); }), kErrOverflow);
}

TEST(CommonLibClassTest, NumberAndCharacterTests) {
  const CommonLibClass lib;
  struct CurrencyCase {
    const char* text;
    bool currency;
  };
  // A sign may stand in front but not behind. Exponents and thousands separators are refused, in
  // full-width form too, though they may occur in numbers elsewhere. Fifteen digits pass here, and
  // 1000000000000000 is too large.
  const CurrencyCase currencies[] = {
      {"123", true},     {"-1.5", true},  {"１２３", true},   {" 12 ", true},
      {"+5", true},      {"922337203685477", true},
      {"1E3", false},    {"1e3", false},  {"1D3", false},    {"1d3", false},
      {"1,000", false},  {"１，０００", false}, {"１ｅ３", false}, {"5-", false},
      {"５－", false},   {"", false},     {"abc", false},    {"1000000000000000", false},
  };
  for (const auto& c : currencies) EXPECT_EQ(lib.IsCurrency(c.text), c.currency) << c.text;

  // Capital letters A to Z only; an empty text passes because nothing in it breaks the rule.
  EXPECT_TRUE(lib.IsAlphabet("ABC"));
  EXPECT_TRUE(lib.IsAlphabet(""));
  EXPECT_FALSE(lib.IsAlphabet("AbC"));
  EXPECT_FALSE(lib.IsAlphabet("ＡＢ"));
  EXPECT_FALSE(lib.IsAlphabet("A1"));

  EXPECT_TRUE(lib.DoubleLenCheck(123.45, 3, 2));
  EXPECT_FALSE(lib.DoubleLenCheck(123.45, 2, 2));
  EXPECT_TRUE(lib.DoubleLenCheck(100, 3, 0));
  // The minus sign takes up one of the places before the point: -12.5 needs three, and two are too
  // few.
  EXPECT_TRUE(lib.DoubleLenCheck(-12.5, 3, 1));
  EXPECT_FALSE(lib.DoubleLenCheck(-12.5, 2, 1));
  EXPECT_FALSE(lib.DoubleLenCheck(0.125, 1, 2));
}

TEST(CommonLibClassTest, CDateStringInsertsSeparatorsIntoValidDates) {
  const CommonLibClass lib;
  struct Case {
    const char* value;
    const char* text;
  };
  // Six digits are read as year, month and day with a two-digit year, eight with a four-digit one.
  // Text that is no valid date comes back unchanged, such as 29 February 2023 or a thirteenth
  // month. Full-width digits stay full-width around plain slashes.
  const Case cases[] = {
      {"261216", "26/12/16"},     {"991231", "99/12/31"},       {"20261216", "2026/12/16"},
      {"20240229", "2024/02/29"}, {"20230229", "20230229"},     {"20261316", "20261316"},
      {"2026/12/16", "2026/12/16"}, {"abcdef", "abcdef"},       {"", ""},
      {"1234567", "1234567"},     {"２０２６１２１６", "２０２６/１２/１６"},
  };
  for (const auto& c : cases) EXPECT_EQ(lib.CDateString(c.value), c.text) << c.value;
}

TEST(CommonLibClassTest, LocalTimeAndDayComparisonFollowTheClock) {
  FakeTime time(LocalTimePoint(2024, 10, 10, 15, 30, 45, 123));
  const CommonLibClass lib;
  EXPECT_EQ(lib.ClibGetLocalTime(), "20241010153045123");
  EXPECT_EQ(lib.ClibGetLocalTime2(), "2024/10/10 15:30:45:123");
  const VbDate today = DateSerial(2024, 10, 10);
  EXPECT_EQ(lib.CheckDateNow(today), 0);
  // Whole days are compared: a time later than the clock's 15:30:45 still counts as today. Of the
  // other results, 1 stands for a past day and 2 for a coming one.
  EXPECT_EQ(lib.CheckDateNow(CombineDateTime(today, TimeSerial(23, 59, 59))), 0);
  EXPECT_EQ(lib.CheckDateNow(DateSerial(2024, 10, 9)), 1);
  EXPECT_EQ(lib.CheckDateNow(DateSerial(2024, 10, 11)), 2);
}

TEST(CommonLibClassTest, TimerMeasuresFromStartTimer) {
  FakeTime time(LocalTimePoint(2024, 10, 10, 9, 0, 0));
  CommonLibClass lib;
  EXPECT_EQ(lib.StartTimer(), "0");
  time.Advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(lib.GetTime(), "1.5");
  time.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(lib.GetTime(), "2");
  const CommonLibClass other;  // a new instance starts from midnight
  // The clock has reached 09:00:02 by now, and 9 * 3600 + 2 = 32402 seconds since midnight.
  EXPECT_EQ(other.GetTime(), "32402");
}

TEST(CommonLibClassTest, WaitPumpsEvery100MillisecondsAlsoAcrossMidnight) {
  // Starts 100 ms before midnight, so the first pause crosses it. A wait that compared seconds
  // since midnight without allowing for the wrap would go wrong here.
  FakeTime time(LocalTimePoint(2024, 10, 10, 23, 59, 59, 900));
  const CommonLibClass lib;
  lib.Wait(0.35F);
  // Three pauses make 300 ms, short of 350, so a fourth is needed and the wait really lasts 400
  // ms.
  EXPECT_EQ(time.sleeps_, (std::vector<long>{100, 100, 100, 100}));
  EXPECT_EQ(time.pumps_, 4);
  lib.Wait(0);
  lib.Wait(-1);
  EXPECT_EQ(time.pumps_, 4);
}

TEST(CommonLibClassTest, SleepWaitSleepsWithoutPumping) {
  FakeTime time(LocalTimePoint(2024, 10, 10, 9, 0, 0));
  const CommonLibClass lib;
  // One sleep of the full length, not cut into steps of 100 ms as in Wait.
  lib.SleepWait(250);
  EXPECT_EQ(time.sleeps_, std::vector<long>{250});
  EXPECT_EQ(time.pumps_, 0);
}

TEST(CommonLibClassTest, RandomNumbersStayWithinTheirBounds) {
  // A failed ASSERT leaves just the lambda, so the thread is joined in any case.
  std::thread([] {
    const CommonLibClass lib;
    int low = 0;
    int high = 0;
    // Enough draws that an even spread over six values practically can't miss either bound, which
    // the counts of 1 and 6 rely on.
    for (int i = 0; i < 2000; ++i) {
      const int r = lib.GetRandomNumber(1, 6);
      ASSERT_GE(r, 1);
      ASSERT_LE(r, 6);
      low += r == 1;
      high += r == 6;
    }
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
    EXPECT_EQ(lib.GetRandomNumber(5, 5), 5);
    // The bounds are the ends of the 16-bit range; their distance of 65535 no longer fits into 16
    // bits, and the call raises an overflow.
    EXPECT_EQ(ErrorNumberOf([&] { lib.GetRandomNumber(-32768, 32767); }), kErrOverflow);
  }).join();
}

TEST(CommonLibClassTest, ProcessIdAndRegularExpressions) {
  const CommonLibClass lib;
  EXPECT_EQ(lib.GetProcessId(), static_cast<std::int32_t>(getpid()));
  // The pattern takes the last run of characters without a dot, so only "tif" is replaced and the
  // dot in the middle of the name stays.
  EXPECT_EQ(lib.ReplaceRegex("s/[^\\.]*$/xdw/", "scan.2026.tif"), "scan.2026.xdw");
  EXPECT_TRUE(lib.IsMatch("品名", "この品名は", "k"));
  // The letter i among the options makes the match ignore case. The pattern may match anywhere in
  // the text unless it is anchored, as the next line shows.
  EXPECT_TRUE(lib.IsMatch("ABC", "xabc", "ik"));
  EXPECT_FALSE(lib.IsMatch("^abc$", "xabc", "k"));
  // A malformed pattern gives false and raises nothing.
  EXPECT_FALSE(lib.IsMatch("[", "[", ""));
}

}  // namespace
}  // namespace veskolm::common
