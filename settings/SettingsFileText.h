// A settings file read once into memory and cut into lines, so that loading several of its
// sections (a program loads four at its start) reads the disk once, and saving one section
// keeps every other line as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veskolm::settings {

class SettingsFileText {
 public:
  // Reads the file. A file that is not there is no error (Exists tells); any other failure
  // raises the run-time's file error naming the file.
  explicit SettingsFileText(const std::string& vFileName);
  SettingsFileText(const SettingsFileText&) = delete;
  SettingsFileText& operator=(const SettingsFileText&) = delete;

  const std::string& FileName() const { return fileName_; }
  bool Exists() const { return exists_; }
  // The lines without their ends. A line ends at CR LF, at a lone CR or at a lone LF (a file
  // saved with Linux line ends reads as the CR LF file it stands for); text after the last
  // line end is a line of its own.
  const std::vector<std::string_view>& Lines() const { return lines_; }

 private:
  std::string fileName_;
  std::string bytes_;
  std::vector<std::string_view> lines_;
  bool exists_ = false;
};

}  // namespace veskolm::settings
