// Collects lines and writes them as a text file of the system's code page (CR LF after each
// line), replacing or appending; also writes one given text as a file, and hands the lines to
// the clipboard. A replaced file is swapped in whole, so a failed write keeps the old one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veskolm::common {

class FileWriteClass {
 public:
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& vFileName) { fileName_ = vFileName; }

  // Number of buffered lines.
  std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }

  // The last buffered line; raises 9 when there is none.
  std::string CurrentLine() const;

  // Writes the buffered lines, each followed by CR LF. Mode "APPEND" (any letter case) appends,
  // any other mode replaces the file. An empty `vFileName` writes to FileName; a blank FileName
  // writes nothing. The open is tried 31 times, 100 ms apart with the message loop run between,
  // before error 6500; a failure while writing raises the run-time's file error.
  void FileWrite(const std::string& vMode, const std::string& vFileName = "");

  // Replaces the file with the buffered lines, each followed by one LF byte. No retry.
  void FileWriteEUC(const std::string& vFileName = "");

  // Writes `vText` followed by CR LF, appending or replacing as FileWrite. No retry.
  void FileWriteFromString(const std::string& vText, const std::string& vMode,
                           const std::string& vFileName = "");

  void SetLine(const std::string& vText) { lines_.push_back(vText); }
  void ClearAllLine() { lines_.clear(); }
  // Removes the last buffered line; raises 9 when there is none.
  void DeleteCurrentLine();

  // Whether a replaced file is flushed to disk before it takes the old one's place (default
  // true); see AtomicFileWrite::SetFlushToDisk.
  void SetFlushToDisk(bool flush) { flushToDisk_ = flush; }

  // Puts GetAllString on the clipboard as plain text.
  void WriteClipboard();

  // All buffered lines, each followed by CR LF.
  std::string GetAllString() const;

 private:
  std::string fileName_;
  std::vector<std::string> lines_;
  bool flushToDisk_ = true;
};

}  // namespace veskolm::common
