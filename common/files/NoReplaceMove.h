// Moving and copying that never replace an existing target: a file that is already there is
// somebody's document, so every move and every copy without replace fails on it instead.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::common {

// Moves or renames a file or folder; 0, or the system error code of the failure (183 when the
// target exists). Within one file system the rename is atomic; a file moved to another file
// system is copied (the copy fails if the target appears meanwhile) and then its source removed.
// A folder does not move across file systems (17).
std::uint32_t MoveNoReplace(const std::string& from, const std::string& to);

// Copies a file to a target that must not exist (80 when it does); 0, or the system error code.
// The copy keeps the source's mode and last-write time and is on disk before the call returns;
// a copy that fails half-way is removed again.
std::uint32_t CopyNoReplace(const std::string& from, const std::string& to);

// The move across file systems that MoveNoReplace falls back on; tests call it directly, or
// make the rename fail with EXDEV through the fault seam (FileSystemCalls.h), since they cannot
// count on two file systems.
std::uint32_t MoveAcrossFileSystems(const std::string& from, const std::string& to);

}  // namespace veskolm::common
