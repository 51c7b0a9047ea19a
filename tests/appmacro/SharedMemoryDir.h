// A temporary folder in /dev/shm, a file system in memory: another file system than the usual
// temporary folder (a move there is a copy and a removal), and one whose syncs cost nothing
// (databases that many processes write at once stay quick on a busy machine). Path() is empty
// where /dev/shm cannot be used.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace veskolm::appmacro::testing {

class SharedMemoryDir {
 public:
  SharedMemoryDir() {
    std::string pattern = "/dev/shm/veskolm-test-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~SharedMemoryDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  SharedMemoryDir(const SharedMemoryDir&) = delete;
  SharedMemoryDir& operator=(const SharedMemoryDir&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace veskolm::appmacro::testing
