// MOVE_FILE_USING_QUEUE: moves one file out of a folder that several programs, on this machine
// or on others sharing the folders, take files from, so that no two take the same file. The
// programs exclude each other with a folder ".lock" in a lock-base folder they agree on: creating
// a folder that exists fails, on a local disk as on a network share, which makes its creation
// the test-and-set; whoever created it holds the lock until removing it. Nobody records the
// holder, so a lock left behind by a program that died holds off everyone until it is removed.
// Argument n of a call is element n + 2 of the match.
#include <sys/stat.h>

#include <exception>
#include <new>
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/CommonLibClass.h"
#include "common/files/DirClass.h"

namespace veskolm::appmacro {
namespace {

constexpr std::string_view kMoveFileUsingQueuePattern =
    R"(/\%MOVE_FILE_USING_QUEUE\((.+?),(.+?),(.+?),(.+?)(?:,(.+?))?(?:,(.+?))?\)$/k)";

const char kSource[] = "AppMacroReplaceClass";
const char kLockFolderName[] = ".lock";
constexpr int kLockAttempts = 15;
constexpr std::int32_t kLockPauseMilliseconds = 200;
constexpr double kUnlockRetrySeconds = 3;
const char kNoFile[] = "ファイルが見つかりません。";
const char kTimedOut[] = "タイムアウトが発生しました。";

// One move, no retry: True when the file was moved; False when it could not be (its
// destination name is taken, another program took or holds the file), so that the next
// candidate is tried.
bool TryMoveFile(const std::string& vFrom, const std::string& vTo) {
  try {
    common::DirClass::MoveFile(vFrom, vTo, 0, false);
    return true;
  } catch (const common::RaisedError&) {
    return false;
  }
}

// The candidates in the order they are tried: as the search found them, or sorted by name
// ("FILE") or last-write time ("DATE"), descending for "DESC". Each is a full path and a name.
std::vector<std::pair<std::string, std::string>> Candidates(const common::DirClass& dir,
                                                            const std::string& vSortTarget,
                                                            const std::string& vOrder) {
  const auto& names = *dir.FileList();
  const auto& folders = *dir.PathList();
  std::vector<std::pair<std::string, std::string>> candidates;
  if (vSortTarget != "DATE" && vSortTarget != "FILE") {
    for (std::size_t i = 0; i < names.size(); ++i) {
      candidates.emplace_back(folders[i] + names[i], names[i]);
    }
    return candidates;
  }
  const auto& times = *dir.FileDateList();
  const common::StructuredDataPtr sorted = common::StructuredDataClass::Create();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const common::StructuredDataPtr file = sorted->CreateThread(folders[i] + names[i]);
    file->AddData(names[i], "N");
    file->AddData(times[i], "D");
  }
  sorted->SortEx(vOrder == "DESC" ? "DEC" : "ASC", vSortTarget == "DATE" ? "D" : "N", "String");
  for (const std::string& path : sorted->RefDataKey()) {
    candidates.emplace_back(path, sorted->Thread(path)->DataValue("N"));
  }
  return candidates;
}

}  // namespace

std::string AppMacroReplaceClass::MoveFileUsingQueue(const std::string& vString) {
  std::string result = BeginKeyword(vString);
  const common::QxRegexpResult match = MatchMacroArguments(kMoveFileUsingQueuePattern, vString);
  if (!macro::HasGroups(match, 6)) return result;
  const std::vector<std::string>& a = *match;

  std::string stage = "Step1";
  std::string lockFolder;
  bool locked = false;
  // The lock is released outside the trap: when it cannot be removed, that error ends the
  // evaluation as it stands.
  const auto unlock = [&] {
    locked = false;
    common::DirClass::RemoveDirectory(lockFolder, kUnlockRetrySeconds, false);
  };
  const auto fail = [&](long vNumber, const std::string& vDescription) {
    // Mended: the lock folder was removed on any error, also when the lock was never taken,
    // which took away the lock of the program holding it and let a third one in beside it.
    if (locked) unlock();
    common::Raise(common::kErrTreeKey, kSource,
                  "ErrNo=" + std::to_string(vNumber) + " " + stage + " " + vDescription +
                      "(MoveFileUsingQueue)");
  };
  try {
    result.clear();
    lockFolder = common::DirClass::AddYen(a[6]) + kLockFolderName;

    stage = "Step2";
    for (int attempt = 1; attempt <= kLockAttempts && !locked; ++attempt) {
      // One plain creation, never of missing levels above: a lock-base folder that does not
      // exist makes every attempt fail.
      locked = ::mkdir(lockFolder.c_str(), 0777) == 0;
      if (!locked) commonLib_.SleepWait(kLockPauseMilliseconds);
    }
    if (!locked) {
      // Mended: the timeout did not say which lock it waited on, and a lock left behind by a
      // program that died holds off every caller until someone removes that folder.
      for (const char* target : {"Msg1", "Msg2"}) {
        WriteMessage(std::string(kTimedOut) + " キューのロックフォルダ = " + lockFolder, target,
                     "WAR");
      }
      return Succeed(kTimedOut);
    }

    stage = "Step6";
    common::DirClass dir;
    dir.SetSubDirSearchFlag(false);
    dir.SetFileName(a[4]);
    dir.SetPathName(a[3]);
    dir.SerchFileName();

    stage = "Step7";
    result = kNoFile;
    for (const auto& [path, name] : Candidates(dir, a[7], a[8])) {
      const std::string to = common::DirClass::AddYen(a[5]) + name;
      if (TryMoveFile(path, to)) {
        result = to;
        break;
      }
    }
  } catch (const common::RaisedError& error) {
    fail(error.Number(), error.Description());
  } catch (const std::bad_alloc&) {
    fail(common::kErrOutOfMemory, common::RuntimeErrorText(common::kErrOutOfMemory));
  } catch (const std::exception&) {
    fail(common::kErrInvalidArgument, common::RuntimeErrorText(common::kErrInvalidArgument));
  }
  unlock();
  return Succeed(result);
}

}  // namespace veskolm::appmacro
