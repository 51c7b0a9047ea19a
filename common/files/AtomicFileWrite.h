// Rewriting a whole file without putting its old content at risk: the new content goes to a
// scratch file in the same folder (ScratchFile.h), which is renamed over the old file only when
// all of it is on disk, so a failed or interrupted write leaves the old file as it was. Every writer that
// replaces a file in full (text files, settings, logs, user data) goes through here.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <system_error>

#include "common/files/ScratchFile.h"

namespace veskolm::common {

class AtomicFileWrite {
 public:
  enum class ModeRule {
    kKeepExisting,  // an existing file keeps its mode (and, where allowed, its owner)
    kForce,         // the file ends up with exactly the given mode (owner-only files)
  };

  AtomicFileWrite() = default;
  ~AtomicFileWrite();  // an uncommitted replacement is discarded
  AtomicFileWrite(const AtomicFileWrite&) = delete;
  AtomicFileWrite& operator=(const AtomicFileWrite&) = delete;

  // Prepares the replacement of `path`. A symbolic link is followed to the file it names, which
  // is the one replaced; the link stays. A file that exists but may not be written fails with
  // EACCES, as opening it for writing would; a folder fails with EISDIR. Two cases are written
  // in place, as there is no other way: something other than a regular file (a device, a pipe),
  // and an existing file in a folder where no new file may be created. A new file gets
  // `newFileMode` less the umask.
  std::error_code Open(const std::string& path, mode_t newFileMode = 0666,
                       ModeRule rule = ModeRule::kKeepExisting);

  std::error_code Write(std::string_view bytes);

  // Whether Commit waits until the new content is on the disk before the rename (the default).
  // Files that are rewritten many times a second and can be rebuilt, such as cyclic logs, may
  // skip the wait: the rename still replaces the old file whole. Such a replacement swaps names
  // with the old file and then removes it, which spares the flush the file system starts for a
  // file renamed over another.
  void SetFlushToDisk(bool flush) { flushToDisk_ = flush; }

  // Flushes the new content to disk and puts it in the old file's place. After a failure the
  // old file is unchanged (unless it was being written in place).
  std::error_code Commit();

  // Drops the replacement; the old file stays as it was.
  void Discard();

  // The file being replaced, symbolic links resolved.
  const std::string& TargetPath() const { return target_; }

 private:
  // Whether the new content goes to a scratch file (not written in place).
  bool Replacing() const { return !scratch_.Path().empty(); }

  std::string target_;
  ScratchFile scratch_;  // none while writing in place
  int fd_ = -1;
  bool hadOld_ = false;
  mode_t oldMode_ = 0;
  uid_t oldOwner_ = 0;
  gid_t oldGroup_ = 0;
  mode_t newMode_ = 0666;
  ModeRule rule_ = ModeRule::kKeepExisting;
  bool flushToDisk_ = true;
};

// Replaces the content of `path` with `bytes` in one step, as AtomicFileWrite does.
std::error_code WriteFileAtomically(
    const std::string& path, std::string_view bytes, mode_t newFileMode = 0666,
    AtomicFileWrite::ModeRule rule = AtomicFileWrite::ModeRule::kKeepExisting);

}  // namespace veskolm::common
