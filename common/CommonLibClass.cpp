// CommonLibClass: dates, times, numbers, character tests, random numbers, the process id,
// waiting, and the regular-expression members.
#include "common/CommonLibClass.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/Utf8.h"
#include "common/regex/QxRegexp.h"
#include "common/tree/SplitClass.h"
#include "common/vb/VbCurrency.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbFormat.h"
#include "common/vb/VbNumber.h"
#include "common/vb/VbRandom.h"

namespace veskolm::common {
namespace {

// Works out clock texts, date checks, roundings and text tests for its callers, with the VB-style
// helpers doing the parsing and formatting. The timer and the local-time texts draw on
// ReadLocalClock. StartTimer leaves its reading in timerStart_, the one field used here, and
// GetTime subtracts it, so StartTimer has to run first. Checks that depend on positions cut the
// text with Characters and put pieces together with Join, so they count characters and not bytes.
// Where a result must fit a narrower integer, its range is tested before the cast and an overflow
// is raised.
struct LocalClockReading {
  std::tm fields{};
  int milliseconds = 0;
};

LocalClockReading ReadLocalClock() {
  const auto now = Now();
  // Flooring keeps the remainder below from 0 to 999 ms. Seconds and milliseconds come from the
  // same reading, so they cannot belong to different moments.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  LocalClockReading reading;
  const std::time_t t = std::chrono::system_clock::to_time_t(seconds);
  localtime_r(&t, &reading.fields);
  reading.milliseconds = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count());
  return reading;
}

// The platform's time-of-day clock: seconds since local midnight, single precision.
float SecondsSinceMidnight() {
  const LocalClockReading r = ReadLocalClock();
  // A float near the end of the day (about 86400) resolves steps of 1/128 s, so later milliseconds
  // are only approximate.
  return static_cast<float>(r.fields.tm_hour * 3600 + r.fields.tm_min * 60 + r.fields.tm_sec +
                            r.milliseconds / 1000.0);
}

// The text cut into its characters.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  // DecodeUtf8At reports the character's byte length in n, which moves the loop on; it must be at
  // least 1 or the loop would not end.
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    DecodeUtf8At(text, i, n);
    characters.emplace_back(text.substr(i, n));
  }
  return characters;
}

// A range that runs past the end gives just the characters that are there.
std::string Join(const std::vector<std::string>& characters, std::size_t from, std::size_t count) {
  std::string out;
  for (std::size_t i = from; i < from + count && i < characters.size(); ++i) out += characters[i];
  return out;
}

// The test is negated so that NaN, which fails both comparisons, raises too instead of reaching
// the cast.
std::int32_t CheckedInt32(double value) {
  if (!(value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())) {
    RaiseRuntime(kErrOverflow);
  }
  return static_cast<std::int32_t>(value);
}

std::int64_t CheckedInt32Sum(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    RaiseRuntime(kErrOverflow);
  }
  return value;
}

}  // namespace

std::int32_t CommonLibClass::GetProcessId() const { return static_cast<std::int32_t>(getpid()); }

std::string CommonLibClass::StartTimer() {
  timerStart_ = SecondsSinceMidnight();
  return "0";
}

// Before the first StartTimer the field is 0, so the answer is the time of day itself.
std::string CommonLibClass::GetTime() const {
  return SingleToText(SecondsSinceMidnight() - timerStart_);
}

std::string CommonLibClass::ClibGetLocalTime() const {
  const LocalClockReading r = ReadLocalClock();
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  return Format(r.fields.tm_year + 1900.0, "0000") + Format(r.fields.tm_mon + 1.0, "00") +
         Format(r.fields.tm_mday, "00") + Format(r.fields.tm_hour, "00") +
         Format(r.fields.tm_min, "00") + Format(r.fields.tm_sec, "00") +
         Format(r.milliseconds, "000");
}

std::string CommonLibClass::ClibGetLocalTime2() const {
  const LocalClockReading r = ReadLocalClock();
  return Format(r.fields.tm_year + 1900.0, "0000") + "/" + Format(r.fields.tm_mon + 1.0, "00") +
         "/" + Format(r.fields.tm_mday, "00") + " " + Format(r.fields.tm_hour, "00") + ":" +
         Format(r.fields.tm_min, "00") + ":" + Format(r.fields.tm_sec, "00") + ":" +
         Format(r.milliseconds, "000");
}

// Measures the text and not the number: -12.5 has three characters before the point and one after
// it, so it needs vIntLen 3 and vDecLen 1.
bool CommonLibClass::DoubleLenCheck(double vValue, std::int16_t vIntLen,
                                    std::int16_t vDecLen) const {
  const std::string text = DoubleToText(vValue);
  const std::size_t point = text.find('.');
  const std::size_t integerLength = point == std::string::npos ? text.size() : point;
  const std::size_t fractionLength = point == std::string::npos ? 0 : text.size() - point - 1;
  return static_cast<long>(integerLength) <= vIntLen && static_cast<long>(fractionLength) <= vDecLen;
}

