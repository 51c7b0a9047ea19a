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
#include "common/files/NoReplaceMove.h"

namespace veskolm::common {
namespace {

const std::string kSource = "AppMoveCopyClass";

// Scratch names tried per attempt before the attempt counts as failed.
constexpr int kScratchNames = 100;

std::string Arguments(const std::string& from, const std::string& to) {
  return common::QuotedArgument("FromFileName", from) + " " +
         common::QuotedArgument("ToFileName", to);
}

// Copies the source to a free scratch name in the target's folder (short, so that it fits
// wherever the target's name fits) and renames it over the target.
std::uint32_t CopyOver(const std::string& source, const std::string& target) {
  const std::string folder = common::DirClass::GetPathFromFullPath(target);
  const std::string stem = folder + ".veskolm_" + std::to_string(::getpid()) + "_";
  for (int n = 1; n <= kScratchNames; ++n) {
    const std::string scratch = stem + std::to_string(n) + ".tmp";
    const std::uint32_t code = common::CopyNoReplace(source, scratch);
    if (code == common::kSystemErrorFileExists) continue;
    if (code != 0) return code;
    if (sys::Rename(scratch.c_str(), target.c_str()) == 0) return 0;
    const int error = errno;
    sys::Unlink(scratch.c_str());
    return common::SystemErrorCode(error, target);
  }
  return common::kSystemErrorFileExists;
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
                             [&] { return CopyOver(vSource, vTarget); });
}

void MoveReplacing(const std::string& vSource, const std::string& vTarget, double vSecond) {
  // Once the new file is in place only the source's removal is left to retry: placing it
  // again would copy a file that is already there.
  bool placed = false;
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
          if (error != EXDEV) return TwoPathCode(error, vSource, vTarget);
          const std::uint32_t code = CopyOver(vSource, vTarget);
          if (code != 0) return code;
          placed = true;
        }
        if (sys::Unlink(vSource.c_str()) == 0) return 0;
        return common::SystemErrorCode(errno, vSource);
      });
}

}  // namespace veskolm::common
