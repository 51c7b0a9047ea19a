// Hive locations and the locked read-modify-write of a hive file.
#include "platform/registry/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace veskolm::platform::registry {
namespace {

namespace fs = std::filesystem;

// Each call turns its hive into a file path through HiveFile and works on a freshly loaded
// RegistryFile. Readers take no lock: since writers replace the hive by rename, a reader gets
// either the old text or the new one. Writers pass a callback to Modify, which locks, loads,
// changes and writes back as one step, and the callback's result decides whether the file is
// written.
fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // The error_code overloads keep a failed link lookup from throwing; the current folder is used
  // instead.
  return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path UserProductFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  // A variable set to an empty text counts as unset, here and for HOME below.
  if (config && *config) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : "/") / ".config";
  }
  return base / "Dravelin" / "Veskolm";
}

// Holds an exclusive lock on the hive's lock file beside it for one change, so that two writers
// never lose each other's values.
class HiveLock {
 public:
  explicit HiveLock(const fs::path& hiveFile) {
    // The lock needs a file of its own because WriteHive renames a new file over the hive: a lock
    // on the hive would stay with the replaced file and not hold back the next writer. O_CLOEXEC
    // keeps a started program from inheriting the descriptor and with it the lock.
    fd_ = ::open((hiveFile.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~HiveLock() {
    // Closing the descriptor releases the lock. The lock file stays, so that later writers meet on
    // the same one.
    if (fd_ >= 0) ::close(fd_);
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The temporary file lies beside the hive because rename replaces a file in one step only within
// one file system.
bool WriteHive(const fs::path& file, const std::string& text) {
  std::string temp = file.string() + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp creates the file for its owner alone, so the old hive's mode is carried over, or 0644
  // given to a new hive.
  mode_t mode = 0644;
  struct stat old;
  if (::stat(file.c_str(), &old) == 0) mode = old.st_mode & 07777;
  bool ok = ::fchmod(fd, mode) == 0;
  size_t done = 0;
  // write may take only part of the text, so the loop goes on from where it stopped.
  while (ok && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the hive's name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // close stands first so that it runs even after an earlier failure.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// Runs `change` on the hive under its lock and writes the hive when `change` says it changed.
bool Modify(Hive hive, const std::function<bool(RegistryFile&)>& change) {
  fs::path file = HiveFile(hive);
  std::error_code ec;
  // The folder must exist before the lock file can be created in it; a failure here shows up as a
  // lock not held.
  fs::create_directories(file.parent_path(), ec);
  HiveLock lock(file);
  if (!lock.Held()) return false;
  RegistryFile contents = RegistryFile::Load(file);
  if (!change(contents)) return false;
  return WriteHive(file, contents.Serialize());
}

}  // namespace

fs::path HiveFile(Hive hive) {
  const char* dir = std::getenv("VESKOLM_REGISTRY_DIR");
  const char* name = hive == Hive::LocalMachine ? "HKEY_LOCAL_MACHINE.reg" : "HKEY_CURRENT_USER.reg";
  if (dir && *dir) return fs::path(dir) / name;
  return (hive == Hive::LocalMachine ? ProgramFolder() : UserProductFolder()) / name;
}

bool KeyExists(Hive hive, const std::string& keyPath) {
  return RegistryFile::Load(HiveFile(hive)).KeyExists(keyPath);
}

std::optional<RegistryValue> QueryValue(Hive hive, const std::string& keyPath,
                                        const std::string& name) {
  return RegistryFile::Load(HiveFile(hive)).Value(keyPath, name);
}

std::vector<std::string> SubKeys(Hive hive, const std::string& keyPath) {
  return RegistryFile::Load(HiveFile(hive)).SubKeys(keyPath);
}

std::vector<std::string> ValueNames(Hive hive, const std::string& keyPath) {
  return RegistryFile::Load(HiveFile(hive)).ValueNames(keyPath);
}

std::vector<std::pair<std::string, RegistryValue>> Values(Hive hive, const std::string& keyPath) {
  return RegistryFile::Load(HiveFile(hive)).Values(keyPath);
}

bool CreateKey(Hive hive, const std::string& keyPath) {
  // RegistryFile ignores an empty path, so without this check Modify would rewrite an unchanged
  // hive and report success.
  if (RegistryFile::NormalizePath(keyPath).empty()) return false;
  return Modify(hive, [&](RegistryFile& f) {
    f.CreateKey(keyPath);
    return true;
  });
}

bool SetStringValue(Hive hive, const std::string& keyPath, const std::string& name,
                    const std::string& value) {
  if (RegistryFile::NormalizePath(keyPath).empty()) return false;
  return Modify(hive, [&](RegistryFile& f) {
    f.SetValue(keyPath, name, RegistryValue{ValueType::String, value, 0});
    return true;
  });
}

bool SetDwordValue(Hive hive, const std::string& keyPath, const std::string& name,
                   std::uint32_t value) {
  if (RegistryFile::NormalizePath(keyPath).empty()) return false;
  return Modify(hive, [&](RegistryFile& f) {
    f.SetValue(keyPath, name, RegistryValue{ValueType::Dword, "", value});
    return true;
  });
}

bool DeleteValue(Hive hive, const std::string& keyPath, const std::string& name) {
  return Modify(hive, [&](RegistryFile& f) { return f.DeleteValue(keyPath, name); });
}

bool DeleteKey(Hive hive, const std::string& keyPath) {
  return Modify(hive, [&](RegistryFile& f) { return f.DeleteKey(keyPath); });
}

bool DeleteLeafKey(Hive hive, const std::string& keyPath) {
  return Modify(hive, [&](RegistryFile& f) { return f.DeleteLeafKey(keyPath); });
}

}  // namespace veskolm::platform::registry
