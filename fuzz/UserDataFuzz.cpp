// Fuzz target: the user-data file of LOAD_USER_DATA and SAVE_USER_DATA. Arbitrary bytes are read
// as the file into a table as LOAD_USER_DATA builds it; the table is saved and read back, and
// must come back entry for entry, tabs and line breaks in keys and values included.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "appmacro/UserDataFile.h"
#include "common/base/RaisedError.h"
#include "common/tree/StructuredDataClass.h"
#include "fuzz/FuzzFolder.h"

namespace {

using veskolm::common::StructuredDataClass;
using veskolm::common::StructuredDataPtr;

// The table of the file, as LOAD_USER_DATA builds it; none when the file cannot be read.
StructuredDataPtr ReadTable(const std::string& path) {
  std::vector<veskolm::appmacro::UserDataEntry> entries;
  if (!veskolm::appmacro::ReadUserDataFile(path, entries).empty()) return nullptr;
  StructuredDataPtr table = StructuredDataClass::Create();
  for (const auto& entry : entries) table->AddData(entry.value, entry.key);
  return table;
}

bool SameEntries(const StructuredDataClass& a, const StructuredDataClass& b) {
  const auto keys = a.RefDataKey();
  const auto otherKeys = b.RefDataKey();
  if (keys.Count() != otherKeys.Count()) return false;
  for (long i = 1; i <= keys.Count(); ++i) {
    if (keys.Item(i) != otherKeys.Item(i)) return false;
    if (a.DataValue(keys.Item(i)) != b.DataValue(keys.Item(i))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const veskolm::fuzz::FuzzFolder folder;
  const StructuredDataPtr table = ReadTable(folder.Write("user.txt", data, size));
  if (!table) return 0;
  const std::string saved = folder.Path("saved.txt");
  try {
    veskolm::appmacro::WriteUserDataFile(saved, *table);
  } catch (const veskolm::common::RaisedError& error) {
    std::fprintf(stderr, "a table read from a file cannot be saved: %s\n",
                 error.Description().c_str());
    std::abort();
  }
  const StructuredDataPtr again = ReadTable(saved);
  if (!again || !SameEntries(*table, *again)) {
    std::fprintf(stderr, "the saved table does not read back as it was\n");
    std::abort();
  }
  return 0;
}
