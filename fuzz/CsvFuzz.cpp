// Fuzz target: the CSV reader of CSV_FILE_READ. Arbitrary text is cut into records, which must
// come numbered 1, 2, ... in text order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "appmacro/CsvText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::int32_t expected = 1;
  veskolm::appmacro::ParseCsvText(text, [&](const veskolm::appmacro::CsvRecord& record) {
    if (record.number != expected) {
      std::fprintf(stderr, "record %d came as number %d\n", expected, record.number);
      std::abort();
    }
    ++expected;
  });
  return 0;
}
