// Scratch files beside a final name. Every copy and every whole-file rewrite is written under a
// scratch name in the target's own folder and renamed into place in one step, so that a final
// name only ever holds a whole file, even when the writer is killed half-way. A scratch name says
// what it is (".veskolm_<process id>_<n>.tmp"), and its writer holds a lock on it while it lives;
// a process that makes a scratch file in a folder first clears the folder of those that writers
// killed half-way left behind. A copy that is to take a free name is written, where the file
// system offers it, to a file without any name (O_TMPFILE) that is linked into place whole: a
// writer killed half-way then leaves nothing behind, and placing it costs one link instead of a
// named file made and renamed.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/base/UniqueFd.h"

namespace veskolm::common {

class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile();  // a scratch file that was not put in place is removed
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Creates a new, empty scratch file in the folder of vTarget (the current folder for a bare
  // name), open for writing, with vMode less the umask. 0, or the errno of the failure.
  int Create(const std::string& vTarget, mode_t vMode);
  // The same for a scratch file that is to be placed under a free name: one without a name
  // where the file system offers it, else a named one as Create makes it.
  int CreateForFreeName(const std::string& vTarget, mode_t vMode);

  // The descriptor to write to, and the scratch file's path (empty for one without a name).
  int Fd() const { return fd_.Get(); }
  const std::string& Path() const { return path_; }

  // Closes the descriptor written to; 0, or the errno of a close that reports lost data. The
  // scratch file keeps its lock (and its name) until it is put in place or discarded.
  int CloseWriting();

  // Puts the scratch file in place under vTarget, which must not exist (EEXIST when it does;
  // the scratch file then stays, to be placed elsewhere or discarded), or over vTarget. 0, or
  // the errno of the rename (or link).
  int PlaceNoReplace(const std::string& vTarget);
  int PlaceOver(const std::string& vTarget);
  // Swaps names with vTarget, which must exist, and removes the old file, which then bears the
  // scratch name. 0, or the errno of the swap (the scratch file then stays, as it was).
  int PlaceExchanging(const std::string& vTarget);

  // Removes the scratch file (when it is not yet placed) and lets go of it.
  void Discard();

 private:
  void Forget();
  // Creates a named scratch file in vFolder (with its "/", or empty for the current folder).
  int CreateNamedIn(const std::string& vFolder, mode_t vMode);
  // Locks the named scratch file through the second descriptor, as far as the file system can.
  void LockName();
  // Gives a scratch file without a name a scratch name in vTarget's folder, for the placements
  // that rename; 0, or the errno of the failure.
  int Name(const std::string& vTarget);

  std::string path_;
  UniqueFd fd_;
  // A second descriptor of the file written: it keeps the lock of a named scratch file after the
  // written descriptor is closed, and is what a file without a name is linked from.
  UniqueFd lock_;
};

// Whether a file name is that of a scratch file.
bool IsScratchFileName(std::string_view vName);

// Renames vFrom to vTo, which must not exist: renameat2(RENAME_NOREPLACE), or on file systems
// without it a hard link and the removal of vFrom, or at last an existence test and a rename.
// 0, or the errno of the failure (EEXIST when vTo exists, EXDEV across file systems).
int RenameWithoutReplacing(const std::string& vFrom, const std::string& vTo);

// Removes from the folder the scratch files whose writers are gone: their process no longer
// runs here and nobody holds their lock. Each folder is cleared at most once a minute (every
// ScratchFile created there asks for it); a folder that cannot be read is passed over.
void RemoveAbandonedScratchFiles(const std::string& vFolder);

}  // namespace veskolm::common
