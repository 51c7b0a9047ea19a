// The fuzz targets' own folder.
#include "fuzz/FuzzFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace veskolm::fuzz {

FuzzFolder::FuzzFolder() {
  // Memory-backed where the machine has it: the targets write a file for every input.
  const std::string parent = ::access("/dev/shm", W_OK) == 0
                                 ? "/dev/shm"
                                 : std::filesystem::temp_directory_path().string();
  std::string pattern = parent + "/veskolm-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder for the fuzz target");
  path_ = pattern;
}

FuzzFolder::~FuzzFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string FuzzFolder::Write(const std::string& vName, const std::uint8_t* vData,
                              std::size_t vSize) const {
  const std::string path = Path(vName);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(vData), static_cast<std::streamsize>(vSize));
  return path;
}

}  // namespace veskolm::fuzz
