// DirClass: the file operations that retry, and the system's message for an error code.
#include "common/files/DirClass.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/base/SystemError.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/FileSystemCalls.h"
#include "common/files/NoReplaceMove.h"

namespace veskolm::common {
namespace {

// Passed as the source to each retried operation below, together with the operation's name and its
// quoted arguments.
const std::string kSource = "DirClass";

// Reads errno, so it must run straight after the failed call, before anything else can overwrite
// it.
std::uint32_t LastCode(const std::string& path) { return SystemErrorCode(errno, path); }

}  // namespace

// The lambda is one attempt: 0 ends the retrying, any other code counts as a failure. UnLockFile
// relies on the RaisedError raised at the end to keep its registry entry when the lock file could
// not be deleted.
void DirClass::DeleteFile(const std::string& vFilePath, double vSecond, bool vEvents) {
  RetryFileOperation(kSource, "DeleteFile", QuotedArgument("FileName", vFilePath), vSecond,
                     vEvents, [&]() -> std::uint32_t {
                       return sys::Unlink(vFilePath.c_str()) == 0 ? 0 : LastCode(vFilePath);
                     });
}

void DirClass::MoveFile(const std::string& vFromFilePath, const std::string& vToFilePath,
                        double vSecond, bool vEvents) {
  // MoveNoReplace already answers with a code, so errno is not read here.
  RetryFileOperation(kSource, "MoveFile",
                     QuotedArgument("FromFileName", vFromFilePath) + " " +
                         QuotedArgument("ToFileName", vToFilePath),
                     vSecond, vEvents, [&] { return MoveNoReplace(vFromFilePath, vToFilePath); });
}

void DirClass::CreateDirectory(const std::string& vPath, double vSecond, bool vEvents) {
  RetryFileOperation(kSource, "CreateDirectory", QuotedArgument("Path", vPath), vSecond, vEvents,
                     [&]() -> std::uint32_t {
                       // A folder that already exists is a failure here (EEXIST), unlike in
                       // CreateFolder, whose CreateLevel accepts it. The parent must exist, and
                       // the umask narrows 0777.
                       return sys::Mkdir(vPath.c_str(), 0777) == 0 ? 0 : LastCode(vPath);
                     });
}

void DirClass::RemoveDirectory(const std::string& vPath, double vSecond, bool vEvents) {
  RetryFileOperation(kSource, "RemoveDirectory", QuotedArgument("Path", vPath), vSecond, vEvents,
                     [&]() -> std::uint32_t {
                       return sys::Rmdir(vPath.c_str()) == 0 ? 0 : LastCode(vPath);
                     });
}

void DirClass::ChangeFolder(const std::string& vPathFolderName, double vSecond, bool vEvents) {
  RetryFileOperation(kSource, "SetCurrentDirectory", QuotedArgument("FolderName", vPathFolderName),
                     vSecond, vEvents, [&]() -> std::uint32_t {
                       // The current folder belongs to the whole process, so relative paths in
                       // every thread resolve differently afterwards.
                       return ::chdir(vPathFolderName.c_str()) == 0 ? 0 : LastCode(vPathFolderName);
                     });
}

std::string DirClass::LastDllErrorText(std::int32_t vlngDllError) {
  // The cast keeps the bit pattern: -1 is looked up as 4294967295.
  return SystemErrorMessage(static_cast<std::uint32_t>(vlngDllError));
}

}  // namespace veskolm::common
