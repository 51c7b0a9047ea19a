// TempFileClass: handing out free scratch-file names and deleting the files behind them.
#include "common/files/TempFileClass.h"

#include <sys/stat.h>

#include "common/base/RaisedError.h"

namespace veskolm::common {

TempFileClass::TempFileClass() : fileList_(StructuredDataClass::Create()) {}

TempFileClass::~TempFileClass() {
  // Nobody is left to hear of a file that would not go, so the walk goes on to the others
  // rather than leaving them all behind.
  try {
    fileList_->TopData();
    while (!fileList_->EndOfData()) {
      try {
        DeleteIfPresent(fileList_->CurrentDataValue());
      } catch (const RaisedError&) {
      }
      fileList_->NextData();
    }
    fileList_->Clear();
  } catch (...) {
  }
}

std::string TempFileClass::RegisterTempFile(const std::string& vFullPath) {
  const std::string folder = dir_.GetPathFromFullPath(vFullPath);
  // A bare name lies in the current folder, so that is where it must be free.
  const std::string path =
      folder + dir_.CreateFileName(dir_.GetFileNameFromFullPath(vFullPath),
                                   folder.empty() ? "." : folder);
  fileList_->AddData(path);
  return path;
}

void TempFileClass::DeleteTempFile() {
  fileList_->TopData();
  while (!fileList_->EndOfData()) {
    DeleteIfPresent(fileList_->CurrentDataValue());
    fileList_->NextData();
  }
}

void TempFileClass::DeleteIfPresent(const std::string& path) {
  // Only files count: a folder that took a recorded name is not this object's to remove, and a
  // path that cannot be looked up counts as gone.
  struct stat st;
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
  DirClass::DeleteFile(path, 5, false);
}

}  // namespace veskolm::common
