// The previous-instance test over a locked file.
#include "gui/main/PreviousInstance.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "common/base/SystemError.h"

namespace veskolm::gui::main {

std::string PreviousInstance::LockFilePath(const std::string& vProgramName,
                                           const std::string& vFallbackFolder) {
  std::error_code ignored;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/' && std::filesystem::is_directory(runtime, ignored)) {
    return std::string(runtime) + "/" + vProgramName + ".lock";
  }
  return vFallbackFolder + "/" + vProgramName + ".lock";
}

PreviousInstance::PreviousInstance(const std::string& vProgramName,
                                   const std::string& vFallbackFolder) {
  const std::filesystem::path file = LockFilePath(vProgramName, vFallbackFolder);
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  // Mended: a lock file that could not be opened let the program start unlocked, so a link
  // or folder that another user put in its place started a second copy beside the first. A
  // link is never followed.
  common::UniqueFd fd(
      ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
  if (!fd) {
    const std::uint32_t code = common::SystemErrorCode(errno, file.string());
    lockError_ = "二重起動を確かめるロックファイルを開けないため、起動できません。\r\n" +
                 common::SystemErrorMessage(code) + "FileName = " + file.string();
    return;
  }
  int result;
  do {
    result = ::flock(fd.Get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    lock_ = std::move(fd);
    return;
  }
  prevInstance_ = errno == EWOULDBLOCK;
}

}  // namespace veskolm::gui::main
