// The sortable last-write time.
#include "engine/FileTimeSortKey.h"

#include "common/files/DirClass.h"
#include "common/vb/VbDateParse.h"
#include "common/vb/VbFormat.h"

namespace veskolm::engine {

// Turns the time text into a date and writes it again with the largest unit first and fixed
// widths, so that comparing two keys as text compares their times.
std::string FileTimeSortKey(const std::string& vPathFileName) {
  const std::string text = common::DirClass::GetFileTimeLastWrite(vPathFileName);
  return common::Format(common::CDate(text), "yyyy/mm/dd hh:nn:ss");
}

}  // namespace veskolm::engine
