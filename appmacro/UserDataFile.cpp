// Reading and writing the user-data file.
#include "appmacro/UserDataFile.h"

#include "appmacro/AppMacroReplaceClass.h"
#include "common/files/FileReadClass.h"
#include "common/files/FileWriteClass.h"

namespace veskolm::appmacro {

std::string ReadUserDataFile(const std::string& vPath, std::vector<UserDataEntry>& vEntries) {
  vEntries.clear();
  common::FileReadClass reader;
  std::string error = reader.FileRead(vPath);
  if (!error.empty()) return error;
  const std::int32_t count = reader.Count();
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::string line = reader.Line(i);
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos) continue;
    vEntries.push_back({AppMacroReplaceClass::UnescapeTabsAndBreaks(line.substr(0, tab)),
                        AppMacroReplaceClass::UnescapeTabsAndBreaks(line.substr(tab + 1))});
  }
  return {};
}

void WriteUserDataFile(const std::string& vPath, const common::StructuredDataClass& vTable) {
  common::FileWriteClass writer;
  for (const std::string& key : vTable.RefDataKey()) {
    // The key is escaped too: written as it is, a key with a line break would come back as
    // two lines and a key with a TAB not at all.
    writer.SetLine(AppMacroReplaceClass::EscapeTabsAndBreaks(key) + "\t" +
                   AppMacroReplaceClass::EscapeTabsAndBreaks(vTable.DataValue(key)));
  }
  writer.FileWrite("OUTPUT", vPath);
}

}  // namespace veskolm::appmacro
