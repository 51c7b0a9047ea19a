// A folder of its own for a fuzz target that must hand its input to a reader as a file: made
// on first use in the fastest temporary file system at hand, removed when the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veskolm::fuzz {

class FuzzFolder {
 public:
  FuzzFolder();
  ~FuzzFolder();
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  // The path of a file of that name in the folder.
  std::string Path(const std::string& vName) const { return path_ + "/" + vName; }
  // Writes the bytes to a file of that name in the folder (replacing it) and answers its path.
  std::string Write(const std::string& vName, const std::uint8_t* vData, std::size_t vSize) const;

 private:
  std::string path_;
};

}  // namespace veskolm::fuzz
