// CommonLibClass: paths, file and folder operations that retry, and work folders. The single
// operations are the file-system class's own; moving and copying add the numbered names.
#include "common/CommonLibClass.h"

#include <functional>

#include "common/base/RaisedError.h"
#include "common/base/SystemError.h"
#include "common/files/DirClass.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/NoReplaceMove.h"
#include "common/files/PrivateFolder.h"

namespace veskolm::common {
namespace {

const std::string kSource = "CommonLibClass";

using NoReplaceOperation = std::function<std::uint32_t(const std::string&, const std::string&)>;

// Whether a failure says the target is taken: a copy reports 80, a move 183.
bool TargetTaken(std::uint32_t code) {
  return code == kSystemErrorFileExists || code == kSystemErrorAlreadyExists;
}

}  // namespace

std::string CommonLibClass::GetFileNameFromFullPath(const std::string& vFullPath) const {
  return DirClass::GetFileNameFromFullPath(vFullPath);
}

std::string CommonLibClass::GetPathFromFullPath(const std::string& vFullPath) const {
  return DirClass::GetPathFromFullPath(vFullPath);
}

std::string CommonLibClass::FolderFormat(const std::string& vPath) const {
  return DirClass::FolderFormat(vPath);
}

bool CommonLibClass::ExistsDir(const std::string& vPath) const {
  const std::string path = DirClass::FolderFormat(vPath);
  // A path of nothing but "/" is the root, not an empty path.
  if (path.empty()) return !vPath.empty();
  return DirClass::ExistsFile(path);
}

std::string CommonLibClass::AddYen(const std::string& vPath) const {
  return DirClass::AddYen(vPath);
}

void CommonLibClass::DeleteFile(const std::string& vFilePath, double vSecond,
                                bool vEvents) const {
  DirClass::DeleteFile(vFilePath, vSecond, vEvents);
}

std::string CommonLibClass::GetSeqFilePath(const std::string& vFilePath) const {
  const std::string folder = DirClass::GetPathFromFullPath(vFilePath);
  // A bare name lies in the current folder, so that is where its name must be free.
  return folder + DirClass::CreateFileName(DirClass::GetFileNameFromFullPath(vFilePath),
                                           folder.empty() ? "." : folder);
}

namespace {

// Runs a move or copy under the retry rule. With numbered names, a taken target makes a new
// one at once, without counting as a failure; a name that still reads as free although the
// operation found it taken counts as an ordinary failure, so the retry time still ends it.
// The name as given is tried first: the operation never replaces, so it finds out itself whether
// the name is taken, and the common case costs no look at the folder beforehand. With an
// outcome, a source that is gone ends the operation at once and the outcome says so.
std::string RetryWithTarget(const std::string& operationName, const NoReplaceOperation& operation,
                            const std::string& from, const std::string& to, double seconds,
                            bool events, bool seqName,
                            const std::function<std::string(const std::string&)>& seqFilePath,
                            MoveOutcome* outcome = nullptr) {
  std::string target = to;
  bool folderRemade = false;
  const auto argumentPart = [&] {
    return QuotedArgument("FromFileName", from) + " " + QuotedArgument("ToFileName", target);
  };
  const auto attempt = [&]() -> std::uint32_t {
    for (;;) {
      const std::uint32_t code = operation(from, target);
      if (outcome && SourceGone(code, from)) {
        outcome->sourceGone = true;
        return 0;
      }
      // The target's folder was taken as there, unlooked at, from the file before; one
      // that somebody removed meanwhile is made again.
      if ((code == kSystemErrorPathNotFound || code == kSystemErrorFileNotFound) &&
          !folderRemade) {
        folderRemade = true;
        if (DirClass::RemakeTargetFolder(DirClass::GetPathFromFullPath(target), seconds)) {
          continue;
        }
      }
      if (code == 0 || !seqName) return code;
      // A failure of another kind at the name as given, which is taken, belongs to the
      // numbered name that a look beforehand would have chosen: it is tried there.
      if (!TargetTaken(code) && !(target == to && DirClass::ExistsFile(to))) return code;
      std::string next = seqFilePath(to);
      if (next == target) return code;
      target = std::move(next);
    }
  };
  // Handed by reference: every filed file passes here, and no copy of either needs a place.
  RetryFileOperation(kSource, operationName, std::cref(argumentPart), seconds, events,
                     std::cref(attempt));
  return target;
}

}  // namespace

std::string CommonLibClass::MoveFile(const std::string& vFromFilePath,
                                     const std::string& vToFilePath, double vSecond, bool vEvents,
                                     bool vSeqName) const {
  return RetryWithTarget(
      "MoveFile", [](const std::string& from, const std::string& to) { return MoveNoReplace(from, to); },
      vFromFilePath, vToFilePath, vSecond, vEvents, vSeqName,
      [this](const std::string& path) { return GetSeqFilePath(path); });
}

std::string CommonLibClass::MoveFile(const std::string& vFromFilePath,
                                     const std::string& vToFilePath, double vSecond, bool vEvents,
                                     bool vSeqName, MoveOutcome& vOutcome) const {
  vOutcome = {};
  return RetryWithTarget(
      "MoveFile",
      [&vOutcome](const std::string& from, const std::string& to) {
        return MoveNoReplace(from, to, &vOutcome);
      },
      vFromFilePath, vToFilePath, vSecond, vEvents, vSeqName,
      [this](const std::string& path) { return GetSeqFilePath(path); }, &vOutcome);
}

std::string CommonLibClass::CopyFile(const std::string& vFromFilePath,
                                     const std::string& vToFilePath, double vSecond, bool vEvents,
                                     bool vSeqName) const {
  return RetryWithTarget("CopyFile", &CopyNoReplace, vFromFilePath, vToFilePath, vSecond, vEvents,
                         vSeqName, [this](const std::string& path) { return GetSeqFilePath(path); });
}

void CommonLibClass::CreateDirectory(const std::string& vPath, double vSecond,
                                     bool vEvents) const {
  DirClass::CreateDirectory(vPath, vSecond, vEvents);
}

void CommonLibClass::RemoveDirectory(const std::string& vPath, double vSecond,
                                     bool vEvents) const {
  DirClass::RemoveDirectory(vPath, vSecond, vEvents);
}

std::string CommonLibClass::LastDllErrorText(std::int32_t vlngDllError) const {
  return DirClass::LastDllErrorText(vlngDllError);
}

void CommonLibClass::CreateTempFolder(const std::string& vFolderPath, double vSecond,
                                      bool vDeleteFile) const {
  try {
    // Mended: a work folder that another local user had made (or a link in its place) was used
    // as it was, and what the engine wrote there (a script it then ran as root, a document it
    // then filed) could be read or replaced by that user.
    CreatePrivateFolder(vFolderPath, vSecond);
    if (!vDeleteFile) return;
    DirClass folder;
    folder.SerchFileName("*.*", vFolderPath);
    const auto names = folder.FileList();
    const auto folders = folder.PathList();
    for (std::size_t i = 0; i < names->size(); ++i) {
      DirClass::DeleteFile((*folders)[i] + (*names)[i], vSecond, false);
    }
  } catch (const RaisedError& e) {
    Raise(e.Number(), e.Source(), "CreateTempFolder:" + e.Description());
  }
}

}  // namespace veskolm::common