std::int16_t CommonLibClass::CheckDateNow(VbDate vDate) const {
  // Year first and fixed width make text order the same as date order: 20241009 sorts before
  // 20241010, which gives 1.
  const std::string given = Format(vDate, "yyyymmdd");
  const std::string today = Format(Today(), "yyyymmdd");
  if (given == today) return 0;
  return today > given ? 1 : 2;
}

// Works on the magnitude and puts the sign back at the end, so negative halves also move away from
// zero.
double CommonLibClass::Round(double vValue, std::int16_t vDigit) const {
  // Powers of ten as the decimal fractions 1, 0.1, 0.01 ... (k - 1 = 0 to 9).
  static constexpr double kFractions[] = {1, 0.1, 0.01, 0.001, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};
  constexpr double kInt32Limit = 2147483647.5;
  const bool negative = vValue < 0;
  const double m = std::fabs(vValue);
  double result = 0;
  if (vDigit > 0) {
    // 10 to the 10th no longer fits the 32-bit power below; 9 is the last position that does.
    if (vDigit >= 10) return vValue;
    const auto power = static_cast<std::int32_t>(std::pow(10, vDigit));
    const double sum = m + 5 * std::pow(10, vDigit - 1);
    // The limit itself is refused because rounding 2147483647.5 to even would give 2147483648, one
    // too many for the cast. NaN leaves here as well.
    if (!(sum < kInt32Limit)) return vValue;
    const auto whole = static_cast<std::int32_t>(RoundHalfEven(sum));
    // Integer division drops the lower digits. Position 2 turns 1250 into 1300 / 100 * 100 = 1300,
    // and 1249 into 1299 / 100 * 100 = 1200.
    result = static_cast<double>(whole / power) * power;
  } else if (vDigit == 0) {
    result = std::trunc(m + 0.5);
  } else {
    const int k = -vDigit;
    // With k at 10 the factor is kFractions[9], the last entry; a larger k would read past the
    // table.
    if (k >= 11) return vValue;
    // Adds half a unit, then shifts the kept digits before the point: 1.26 at -2 becomes (1.26 +
    // 0.05) * 10 = 13.1, cut to 13, times 0.1 is 1.3.
    const double shifted = (m + 5 * std::pow(10, -k)) * std::pow(10, k - 1);
    result = std::trunc(shifted);
    if (k > 1) result *= kFractions[k - 1];
  }
  return negative ? -result : result;
}

void CommonLibClass::SleepWait(std::int32_t vMilliseconds) const {
  SleepMilliseconds(vMilliseconds);
}

std::string CommonLibClass::CDateString(const std::string& vValue) const {
  const std::vector<std::string> c = Characters(vValue);
  std::string candidate;
  if (c.size() == 6) {
    candidate = Join(c, 0, 2) + "/" + Join(c, 2, 2) + "/" + Join(c, 4, 2);
  } else if (c.size() == 8) {
    candidate = Join(c, 0, 4) + "/" + Join(c, 4, 2) + "/" + Join(c, 6, 2);
  } else {
    return vValue;
  }
  // The separators are kept only if IsDate accepts the result, so digits that form no date come
  // back without them.
  return IsDate(candidate) ? candidate : vValue;
}

std::int16_t CommonLibClass::GetRandomNumber(std::int16_t vLower, std::int16_t vUpper) const {
  // Computed as int, so the subtraction cannot overflow. From 0 to 32767 the range is 32768, which
  // already raises.
  const int range = vUpper - vLower + 1;
  if (range < std::numeric_limits<std::int16_t>::min() ||
      range > std::numeric_limits<std::int16_t>::max()) {
    RaiseRuntime(kErrOverflow);
  }
  const float value = static_cast<float>(range) * Rnd() + static_cast<float>(vLower);
  // Floor, not truncation, keeps negative ranges even: -2.5 must become -3, while cutting towards
  // zero would favour 0. From 1 to 6, a draw of 0.5 gives 6 * 0.5 + 1 = 4.
  const float whole = std::floor(value);
  if (whole < std::numeric_limits<std::int16_t>::min() ||
      whole > std::numeric_limits<std::int16_t>::max()) {
    RaiseRuntime(kErrOverflow);
  }
  return static_cast<std::int16_t>(whole);
}

std::string CommonLibClass::TimeSerialEx(const std::string& vSeconds,
                                         std::int16_t vFormatType) const {
  std::string text;
  if (IsNumeric(vSeconds)) {
    const std::int32_t seconds = CLng(vSeconds);
    if (seconds < std::numeric_limits<std::int16_t>::min()) RaiseRuntime(kErrOverflow);
    if (seconds > 86400) return "無効";
    // A full day gets its text by hand, since as a time it would wrap to midnight. 3661 seconds
    // carry over into 1:01:01.
    text = seconds == 86400 ? "24:00:00" : DateToText(TimeSerial(0, 0, seconds));
  }
  if (vFormatType == 1) text = Format(std::string_view(text), "h時間n分s秒");
  return text;
}

