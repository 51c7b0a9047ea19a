// The platform's date-time value (days since 30 December 1899, the fraction the time of day;
// before that day the fraction still counts forwards from midnight) with its construction,
// decomposition, the current local time and the general date text of the Japanese locale.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::common {

class VbDate {
 public:
  // The zero date, 1899/12/30 0:00:00, which also stands for "a time of day only".
  constexpr VbDate() = default;
  constexpr explicit VbDate(double value) : value_(value) {}

  constexpr double Value() const { return value_; }

  friend constexpr bool operator==(VbDate, VbDate) = default;

 private:
  double value_ = 0;
};

// The fields of a date-time value, rounded to the whole second as the platform reads them.
struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 7;  // Sunday = 1 ... Saturday = 7
};

inline constexpr int kMinimumYear = 100;
inline constexpr int kMaximumYear = 9999;

DateParts Decompose(VbDate date);

// Whether year, month and day name a real day within the platform's range (100 to 9999).
bool IsValidDay(int year, int month, int day);

// A date from year, month and day with the platform's carrying: a month or day outside its range
// moves into the neighbouring months and years (month 13 is January of the next year, day 0 the
// last day of the month before); years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to 1999.
// Raises 5 (invalid argument) when the result lies outside the years 100 to 9999.
VbDate DateSerial(int year, int month, int day);

// A time of day from hours, minutes and seconds, carried the same way (25:00:00 is one day and
// one hour after the zero date).
VbDate TimeSerial(int hour, int minute, int second);

// Date and time of day joined: the calendar day of `date` at the time of day of `time`.
VbDate CombineDateTime(VbDate date, VbDate time);

// The calendar day alone (time 0:00:00) and the time of day alone (on the zero date).
VbDate DatePart(VbDate date);
VbDate TimePart(VbDate date);

// The date-time value a whole number of seconds after the zero date (negative before it), and
// back; both raise nothing, callers check the year range where it matters.
VbDate DateFromSeconds(std::int64_t seconds);
std::int64_t SecondsOfDate(VbDate date);

// The current local date and time to the second, through the per-thread clock seam.
VbDate LocalNow();
// Today's date at 0:00:00.
VbDate Today();

// The general date text of the Japanese locale: "2026/12/16 9:05:00"; the date alone when the
// time is 0:00:00, the time alone on the zero date.
std::string DateToText(VbDate date);

}  // namespace veskolm::common
