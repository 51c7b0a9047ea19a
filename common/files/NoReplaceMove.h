// Moving and copying that never replace an existing target: a file that is already there is
// somebody's document, so every move and every copy without replace fails on it instead. A copy
// is written under a scratch name beside its target and renamed into place whole, so a target
// name never holds half a file, whenever the writer stops.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::common {

// What a move did besides placing its file, for callers that report it.
struct MoveOutcome {
  // The source was gone before the move could take it (another program moved it away): nothing
  // was placed, and the move did not wait for it to come back.
  bool sourceGone = false;
  // The file was placed, but its source path was left alone: during a copy across file systems
  // another program put a different file there, or took it away.
  bool sourceKept = false;
};

// Moves or renames a file or folder; 0, or the system error code of the failure (183 when the
// target exists). Within one file system the rename is atomic; a file moved to another file
// system is copied (see MoveAcrossFileSystems). A folder does not move across file systems (17).
// vOutcome (when given) learns whether the source was kept.
std::uint32_t MoveNoReplace(const std::string& from, const std::string& to,
                            MoveOutcome* vOutcome = nullptr);

// Copies a file to a target that must not exist (80 when it does); 0, or the system error code.
// The copy keeps the source's mode and last-write time and is in place whole or not at all; as
// its source stays, it is not waited onto the disk (see CopyToScratch); a copy that fails
// half-way is removed again.
std::uint32_t CopyNoReplace(const std::string& from, const std::string& to);

// The move across file systems that MoveNoReplace falls back on: the source, locked against
// other movers, is copied to the target (failing if the target appears meanwhile), the copy made
// durable, and the source removed only while its path still names the file that was copied.
// When another program put a different file there during the copy, or took it away, the source
// path is left as it is and vOutcome's sourceKept set: the result is still 0, the file is placed.
// When another mover holds the source, 32; when it has taken the source away already, 2. Tests
// call it directly, or make the rename fail with EXDEV through the fault seam
// (FileSystemCalls.h).
std::uint32_t MoveAcrossFileSystems(const std::string& from, const std::string& to,
                                    MoveOutcome* vOutcome = nullptr);

// Whether a move that failed with vCode failed because its source is missing, as it is now.
bool SourceGone(std::uint32_t vCode, const std::string& vSource);

}  // namespace veskolm::common
