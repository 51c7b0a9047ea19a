// The user-data file of SAVE_USER_DATA and LOAD_USER_DATA: a text file of the system's code
// page, one line per entry of one table (key, TAB, value), every line ending in CR LF. Tabs and
// line breaks inside keys and values are stored as "[!Tab]", "[!CrLf]", "[!Cr]" and "[!Lf]", so
// that each entry stays on its line.
#pragma once

#include <string>
#include <vector>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::appmacro {

struct UserDataEntry {
  std::string key;
  std::string value;
};

// Reads the entries of the file in file order, keys and values restored. A line is taken only
// when it holds exactly one TAB; other lines (empty, without a TAB, with several) are skipped.
// Returns the empty text, or the reader's error text when the file cannot be read (vEntries is
// then left empty).
std::string ReadUserDataFile(const std::string& vPath, std::vector<UserDataEntry>& vEntries);

// Replaces the file with one line per entry of the table, in the table's order; an entry that
// is not a text (a nested table) is written with an empty value. The old file stays whole when
// the new one cannot be written: error 6500 when it does not open, the file error otherwise.
void WriteUserDataFile(const std::string& vPath, const common::StructuredDataClass& vTable);

}  // namespace veskolm::appmacro
