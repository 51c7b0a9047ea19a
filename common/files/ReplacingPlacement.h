// Placing a file over an existing one for the copy and move steps' "overwrite" option, so that
// the document already there is never lost: the new file is written beside it under a scratch
// name and renamed over it, so at every moment one of the two is at the target path. And the
// test whether a target is the source itself, by the file it names rather than by its text.
#pragma once

#include <string>

#include "common/files/NoReplaceMove.h"

namespace veskolm::common {

// Whether both paths name the same file (same device and inode); false when either cannot be
// read. Two texts of one file ("a//b", a linked folder, another hard link) count as the same.
bool IsSameFile(const std::string& vPath1, const std::string& vPath2);

// Copies vSource over the existing vTarget: a full copy beside the target, then a rename over
// it. Retried every 100 ms for vSecond seconds; then error 6800 "CopyFile(...)" naming both
// paths. The source is never changed; a failed attempt leaves no scratch file. As the source
// stays, the copy is not waited onto the disk (see CopyToScratch).
void CopyReplacing(const std::string& vSource, const std::string& vTarget, double vSecond);

// Moves vSource over the existing vTarget: a rename within one file system; across file systems
// a copy beside the target renamed over it, then the source removed as MoveAcrossFileSystems
// removes it (NoReplaceMove.h): only while its path still names the file copied, else it stays
// and vOutcome learns it. Retried as CopyReplacing, then error 6800 "MoveFile(...)"; but with a
// vOutcome, a source that another program took away ends the move at once, nothing placed, and
// vOutcome says so. When the source cannot be removed after the new file is in place, the error
// names the source; the target then holds the new file.
void MoveReplacing(const std::string& vSource, const std::string& vTarget, double vSecond,
                   MoveOutcome* vOutcome = nullptr);

}  // namespace veskolm::common
