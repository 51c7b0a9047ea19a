// Moves with renameat2(RENAME_NOREPLACE); copies through a scratch file renamed the same way.
#include "common/files/NoReplaceMove.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/base/SystemError.h"
#include "common/files/FileSystemCalls.h"
#include "common/files/ScratchFile.h"
#include "common/files/SourceCopy.h"

namespace veskolm::common {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The code of a failed call that took both a source and a target: a missing source is
// reported for the source, anything else for the target.
std::uint32_t TwoPathCode(int error, const std::string& from, const std::string& to) {
  if (error == ENOENT && !Exists(from)) return SystemErrorCode(error, from);
  return SystemErrorCode(error, to);
}

// A folder cannot move without a rename; a link is moved as a link.
std::uint32_t MoveLinkAcross(const std::string& from, const std::string& to) {
  std::string target(4096, '\0');
  ssize_t length = ::readlink(from.c_str(), target.data(), target.size());
  if (length < 0) return SystemErrorCode(errno, from);
  target.resize(static_cast<size_t>(length));
  if (sys::Symlink(target.c_str(), to.c_str()) != 0) return TwoPathCode(errno, from, to);
  if (sys::Unlink(from.c_str()) != 0) {
    int error = errno;
    sys::Unlink(to.c_str());
    return SystemErrorCode(error, from);
  }
  return 0;
}

}  // namespace

std::uint32_t CopyNoReplace(const std::string& from, const std::string& to) {
  CopySource source;
  if (const std::uint32_t code = source.Open(from, false)) return code;
  // A taken name is known before a byte is copied.
  if (Exists(to)) return kSystemErrorFileExists;
  ScratchFile scratch;
  struct stat copy {};
  if (const std::uint32_t code = CopyToScratch(source, to, scratch, copy, false, true)) return code;
  const int error = scratch.PlaceNoReplace(to);
  if (error == EEXIST) return kSystemErrorFileExists;
  return error == 0 ? 0 : SystemErrorCode(error, to);
}

std::uint32_t MoveAcrossFileSystems(const std::string& from, const std::string& to,
                                    MoveOutcome* vOutcome) {
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) return SystemErrorCode(errno, from);
  if (S_ISDIR(st.st_mode)) return kSystemErrorNotSameDevice;
  if (S_ISLNK(st.st_mode)) return MoveLinkAcross(from, to);
  if (!S_ISREG(st.st_mode)) return kSystemErrorAccessDenied;
  if (Exists(to)) return kSystemErrorAlreadyExists;
  CopySource source;
  if (const std::uint32_t code = source.Open(from, true)) return code;
  if (!S_ISREG(source.Stat().st_mode)) return kSystemErrorAccessDenied;

  ScratchFile scratch;
  struct stat copy {};
  if (const std::uint32_t code = CopyToScratch(source, to, scratch, copy, true, true)) return code;
  if (const int error = scratch.PlaceNoReplace(to)) {
    return error == EEXIST ? kSystemErrorAlreadyExists : SystemErrorCode(error, to);
  }
  // The new name must be on the disk before the source goes, or a power cut could take both.
  int error = SyncFolderOf(to);
  bool kept = false;
  std::uint32_t code = error == 0 ? source.RemoveMoved(kept) : SystemErrorCode(error, to);
  if (code != 0) {
    // Keep exactly one copy: the source could not go, so the new copy goes again.
    if (NamesFile(to, copy)) sys::Unlink(to.c_str());
    return code;
  }
  if (kept && vOutcome) vOutcome->sourceKept = true;
  return 0;
}

std::uint32_t MoveNoReplace(const std::string& from, const std::string& to,
                            MoveOutcome* vOutcome) {
  const int error = RenameWithoutReplacing(from, to);
  if (error == 0) return 0;
  if (error == EXDEV) return MoveAcrossFileSystems(from, to, vOutcome);
  return TwoPathCode(error, from, to);
}

bool SourceGone(std::uint32_t vCode, const std::string& vSource) {
  return (vCode == kSystemErrorFileNotFound || vCode == kSystemErrorPathNotFound) &&
         !Exists(vSource);
}

}  // namespace veskolm::common
