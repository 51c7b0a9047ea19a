// The callback a folder search hands each hit to, one by one, instead of filling its result
// lists: the main window takes hits straight into its input-file database through it.
#pragma once

#include <string>

namespace veskolm::common {

class FindFileCallback {
 public:
  virtual ~FindFileCallback() = default;
  // One hit: its name without folder, and the folder it lies in, with its trailing "/". An
  // error raised here ends the search and reaches the caller of the search.
  virtual void FindFile(const std::string& vFileName, const std::string& vPathName) = 0;
};

}  // namespace veskolm::common
