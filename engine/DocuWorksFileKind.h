// Which input files are documents, binders or containers: the files the recognition steps read
// and the macro step walks page by page. Told by the name alone, as the engine always has.
#pragma once

#include <string>

#include "common/base/CaseFold.h"

namespace veskolm::engine {

// Whether the path ends in ".xdw", ".xbd" or ".xct", in any letter case.
inline bool IsDocuWorksFile(const std::string& vPath) {
  if (vPath.size() < 4) return false;
  const std::string extension = common::ToUpper(vPath.substr(vPath.size() - 4));
  return extension == ".XDW" || extension == ".XBD" || extension == ".XCT";
}

}  // namespace veskolm::engine
