// The last-write time of a file as a key that sorts as text in time order.
#pragma once

#include <string>

namespace veskolm::engine {

// "yyyy/mm/dd hh:nn:ss" in local time, read with DirClass.GetFileTimeLastWrite's retries (and its
// error 6500 when the time cannot be read). The general date text that the time is first read
// as would sort 9:00 after 10:00 and depends on the date format, so both pre-sorts use this.
std::string FileTimeSortKey(const std::string& vPathFileName);

}  // namespace veskolm::engine
