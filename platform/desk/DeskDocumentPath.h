// The path under which the desk lists a document.
#pragma once

#include <string>

namespace veskolm::platform::desk {

// vPath made absolute against the current folder and lexically normal (no "." or ".." parts, no
// doubled separators); vPath itself, only normalised, when the current folder cannot be read.
std::string DeskDocumentPath(const std::string& vPath);

}  // namespace veskolm::platform::desk
