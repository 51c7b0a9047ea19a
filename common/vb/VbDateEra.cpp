// Eras of the Japanese calendar through ICU, one calendar and one set of names per thread.
#include "common/vb/VbDateEra.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

// Days from the zero date (1899/12/30) to ICU's epoch (1970/01/01).
constexpr double kUnixEpochDay = 25569;
constexpr double kMillisecondsPerDay = 86400000.0;

// Pairs a calendar with the era names of the same locale, because the era number read from the one
// indexes the name arrays of the other. Each lookup sets the calendar's time, so an instance must
// not be used by two threads at once.
class EraTable {
 public:
  EraTable() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ja_JP@calendar=japanese");
    // The calendar takes ownership of the time zone. GMT keeps a local offset from moving midnight
    // into a neighbouring day.
    calendar_.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("GMT"), locale,
                                                  status));
    symbols_ = std::make_unique<icu::DateFormatSymbols>(locale, "japanese", status);
    // ICU calls do nothing once the status holds a failure, so one check covers both creations.
    if (U_FAILURE(status) || !calendar_) RaiseRuntime(kErrInvalidArgument);
  }

  JapaneseEraYear Of(VbDate date) {
    UErrorCode status = U_ZERO_ERROR;
    const double day = std::floor(DatePart(date).Value());
    // Day 25570 (1970/01/02) becomes 1 * 86400000 milliseconds.
    calendar_->setTime((day - kUnixEpochDay) * kMillisecondsPerDay, status);
    const int32_t era = calendar_->get(UCAL_ERA, status);
    JapaneseEraYear result;
    result.year = calendar_->get(UCAL_YEAR, status);
    if (U_FAILURE(status)) RaiseRuntime(kErrInvalidArgument);
    int32_t count = 0;
    const icu::UnicodeString* names = symbols_->getEraNames(count);
    // An era number outside the array leaves the name empty.
    if (era >= 0 && era < count) names[era].toUTF8String(result.name);
    const icu::UnicodeString* letters = symbols_->getNarrowEras(count);
    if (era >= 0 && era < count) letters[era].toUTF8String(result.letter);
    return result;
  }

 private:
  std::unique_ptr<icu::Calendar> calendar_;
  std::unique_ptr<icu::DateFormatSymbols> symbols_;
};

}  // namespace

JapaneseEraYear JapaneseEraOf(VbDate date) {
  thread_local EraTable table;
  return table.Of(date);
}

}  // namespace veskolm::common
