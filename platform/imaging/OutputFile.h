// An output file that appears only when it has been written completely: the writer fills a
// temporary file beside the target, and Commit renames it over the target. A file that is
// never committed (a failed write, an exception) is removed, so no partial output is left.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::platform::imaging {

class OutputFile {
 public:
  // Creates the temporary file beside `target`; raises ImagingError when the folder refuses it.
  explicit OutputFile(std::string target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The temporary file, for writers that want a file name.
  const std::string& TempPath() const { return temp_; }
  const std::string& Target() const { return target_; }

  // Writes all bytes to the temporary file (replacing what it holds).
  void Write(std::string_view bytes);
  // Flushes the temporary file to disk and renames it over the target (the target's mode is kept
  // when it existed). Raises kWriteFailed, kDiskFull or kAccessDenied.
  void Commit();

 private:
  std::string target_;
  std::string temp_;
  bool committed_ = false;
};

// Writes the bytes to `target` through an OutputFile.
void WriteFileAtomically(const std::string& target, std::string_view bytes);

}  // namespace veskolm::platform::imaging
