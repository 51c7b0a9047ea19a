// Reading date and time texts of the Japanese locale.
#include "common/vb/VbDateParse.h"

#include <cmath>

#include "common/base/RaisedError.h"
#include "common/vb/VbNumberSyntax.h"

namespace veskolm::common {
namespace {

// Reads a text from left to right as an optional day, an optional time and an optional day-half
// marker, and yields a value only when the whole text is used up. ParseDate first narrows the
// full-width forms and then runs the reader, whose sub-readers share one position. A sub-reader
// that fails may leave that position advanced, so its caller restores it before trying something
// else. The fields are checked before they are joined, since DateSerial would carry a wrong day
// into the next month.
enum class DayHalf { kNone, kMorning, kAfternoon };

struct Day {
  int year;
  int month;
  int day;
};

struct TimeOfDay {
  int hour;
  int minute;
  int second;
};

class DateTextReader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit DateTextReader(std::string_view text) : s_(text) {}

  std::optional<VbDate> Read() {
    SkipBlanks();
    DayHalf half = ReadDayHalf();
    SkipBlanks();
    const std::size_t start = i_;
    std::optional<Day> day = ReadDay();
    // In "9:05" the day reader takes the 9 before it finds no date separator; going back lets the
    // time reader start at the hour.
    if (!day) i_ = start;
    SkipBlanks();
    // The marker may stand before the day, between day and time, or after the time; each later
    // place is tried only while none has been found.
    if (half == DayHalf::kNone) {
      half = ReadDayHalf();
      SkipBlanks();
    }
    const std::size_t timeStart = i_;
    std::optional<TimeOfDay> time = ReadTime();
    if (!time) i_ = timeStart;
    SkipBlanks();
    if (half == DayHalf::kNone && time) {
      half = ReadDayHalf();
      SkipBlanks();
    }
    // Anything left over rejects the text, even after a good day or time.
    if (i_ != s_.size()) return std::nullopt;
    if (!day && !time) return std::nullopt;
    if (half != DayHalf::kNone) {
      // A marker needs a time with an hour of at most 12. Then 3 PM becomes 15, 12 PM stays 12 and
      // 12 AM becomes 0.
      if (!time || time->hour > 12) return std::nullopt;
      if (half == DayHalf::kAfternoon && time->hour < 12) time->hour += 12;
      if (half == DayHalf::kMorning && time->hour == 12) time->hour = 0;
    }
    VbDate result;
    if (day) {
      if (!IsValidDay(day->year, day->month, day->day)) return std::nullopt;
      result = DateSerial(day->year, day->month, day->day);
    }
    if (time) result = CombineDateTime(result, TimeSerial(time->hour, time->minute, time->second));
    return result;
  }

 private:
  struct Number {
    int value = 0;
    int digits = 0;
  };

  void SkipBlanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }

  bool Consume(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  // The word must be given in capitals, since only the text's letters are folded.
  bool ConsumeIgnoringCase(std::string_view word) {
    if (s_.size() - i_ < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
      char c = s_[i_ + k];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[k]) return false;
    }
    i_ += word.size();
    return true;
  }

