// The comma-separated text that CSV_FILE_READ loads, cut into records and fields the way the
// system has always read it: records end at CR, fields at ",", double quotes group CR, LF and
// commas into a field and stand doubled for one quote; a lone LF is no record end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace veskolm::appmacro {

struct CsvRecord {
  std::vector<std::string> fields;  // column 1 at index 0
  std::int32_t number = 0;          // 1 for the first record of the text
};

// Cuts the text into records and hands each finished one to vOnRecord in text order. An error
// raised by vOnRecord ends the parse; the records before it have been handed on.
//
// The rules: a field that starts with a double quote runs to the closing quote, two quotes in
// it standing for one, and what follows the closing quote up to the next comma or CR is
// appended; a quote inside an unquoted field starts quoting there (the text before it is
// dropped); an LF outside quotes restarts the field being read; the last record needs no line
// end.
void ParseCsvText(const std::string& vText, const std::function<void(const CsvRecord&)>& vOnRecord);

}  // namespace veskolm::appmacro
