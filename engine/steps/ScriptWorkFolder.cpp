// The script step's work folder.
#include "engine/steps/ScriptWorkFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include "common/CommonLibClass.h"
#include "common/base/UniqueFd.h"
#include "common/files/DirClass.h"
#include "engine/steps/StepWorkFolder.h"

namespace veskolm::engine {
namespace {

// The folders this process holds: a shared lock on each tells the processes of other machines
// that share the folder (whose process ids mean nothing here) that it is in use.
std::mutex gMutex;
std::map<std::string, common::UniqueFd> gHeld;
std::set<std::string> gSwept;

// The process id at the end of a script work folder's name ("temp_VeskolmCommand_4711"); 0 for
// any other name.
pid_t FolderProcess(std::string_view name) {
  if (!name.starts_with("temp_")) return 0;
  const auto underscore = name.rfind('_');
  const std::string_view digits = name.substr(underscore + 1);
  if (underscore < 5 || digits.empty() || digits.size() > 9) return 0;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the script work folders in vBase whose process is gone: only real folders of the
// running user that nobody holds.
void RemoveAbandonedFolders(const std::string& vBase) {
  DIR* listing = ::opendir(vBase.c_str());
  if (!listing) return;
  const int base = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const pid_t pid = FolderProcess(entry->d_name);
    if (pid <= 0 || pid == ::getpid() || ProcessRuns(pid)) continue;
    common::UniqueFd folder(
        ::openat(base, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!folder || ::fstat(folder.Get(), &status) != 0 || status.st_uid != ::geteuid()) continue;
    if (::flock(folder.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    std::error_code ignored;
    std::filesystem::remove_all(common::DirClass::AddYen(vBase) + entry->d_name, ignored);
  }
  ::closedir(listing);
}

}  // namespace

std::string ScriptWorkFolder() { return StepWorkFolder() + "_" + std::to_string(::getpid()); }

std::string CreateScriptWorkFolder(double vSecond) {
  const std::string folder = ScriptWorkFolder();
  const std::string base = common::DirClass::GetPathFromFullPath(folder);
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gSwept.insert(base).second) RemoveAbandonedFolders(base);
  }
  common::CommonLibClass().CreateTempFolder(folder, vSecond, false);
  std::lock_guard<std::mutex> lock(gMutex);
  auto& held = gHeld[folder];
  if (!held) {
    held = common::UniqueFd(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // Where the file system keeps no locks, the process id alone tells that it is in use.
    if (held) ::flock(held.Get(), LOCK_SH | LOCK_NB);
  }
  return folder;
}

void RemoveScriptWorkFolder(const std::string& vFolder) noexcept {
  std::error_code error;
  // remove_all deletes a link itself and never what it points to.
  std::filesystem::remove_all(vFolder, error);
  std::lock_guard<std::mutex> lock(gMutex);
  gHeld.erase(vFolder);
}

}  // namespace veskolm::engine
