// Placing over an existing file through a scratch copy and a rename.
#include "common/files/ReplacingPlacement.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "common/base/SystemError.h"
#include "common/files/DirClass.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/FileSystemCalls.h"
#include "common/files/ScratchFile.h"
#include "common/files/SourceCopy.h"

namespace veskolm::common {
namespace {

const std::string kSource = "AppMoveCopyClass";

std::string Arguments(const std::string& from, const std::string& to) {
  return common::QuotedArgument("FromFileName", from) + " " +
         common::QuotedArgument("ToFileName", to);
}

// Copies the opened source whole into a scratch file beside the target and renames it over the
// target; durable (on disk first) for a move, which removes its source afterwards.
std::uint32_t CopyOver(const CopySource& source, const std::string& target, bool durable) {
  ScratchFile scratch;
  struct stat copy {};
  if (const std::uint32_t code = CopyToScratch(source, target, scratch, copy, durable, false)) {
    return code;
  }
  const int error = scratch.PlaceOver(target);
  return error == 0 ? 0 : common::SystemErrorCode(error, target);
}

// A failed call on both paths is reported for the source when it is the source that is missing.
std::uint32_t TwoPathCode(int error, const std::string& from, const std::string& to) {
  if (error == ENOENT && ::access(from.c_str(), F_OK) != 0) {
    return common::SystemErrorCode(error, from);
  }
  return common::SystemErrorCode(error, to);
}

}  // namespace

bool IsSameFile(const std::string& vPath1, const std::string& vPath2) {
  struct stat first;
  struct stat second;
  if (::stat(vPath1.c_str(), &first) != 0 || ::stat(vPath2.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void CopyReplacing(const std::string& vSource, const std::string& vTarget, double vSecond) {
  common::RetryFileOperation(kSource, "CopyFile", Arguments(vSource, vTarget), vSecond, false,
                             [&]() -> std::uint32_t {
                               CopySource source;
                               if (const std::uint32_t code = source.Open(vSource, false)) {
                                 return code;
                               }
                               return CopyOver(source, vTarget, false);
                             });
}

void MoveReplacing(const std::string& vSource, const std::string& vTarget, double vSecond,
                   MoveOutcome* vOutcome) {
  // Once the new file is in place only the source's removal is left to retry: placing it
  // again would copy a file that is already there.
  bool placed = false;
  CopySource source;
  common::RetryFileOperation(
      kSource, "MoveFile",
      [&] {
        return placed ? common::QuotedArgument("FromFileName", vSource)
                      : Arguments(vSource, vTarget);
      },
      vSecond, false, [&]() -> std::uint32_t {
        if (!placed) {
          if (sys::Rename(vSource.c_str(), vTarget.c_str()) == 0) return 0;
          const int error = errno;
          std::uint32_t code = error == EXDEV ? source.Open(vSource, true)
                                              : TwoPathCode(error, vSource, vTarget);
          if (vOutcome && SourceGone(code, vSource)) {
            vOutcome->sourceGone = true;
            return 0;
          }
          if (code != 0) return code;
          if (const std::uint32_t code = CopyOver(source, vTarget, true)) return code;
          if (const int synced = SyncFolderOf(vTarget)) return common::SystemErrorCode(synced, vTarget);
          placed = true;
        }
        bool kept = false;
        const std::uint32_t code = source.RemoveMoved(kept);
        if (code == 0 && kept && vOutcome) vOutcome->sourceKept = true;
        return code;
      });
}

}  // namespace veskolm::common