std::int32_t CommonLibClass::ModPlus(std::int32_t vDividend, std::int32_t vDivisor) const {
  if (vDivisor == 0) RaiseRuntime(kErrDivisionByZero);
  // -2147483648 mod -1 is 0; computing it would overflow.
  const std::int32_t remainder = vDivisor == -1 ? 0 : vDividend % vDivisor;
  // Suits counting that starts at 1: 10 by 5 gives 5, and 7 by 5 gives 2.
  return remainder == 0 ? vDivisor : remainder;
}

bool CommonLibClass::IsAlphabet(const std::string& vText) const {
  // Going byte by byte is enough, because no byte of a multi-byte UTF-8 character lies between A
  // and Z.
  for (char c : vText) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

std::int32_t CommonLibClass::ChangeSecond(const std::string& vTime) const {
  SplitClass split;
  split.SplitD(vTime, ":");
  if (split.ItemCount() != 3) return 0;
  const std::int64_t hours = CLng(split.Item(1));
  const std::int64_t minutes = CLng(split.Item(2));
  const std::int64_t seconds = CLng(split.Item(3));
  // Each product and each partial sum is checked, so hours that are too large raise even if
  // negative minutes would bring the total back. 1:01:01 gives 3600 + 60 + 1 = 3661.
  const std::int64_t total = CheckedInt32Sum(CheckedInt32Sum(CheckedInt32Sum(hours * 3600) +
                                                             CheckedInt32Sum(minutes * 60)) +
                                             seconds);
  return static_cast<std::int32_t>(total);
}

void CommonLibClass::Wait(float vSeconds) const {
  if (!(vSeconds > 0)) return;
  // Time is summed turn by turn, so midnight means nothing and a clock set back cannot stretch
  // the wait.
  const auto wanted = std::chrono::duration<double>(vSeconds);
  std::chrono::duration<double> waited{0};
  auto last = Now();
  while (waited < wanted) {
    // Messages run before each sleep, so even the shortest wait handles them once. Sleeping in 100
    // ms turns means the wait can overrun by about one turn.
    PumpMessages();
    SleepMilliseconds(100);
    const auto now = Now();
    if (now > last) waited += now - last;
    last = now;
  }
}

std::int32_t CommonLibClass::RoundDown(double vValue) const {
  return CheckedInt32(std::trunc(vValue));
}

std::int32_t CommonLibClass::RoundUp(double vValue) const {
  // The ceiling is taken of the magnitude: -2.1 becomes -3, where a plain ceiling would give -2.
  return CheckedInt32(vValue < 0 ? -std::ceil(-vValue) : std::ceil(vValue));
}

std::int32_t CommonLibClass::RoundOff(double vValue) const {
  // The half is added in the direction of the sign before the cut: -2.5 becomes -3 and 2.4 becomes
  // 2.
  return CheckedInt32(std::trunc(vValue + (vValue < 0 ? -0.5 : 0.5)));
}

bool CommonLibClass::CheckTime(const std::string& vTime) const {
  const std::vector<std::string> c = Characters(vTime);
  if (c.size() != 5 || c[2] != ":") return false;
  const std::string hoursText = Join(c, 0, 2);
  const std::string minutesText = Join(c, 3, 2);
  if (!IsNumeric(hoursText) || !IsNumeric(minutesText)) return false;
  const double hours = RoundHalfEven(CDbl(hoursText));
  const double minutes = RoundHalfEven(CDbl(minutesText));
  // Two numeric characters need not be two digits; a text such as -1 is stopped by the lower
  // bounds.
  if (hours < 0 || hours > 24 || minutes < 0 || minutes > 59) return false;
  // Hour 24 passes with minute 0 alone: 24:00 is accepted, 24:01 is not.
  return hours < 24 || minutes == 0;
}

std::string CommonLibClass::ReplaceRegex(const std::string& vExpression,
                                         const std::string& vText) const {
  return QxRegexpReplace(vExpression, vText);
}

bool CommonLibClass::IsCurrency(const std::string& vText) const {
  // Upper-casing lets the list below name each exponent letter once per width.
  const std::string upper = ToUpper(vText);
  for (const char* excluded : {"E", "Ｅ", "D", "Ｄ", ",", "，"}) {
    if (upper.find(excluded) != std::string::npos) return false;
  }
  const std::vector<std::string> c = Characters(vText);
  if (!c.empty()) {
    // Compared as a whole character, since the full-width signs take several bytes in UTF-8.
    const std::string& last = c.back();
    if (last == "+" || last == "-" || last == "＋" || last == "－") return false;
  }
  return ParseCurrency(vText).has_value();
}

bool CommonLibClass::IsMatch(const std::string& vPattern, const std::string& vText,
                             const std::string& vOptions) const {
  // Pattern and options are joined into one delimited expression, abc with i giving /abc/i; what
  // was captured is dropped.
  return QxRegexpMatchEx("/" + vPattern + "/" + vOptions, vText, kQxRegexpCaptureMode).has_value();
}

}  // namespace veskolm::common
