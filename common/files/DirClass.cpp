// DirClass: construction, the search properties, Clear and the lock files.
#include "common/files/DirClass.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "common/base/RaisedError.h"
#include "common/files/FileSystemCalls.h"
#include "common/files/FileTimeText.h"

namespace veskolm::common {

DirClass::DirClass()
    : fileList_(std::make_shared<TextList>()),
      fileDateList_(std::make_shared<TextList>()),
      pathList_(std::make_shared<TextList>()),
      dirPathList_(std::make_shared<TextList>()),
      dirList_(std::make_shared<TextList>()),
      allDirList_(std::make_shared<TextList>()),
      lockFileNo_(std::make_shared<LockFileRegistry>()) {}

DirClass::~DirClass() = default;

void DirClass::SetPathName(const std::string& value) { pathName_ = AddYen(value); }

std::shared_ptr<TextList> DirClass::FileDateList() const {
  if (fileDateList_ && !pendingDates_.empty()) {
    fileDateList_->reserve(fileDateList_->size() + pendingDates_.size());
    for (const auto& time : pendingDates_) {
      fileDateList_->push_back(time ? FileDateText(*time) : "");
    }
  }
  pendingDates_.clear();
  return fileDateList_;
}

void DirClass::FindFile(const std::string& vFileName, const std::string& vPathName) {
  if (callback_) callback_->FindFile(vFileName, vPathName);
}

void DirClass::Clear() {
  fileList_.reset();
  fileDateList_.reset();
  pendingDates_.clear();
  pathList_.reset();
  dirPathList_.reset();
  dirList_.reset();
  allDirList_.reset();
  // Lock files stay on disk, so the locks stay taken; only our descriptors of them close.
  lockFileNo_.reset();
  fileName_.clear();
  pathName_.clear();
  subDirSearchFlag_ = false;
}

bool DirClass::LockFile(const std::string& vFilePath) {
  if (!lockFileNo_ || lockFileNo_->count(vFilePath) != 0) return false;
  // O_EXCL makes the test for an existing lock and its creation one step, so two takers can
  // never both win.
  UniqueFd fd(sys::Open(vFilePath.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
  if (!fd) return false;
  lockFileNo_->emplace(vFilePath, std::move(fd));
  return true;
}

void DirClass::UnLockFile(const std::string& vFilePath) {
  if (!lockFileNo_) return;
  auto held = lockFileNo_->find(vFilePath);
  if (held == lockFileNo_->end()) return;
  held->second.Reset();
  try {
    DeleteFile(vFilePath, 3, false);
  } catch (const RaisedError&) {
    return;
  }
  lockFileNo_->erase(held);
}

}  // namespace veskolm::common
