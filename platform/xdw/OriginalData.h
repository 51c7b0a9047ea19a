// A file kept inside a document as its original data: what XDW_InsertOriginalData stores, and
// what the creation from an application file stores when asked to keep the application file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/xdw/Container.h"

namespace veskolm::platform::xdw {

// A file read for keeping: its name (without folder, UTF-8), its last-write time in seconds
// since 1970 and its bytes.
struct OriginalFile {
  std::string name;
  std::int64_t date = 0;
  std::string bytes;
};

// Reads the file at `path`; XdwError from errno, XDW_E_INVALID_NAME for a name that does not fit
// the information record's field.
OriginalFile ReadOriginalFile(const std::string& path);

// Inserts the file as original data number `position` (1 .. count + 1), moving the later ones.
void InsertOriginalData(Container& container, int position, const OriginalFile& file);

}  // namespace veskolm::platform::xdw
