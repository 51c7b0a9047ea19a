// Date arithmetic by interval on the seconds of a date-time value.
#include "common/vb/VbDateAdd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/base/CaseFold.h"
#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

// Moves a date-time value by intervals along one of two paths. The interval word is first turned
// into a unit and a size; intervals of fixed length are then added to the value's count of
// seconds, while years, quarters and months are added to a count of calendar months. Both paths
// check the year range before they build the result, and the month path puts the time of day back
// at the end.
constexpr std::int64_t kSecondsPerDay = 86400;

enum class Unit { kMonths, kSeconds };

struct Interval {
  Unit unit;
  std::int64_t size;  // months or seconds per interval
};

Interval ReadInterval(std::string_view interval) {
  const std::string word = ToLower(interval);
  if (word == "yyyy") return {Unit::kMonths, 12};
  if (word == "q") return {Unit::kMonths, 3};
  if (word == "m") return {Unit::kMonths, 1};
  if (word == "y" || word == "d" || word == "w") return {Unit::kSeconds, kSecondsPerDay};
  if (word == "ww") return {Unit::kSeconds, 7 * kSecondsPerDay};
  if (word == "h") return {Unit::kSeconds, 3600};
  if (word == "n") return {Unit::kSeconds, 60};
  if (word == "s") return {Unit::kSeconds, 1};
  RaiseRuntime(kErrInvalidArgument);
}

// Seconds of 100/01/01 0:00:00 and 9999/12/31 23:59:59 from the zero date.
std::int64_t FirstSecond() { return SecondsOfDate(DateSerial(kMinimumYear, 1, 1)); }
std::int64_t LastSecond() {
  return SecondsOfDate(DateSerial(kMaximumYear, 12, 31)) + kSecondsPerDay - 1;
}

// The month must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

}  // namespace

VbDate DateAdd(std::string_view interval, double number, VbDate date) {
  const Interval step = ReadInterval(interval);
  const double whole = std::trunc(number);
  // Far beyond any reachable date; keeps the products below inside 64 bits.
  if (!std::isfinite(whole) || std::fabs(whole) > 1e10) RaiseRuntime(kErrInvalidArgument);
  const auto count = static_cast<std::int64_t>(whole);
  if (step.unit == Unit::kSeconds) {
    const std::int64_t seconds = SecondsOfDate(date) + count * step.size;
    if (seconds < FirstSecond() || seconds > LastSecond()) RaiseRuntime(kErrInvalidArgument);
    return DateFromSeconds(seconds);
  }
  const DateParts parts = Decompose(date);
  // Months are counted from January of year 0: 2024/01 plus one month is 2024 * 12 + 0 + 1 =
  // 24289, which divides back into year 2024, month 2.
  const std::int64_t months =
      static_cast<std::int64_t>(parts.year) * 12 + (parts.month - 1) + count * step.size;
  // Integer division cuts towards zero, so a negative count is rounded down by hand: -1 gives year
  // -1, not 0.
  const std::int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
  if (year < kMinimumYear || year > kMaximumYear) RaiseRuntime(kErrInvalidArgument);
  const int month = static_cast<int>(months - year * 12) + 1;
  // 2024/01/31 plus one month takes min(31, 29) and gives 2024/02/29; an unclamped 31 would make
  // DateSerial carry into March.
  const int day = std::min(parts.day, DaysInMonth(static_cast<int>(year), month));
  return CombineDateTime(DateSerial(static_cast<int>(year), month, day), TimePart(date));
}

}  // namespace veskolm::common
