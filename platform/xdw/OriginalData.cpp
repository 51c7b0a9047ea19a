// Reading a file for keeping and storing it among a document's original data.
#include "platform/xdw/OriginalData.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/xdw/AnsiText.h"
#include "platform/xdw/FileAccess.h"
#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

// Collects a file's name, bytes and modification time, then stores them as a numbered row of
// original_data. The name is checked before the content is read, and its length is measured after
// conversion to ANSI, leaving one byte of the field for the terminator.
OriginalFile ReadOriginalFile(const std::string& path) {
  OriginalFile file;
  file.name = std::filesystem::path(path).filename().string();
  // The name must fit the information record's field.
  if (file.name.empty() || Utf8ToAnsi(file.name).size() > sizeof(XDW_ORGDATA_INFO{}.szName) - 1) {
    Fail(XDW_E_INVALID_NAME);
  }
  file.bytes = ReadWholeFile(path);
  struct stat st {};
  ::stat(path.c_str(), &st);
  file.date = static_cast<std::int64_t>(st.st_mtime);
  return file;
}

void InsertOriginalData(Container& container, int position, const OriginalFile& file) {
  // One past the count is allowed and appends. With three entries, position 2 moves 2 and 3 to 3
  // and 4, while position 4 moves none.
  CheckPosition(position, container.OriginalDataCount() + 1);
  Savepoint change(container.Db());
  Statement(container.Db(), "UPDATE original_data SET position = position + 1 WHERE position >= ?")
      .Bind(1, position)
      .Run();
  Statement(container.Db(),
            "INSERT INTO original_data(position, name, date, data) VALUES (?, ?, ?, ?)")
      .Bind(1, position)
      .BindText(2, file.name)
      .Bind(3, file.date)
      .BindBlob(4, file.bytes)
      .Run();
  change.Commit();
}

}  // namespace veskolm::platform::xdw
