// File time stamps as local date-time values and texts.
#include "common/files/FileTimeText.h"

#include "common/vb/VbFormat.h"

namespace veskolm::common {
namespace {

// Seconds from the zero date (1899/12/30) to the Unix epoch.
constexpr std::int64_t kEpochFromZeroDate = 25569LL * 86400;

}  // namespace

VbDate LocalFileTime(const struct timespec& time) {
  struct tm local;
  time_t seconds = time.tv_sec;
  localtime_r(&seconds, &local);
  return DateFromSeconds(static_cast<std::int64_t>(seconds) + local.tm_gmtoff + kEpochFromZeroDate);
}

std::string FileDateText(const struct timespec& time) {
  return Format(LocalFileTime(time), "yyyy/mm/dd hh:nn:ss");
}

}  // namespace veskolm::common
