// Work folders of the running user alone.
#include "common/files/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/base/UniqueFd.h"
#include "common/files/DirClass.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

constexpr mode_t kPrivateMode = 0700;

[[noreturn]] void RefuseFolder(const std::string& folder) {
  Raise(kErrFileOperation, "DirClass",
        "作業フォルダの場所に実行中のユーザーのフォルダではないもの (他のユーザーのフォルダ、"
        "リンク、ファイル) があるため使用できません。 " +
            QuotedArgument("Path", folder));
}

}  // namespace

void CreatePrivateFolder(const std::string& vFolder, double vRetrySec) {
  const std::string folder = DirClass::DelYen(vFolder);
  const std::string parent = DirClass::GetPathFromFullPath(folder);
  if (!parent.empty() && !DirClass::ExistsDir(parent)) DirClass::CreateFolder(parent, vRetrySec);
  RetryFileOperation("DirClass", "CreateDirectory", QuotedArgument("Path", folder), vRetrySec,
                     false, [&]() -> std::uint32_t {
                       // EEXIST counts as success whatever bears the name, even a file or a link;
                       // the open and fstat below decide whether it can be used.
                       if (sys::Mkdir(folder.c_str(), kPrivateMode) == 0 || errno == EEXIST) {
                         return 0;
                       }
                       return SystemErrorCode(errno, folder);
                     });
  // Whether made now or found, the folder is looked at through a descriptor that cannot have
  // followed a link, so what is checked is what is used.
  UniqueFd opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened) {
    // With O_DIRECTORY and O_NOFOLLOW, a link or a plain file at the path fails with one of these
    // two codes; other failures keep their own system code and are not retried.
    if (errno == ELOOP || errno == ENOTDIR) RefuseFolder(folder);
    RaiseFileOperationError("DirClass", "CreateDirectory", SystemErrorCode(errno, folder),
                            QuotedArgument("Path", folder));
  }
  // The owner is compared with the effective user and must be checked before the mode, because
  // root's fchmod would also succeed on another user's folder.
  struct stat status {};
  if (::fstat(opened.Get(), &status) != 0 || status.st_uid != ::geteuid()) RefuseFolder(folder);
  // The mask takes in the setuid, setgid and sticky bits, so 02700 (setgid inherited from the
  // parent) is reset to 0700 just as 0755 is; a folder already at 0700 is not touched.
  if ((status.st_mode & 07777) != kPrivateMode && ::fchmod(opened.Get(), kPrivateMode) != 0) {
    RefuseFolder(folder);
  }
}

}  // namespace veskolm::common