  // One to four digits; a longer run is no date field.
  std::optional<Number> ReadNumber() {
    Number n;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
      if (++n.digits > 4) return std::nullopt;
      n.value = n.value * 10 + (s_[i_] - '0');
      ++i_;
    }
    if (n.digits == 0) return std::nullopt;
    return n;
  }

  DayHalf ReadDayHalf() {
    if (Consume("午前") || ConsumeIgnoringCase("AM")) return DayHalf::kMorning;
    if (Consume("午後") || ConsumeIgnoringCase("PM")) return DayHalf::kAfternoon;
    return DayHalf::kNone;
  }

  static int FullYear(const Number& year) {
    // The count of digits decides, not the value: "26" is 2026 and "99" is 1999, but "0026" stays
    // 26 and fails the later day check.
    if (year.digits <= 2) return year.value < 30 ? 2000 + year.value : 1900 + year.value;
    return year.value;
  }

  std::optional<Day> ReadDay() {
    const auto first = ReadNumber();
    if (!first) return std::nullopt;
    if (Consume("年")) return ReadJapaneseMonthDay(FullYear(*first));
    if (Consume("月")) {
      SkipBlanks();
      const auto day = ReadNumber();
      if (!day || !Consume("日")) return std::nullopt;
      return Day{Decompose(Today()).year, first->value, day->value};
    }
    if (i_ >= s_.size() || (s_[i_] != '/' && s_[i_] != '-')) return std::nullopt;
    const char separator = s_[i_++];
    const auto second = ReadNumber();
    if (!second) return std::nullopt;
    // The second separator must match the first: "2026/12-16" ends the day after the month, and
    // the leftover "-16" rejects the text.
    if (i_ < s_.size() && s_[i_] == separator) {
      ++i_;
      const auto third = ReadNumber();
      if (!third) return std::nullopt;
      // A short first field with a four-digit third one is month first: "12/16/2026" is 16
      // December, while "26/12/16" falls through to year first.
      if (first->digits <= 2 && third->digits == 4) {
        return Day{third->value, first->value, second->value};
      }
      return Day{FullYear(*first), second->value, third->value};
    }
    // With two fields, three or more digits in the first make it a year: "2026/12" is 2026/12/01,
    // "12/16" is a day of the current year.
    if (first->digits >= 3) return Day{first->value, second->value, 1};
    return Day{Decompose(Today()).year, first->value, second->value};
  }

  std::optional<Day> ReadJapaneseMonthDay(int year) {
    SkipBlanks();
    const auto month = ReadNumber();
    if (!month || !Consume("月")) return std::nullopt;
    SkipBlanks();
    const std::size_t dayStart = i_;
    const auto day = ReadNumber();
    if (day && Consume("日")) return Day{year, month->value, day->value};
    // In "2026年12月 9時" the 9 has no 日 after it, so it is handed back for the time reader and the
    // day becomes the first.
    i_ = dayStart;
    return Day{year, month->value, 1};
  }

  std::optional<TimeOfDay> ReadTime() {
    const auto hour = ReadNumber();
    if (!hour || hour->digits > 2) return std::nullopt;
    TimeOfDay t{hour->value, 0, 0};
    if (Consume(":")) {
      const auto minute = ReadNumber();
      if (!minute || minute->digits > 2) return std::nullopt;
      t.minute = minute->value;
      if (Consume(":")) {
        const auto second = ReadNumber();
        if (!second || second->digits > 2) return std::nullopt;
        t.second = second->value;
      }
    } else if (Consume("時")) {
      const std::size_t minuteStart = i_;
      const auto minute = ReadNumber();
      // Digits without their 分 or 秒 are handed back, so "9時" alone is a time but "9時5" fails in
      // Read on the leftover 5.
      if (minute && minute->digits <= 2 && Consume("分")) {
        t.minute = minute->value;
        const std::size_t secondStart = i_;
        const auto second = ReadNumber();
        if (second && second->digits <= 2 && Consume("秒")) {
          t.second = second->value;
        } else {
          i_ = secondStart;
        }
      } else {
        i_ = minuteStart;
      }
    } else {
      return std::nullopt;
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<VbDate> ParseDate(std::string_view text) {
  // The narrowed text needs a name of its own, because the reader only views it.
  const std::string narrowed = NarrowAsciiForms(text);
  return DateTextReader(narrowed).Read();
}

bool IsDate(std::string_view text) { return ParseDate(text).has_value(); }

VbDate CDate(std::string_view text) {
  const auto date = ParseDate(text);
  if (!date) RaiseRuntime(kErrTypeMismatch);
  return *date;
}

std::optional<VbDate> DateFromNumber(double value) {
  // 100/01/01 0:00:00 to 9999/12/31 23:59:59.
  constexpr double kFirst = -657434.0;
  constexpr double kLast = 2958465.0 + 86399.0 / 86400.0;
  // Before the zero date the fraction still counts forwards, so -657434.75 is 18:00 on the first
  // day, 100/01/01. The values of that day thus reach down to, but do not include, -657435.
  if (!std::isfinite(value) || value <= kFirst - 1 || value > kLast) return std::nullopt;
  return VbDate(value);
}

}  // namespace veskolm::common
