// The parts that every copy and every move across file systems is made of: the source opened
// (for a move, claimed against other movers), its bytes copied into a scratch file beside the
// target, and the source removed afterwards only while its path still names the file that was
// copied, so a newer file that another program put there meanwhile is never deleted unread.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "common/base/UniqueFd.h"
#include "common/files/ScratchFile.h"

namespace veskolm::common {

class CopySource {
 public:
  // Opens the file at vPath for copying; 0, or the system error code (5 for anything but a
  // regular file: a folder, a link, a pipe, a device). With
  // vClaim (a move), the file is locked so that a second mover of the same file waits (32) and
  // then finds it gone (2) instead of filing it twice; a file that another took the place of
  // meanwhile gives 32, to be opened again.
  std::uint32_t Open(const std::string& vPath, bool vClaim);

  int Fd() const { return fd_.Get(); }
  const struct stat& Stat() const { return stat_; }
  const std::string& Path() const { return path_; }

  // Whether the source's path still names the opened file.
  bool StillNamed() const;

  // Removes the moved source: 0 when it is gone; the system error code when it cannot be
  // removed. When the path no longer names the file copied, nothing is removed, vKept is set and
  // 0 is answered.
  std::uint32_t RemoveMoved(bool& vKept) const;

 private:
  std::string path_;
  UniqueFd fd_;
  struct stat stat_ {};
};

// Copies the opened source whole into a new scratch file beside vTarget, with the source's mode
// and last-write time: a reflink where the file system offers one, else copy_file_range, else
// through a buffer. 0, or the system error code (reported for vTarget). vCopy is the identity of
// the copy (for removing it again only while it is ours). With vDurable the copy is on disk when
// this returns, as a move needs before it removes its source; a copy whose source stays is left
// to the system's write-back, as cp leaves it (a power cut then costs at most the copy). With
// vForFreeName the copy is to be placed under a name that is free (PlaceNoReplace), which lets
// the scratch file be one without a name.
std::uint32_t CopyToScratch(const CopySource& vSource, const std::string& vTarget,
                            ScratchFile& vScratch, struct stat& vCopy, bool vDurable,
                            bool vForFreeName);

// Makes the entries of the folder of vPath durable (a rename into it survives a power cut);
// 0, or the errno of the failure.
int SyncFolderOf(const std::string& vPath);

// Whether the path names the file of that identity (same device and inode).
bool NamesFile(const std::string& vPath, const struct stat& vIdentity);

}  // namespace veskolm::common
