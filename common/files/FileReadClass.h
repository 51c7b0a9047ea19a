// Reads a whole text file of the system's code page into memory, as lines or as one text.
// Failures come back as a message text, never as a raised error: callers test the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veskolm::common {

class FileReadClass {
 public:
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& vFileName) { fileName_ = vFileName; }

  // Number of lines of the last successful read.
  std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }

  // The line at `vIndex` (from 1); empty outside 1 to Count.
  std::string Line(long vIndex) const;

  // Reads the file into lines: a line ends at CR LF or a lone CR, a lone LF stays in its line.
  // An empty `vFileName` reads FileName, and a blank FileName reads nothing. Returns an empty
  // text, or the error text; when the file does not open, the earlier lines stay.
  std::string FileRead(const std::string& vFileName = "");

  // Reads the whole file as one text, line ends included, into line 1. Results as FileRead.
  std::string FileReadToString(const std::string& vFileName = "");

  // Whether every byte the last read converted was valid in the code page; a byte sequence that
  // was not (a file saved in another encoding) became "?" in its line.
  bool InCodePage() const { return inCodePage_; }

 private:
  std::string fileName_;
  std::vector<std::string> lines_;
  bool inCodePage_ = true;
};

}  // namespace veskolm::common
