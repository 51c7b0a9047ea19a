// Date-time values of the platform run-time on a proleptic Gregorian day count.
#include "common/vb/VbDate.h"

#include <cmath>
#include <ctime>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"

namespace veskolm::common {
namespace {

// A date value holds the day number in its whole part and the time of day in its fraction, and
// before day zero the fraction still counts forward in time although the value is negative. Such
// values cannot be added or split directly, so the functions here turn them into a plain count of
// seconds with SecondsOfDate, split that with FloorDiv and go back through DateFromSeconds.
// Calendar fields come from the day number by integer arithmetic. LocalNow keeps its last result
// per thread.
constexpr std::int64_t kSecondsPerDay = 86400;
// Day number of 1899/12/30 counted from 1970/01/01.
constexpr std::int64_t kZeroDateFromUnixEpoch = -25569;

// Rounds towards minus infinity, where plain division rounds towards zero: second -1 belongs to
// day -1, not to day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days from 1970/01/01 of a Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // The year is counted from March, so that the leap day falls at its end and the month lengths
  // follow one formula; January and February belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 +
                       static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March-based year: January and February go back to the following calendar year.
  year = static_cast<int>(y + (month <= 2));
}

std::int64_t DayNumber(std::int64_t year, int month, int day) {
  return DaysFromCivil(year, month, day) - kZeroDateFromUnixEpoch;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

std::int64_t SecondsOfDate(VbDate date) {
  const double value = date.Value();
  const double day = std::trunc(value);
  // The fraction is taken without its sign: -1.25 is six o'clock on day -1, so -86400 + 21600 =
  // -64800 seconds. A fraction that rounds up to a full day carries into the next one.
  const double fraction = std::fabs(value - day);
  return static_cast<std::int64_t>(day) * kSecondsPerDay +
         std::llround(fraction * kSecondsPerDay);
}

VbDate DateFromSeconds(std::int64_t seconds) {
  const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
  const double time = static_cast<double>(seconds - day * kSecondsPerDay) / kSecondsPerDay;
  // The inverse rule: -64800 seconds are day -1 and a time of 0.25, which before day zero is
  // subtracted to give -1.25.
  return VbDate(day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time);
}

DateParts Decompose(VbDate date) {
  const std::int64_t seconds = SecondsOfDate(date);
  const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
  const std::int64_t secondOfDay = seconds - day * kSecondsPerDay;
  DateParts parts;
  CivilFromDays(day + kZeroDateFromUnixEpoch, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(secondOfDay / 3600);
  parts.minute = static_cast<int>(secondOfDay / 60 % 60);
  parts.second = static_cast<int>(secondOfDay % 60);
  // The zero date was a Saturday.
  parts.weekday = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
  return parts;
}

bool IsValidDay(int year, int month, int day) {
  // The month is tested before DaysInMonth is called, which relies on it.
  return year >= kMinimumYear && year <= kMaximumYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

VbDate DateSerial(int year, int month, int day) {
  std::int64_t y = year;
  if (y >= 0 && y <= 29) y += 2000;
  else if (y >= 30 && y <= 99) y += 1900;
  // Months outside 1 to 12 carry into the year: month 14 of 2024 makes 24301 months, which is
  // February 2025.
  const std::int64_t months = y * 12 + (static_cast<std::int64_t>(month) - 1);
  y = FloorDiv(months, 12);
  const int m = static_cast<int>(months - y * 12) + 1;
  // One year of slack on either side, because the day may still lead back into the range; the
  // exact limits are checked on the day number.
  if (y < kMinimumYear - 1 || y > kMaximumYear + 1) RaiseRuntime(kErrInvalidArgument);
  // The day is an offset from the first of the month, so day 0 is the last day of the month
  // before.
  const std::int64_t dayNumber = DayNumber(y, m, 1) + (static_cast<std::int64_t>(day) - 1);
  const std::int64_t first = DayNumber(kMinimumYear, 1, 1);
  const std::int64_t last = DayNumber(kMaximumYear, 12, 31);
  if (dayNumber < first || dayNumber > last) RaiseRuntime(kErrInvalidArgument);
  return VbDate(static_cast<double>(dayNumber));
}

VbDate TimeSerial(int hour, int minute, int second) {
  // Parts beyond their usual range carry over: hour 25 gives one o'clock on day 1, and second -1
  // gives 23:59:59 on day -1.
  return DateFromSeconds(static_cast<std::int64_t>(hour) * 3600 +
                         static_cast<std::int64_t>(minute) * 60 + second);
}

VbDate CombineDateTime(VbDate date, VbDate time) {
  const std::int64_t day = FloorDiv(SecondsOfDate(date), kSecondsPerDay);
  const std::int64_t timeSeconds = SecondsOfDate(time);
  // Floor division keeps the time within 0 to 86399 even when the value lies before day zero.
  const std::int64_t secondOfDay = timeSeconds - FloorDiv(timeSeconds, kSecondsPerDay) * kSecondsPerDay;
  return DateFromSeconds(day * kSecondsPerDay + secondOfDay);
}

VbDate DatePart(VbDate date) {
  return DateFromSeconds(FloorDiv(SecondsOfDate(date), kSecondsPerDay) * kSecondsPerDay);
}

VbDate TimePart(VbDate date) {
  const std::int64_t seconds = SecondsOfDate(date);
  return DateFromSeconds(seconds - FloorDiv(seconds, kSecondsPerDay) * kSecondsPerDay);
}

VbDate LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(Now()));
  // A run asks for the time several times per file; the local time of a second is worked out
  // once (the zone's rules are looked up each time).
  thread_local std::time_t knownSecond = 0;
  // A separate flag, since 0 is itself a possible second.
  thread_local bool known = false;
  thread_local VbDate knownDate;
  if (known && now == knownSecond) return knownDate;
  std::tm local{};
  localtime_r(&now, &local);
  const std::int64_t day = DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  knownDate = DateFromSeconds(day * kSecondsPerDay + local.tm_hour * 3600 + local.tm_min * 60 +
                              local.tm_sec);
  knownSecond = now;
  known = true;
  return knownDate;
}

VbDate Today() { return DatePart(LocalNow()); }

std::string DateToText(VbDate date) {
  const std::int64_t seconds = SecondsOfDate(date);
  const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
  const DateParts p = Decompose(date);
  std::string year = std::to_string(p.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  const std::string dateText = year + "/" + TwoDigits(p.month) + "/" + TwoDigits(p.day);
  const std::string timeText =
      std::to_string(p.hour) + ":" + TwoDigits(p.minute) + ":" + TwoDigits(p.second);
  // Day zero shows the time alone, so the zero value reads "0:00:00"; on other days midnight is
  // left out.
  if (day == 0) return timeText;
  if (seconds == day * kSecondsPerDay) return dateText;
  return dateText + " " + timeText;
}

}  // namespace veskolm::common
