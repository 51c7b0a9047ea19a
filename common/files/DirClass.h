// The file-system class of the common library: folder search, collision-free names, file
// operations that retry, file times, special folders, checks that an input file is complete,
// lock files and the control-byte filter. Every user creates its own instance; instances share
// nothing and are used by one thread at a time.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/UniqueFd.h"
#include "common/files/FindFileCallback.h"

namespace veskolm::common {

// A result list of the search, shared with callers that keep it: a new search makes new lists.
using TextList = std::vector<std::string>;
// Held lock files by path (paths compared exactly, as the file system compares them).
using LockFileRegistry = std::map<std::string, UniqueFd>;

class DirClass : public FindFileCallback {
 public:
  DirClass();
  ~DirClass() override;
  DirClass(const DirClass&) = delete;
  DirClass& operator=(const DirClass&) = delete;

  // The pattern list: wildcard patterns separated by ";".
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& value) { fileName_ = value; }
  // The folder to search; setting it appends "/" when missing (an empty text becomes "/").
  const std::string& PathName() const { return pathName_; }
  void SetPathName(const std::string& value);

  // Results of the last search; null after Clear until the next search. FileList, FileDateList
  // and PathList are parallel (name, last-write time "yyyy/mm/dd hh:nn:ss", folder with "/");
  // so are DirList and DirPathList (direct subfolders of the searched folder and that folder).
  std::shared_ptr<TextList> FileList() const { return fileList_; }
  // Each time is the one the search read when it found the hit; they are written as texts when
  // the list is first asked for (most callers never ask). A hit whose time could not be read
  // has the empty text.
  std::shared_ptr<TextList> FileDateList() const;
  std::shared_ptr<TextList> PathList() const { return pathList_; }
  std::shared_ptr<TextList> DirPathList() const { return dirPathList_; }
  std::shared_ptr<TextList> DirList() const { return dirList_; }
  // Full paths (without "/") of the subfolders found, every depth in list mode with subfolders.
  std::shared_ptr<TextList> AllDirList() const { return allDirList_; }
  std::shared_ptr<LockFileRegistry> LockFileNo() const { return lockFileNo_; }

  bool SubDirSearchFlag() const { return subDirSearchFlag_; }
  void SetSubDirSearchFlag(bool value) { subDirSearchFlag_ = value; }

  // Searches PathName (and with SubDirSearchFlag every folder below) for files, or for folders
  // when vFolder is exactly "FOLDER", whose names match a pattern of FileName. Non-empty
  // vFileName and vPathName replace FileName and PathName first. Without a callback the hits
  // fill the result lists; with one, each hit of every depth goes to its FindFile instead.
  // Raises 6800 when a folder cannot be listed; an error of the callback ends the search.
  void SerchFileName(const std::string& vFileName = "", const std::string& vPathName = "",
                     const std::string& vFolder = "", FindFileCallback* vWithEvent = nullptr);
  // Forwards a hit to the callback of the running search; does nothing without one.
  void FindFile(const std::string& vFileName, const std::string& vPathName) override;

  // A name not yet taken in vPathName: vFileName itself, else "name_0001.ext", "name_0002.ext"
  // and so on ("name_0001" for a name without extension). Raises 6 when every suffix up to
  // 32766 is taken.
  static std::string CreateFileName(const std::string& vFileName, const std::string& vPathName);
  // A folder path not yet taken: vFolderName itself, else vFolderName & "_0001" and so on.
  static std::string CreateFolderName(const std::string& vFolderName);
  // The text after the last "."; the whole text when there is none.
  static std::string GetFileTypeString(const std::string& vFileName);
  // The text before the last "."; the whole text when there is none.
  static std::string GetBeforeFileTypeString(const std::string& vFileName);
  // The text with a trailing "/" (the empty text gives "/").
  static std::string AddYen(const std::string& vPathName);
  // AddYen of the folder followed by the name, made in one piece.
  static std::string PathInFolder(const std::string& vPathName, std::string_view vName);

  // The folder of the system's own programs.
  static std::string GetSystemFolder();
  // The special folder of an own folder number (0 to 30), without trailing "/"; the empty text
  // for a folder that has no counterpart here or does not exist.
  static std::string GetSpecialFolder(std::int16_t FolderNo);

  // Empties the instance: the seven lists are released (lock files held stay on disk), the
  // properties reset. Afterwards LockFile answers False.
  void Clear();

  // Whether anything (a folder, a link included) exists at the path.
  static bool ExistsFile(const std::string& path);
  // Whether a folder exists at the path.
  static bool ExistsDir(const std::string& path);
  // The same as DelYen.
  static std::string FolderFormat(const std::string& vString);
  // The text without its trailing "/" characters.
  static std::string DelYen(const std::string& vPathName);
  // The text after the last "/"; the whole text when there is none.
  static std::string GetFileNameFromFullPath(const std::string& fullPath);
  // The text up to and including the last "/"; the empty text when there is none.
  static std::string GetPathFromFullPath(const std::string& fullPath);
  // Creates every missing level of the folder path, each level's name cleaned with
  // DeleteCanNotUseFileName, and answers the path as created (without trailing "/"). Raises
  // 6800 when a level cannot be created within vRetrySec.
  static std::string CreateFolder(const std::string& path, double vRetrySec);
  // CreateFolder for the target of a move or copy: a folder that this thread's last target
  // was found or made in is taken as there without a look, since a run files one file after
  // another into it. A move or copy that then fails for want of it calls RemakeTargetFolder.
  static std::string CreateTargetFolder(const std::string& path, double vRetrySec);
  // Makes the folder again when it is the one CreateTargetFolder took as there and it is gone
  // now: True when it was made anew (the operation may be tried again), False when it is not
  // that folder or it is there. Raises 6800 as CreateFolder does.
  static bool RemakeTargetFolder(const std::string& folder, double vRetrySec);
  // Makes the folder the process's current folder, retrying; raises 6800.
  static void ChangeFolder(const std::string& vPathFolderName, double vSecond, bool vEvents);
  // The text without the characters file names may not hold ("\/:*?"<>|", CR, LF, TAB),
  // blanks removed at both ends.
  static std::string DeleteCanNotUseFileName(const std::string& vPathFileName);

  // True when the file's size stays the same over vCount samples 500 ms apart; False when it
  // changes or cannot be read.
  static bool FileSizeCheck(const std::string& vFileName, std::int16_t vCount);
  // True as soon as OpenCheck succeeds within vSecond seconds (tried every 100 ms).
  static bool RetryOpenCheck(const std::string& vFileName, std::int32_t vSecond);
  // True when no other process has the file open for writing at this moment; False for a file
  // that is missing, cannot be opened or is not a file.
  static bool OpenCheck(const std::string& vFileName);

  // Retrying file operations (every 100 ms for vSecond seconds, with vEvents the front end's
  // events handled in between); each raises 6800 after its last failed attempt.
  static void DeleteFile(const std::string& vFilePath, double vSecond, bool vEvents);
  // Moves or renames a file or folder; an existing target is never replaced.
  static void MoveFile(const std::string& vFromFilePath, const std::string& vToFilePath,
                       double vSecond, bool vEvents);
  static void CreateDirectory(const std::string& vPath, double vSecond, bool vEvents);
  // Removes an empty folder.
  static void RemoveDirectory(const std::string& vPath, double vSecond, bool vEvents);
  // The system's message for a system error code, with its line break; empty when it has none.
  static std::string LastDllErrorText(std::int32_t vlngDllError);

  // Writes a copy of fileNameOrg to fileNameNew without its control bytes (TAB, CR, LF and
  // double-byte characters stay). Raises 53 for a missing source, 6500 when it cannot be opened
  // in 31 attempts.
  static void RemoveCtrlChar(const std::string& fileNameOrg, const std::string& fileNameNew);
  // Takes the lock file at vFilePath: True when this call created it, False when it exists or
  // cannot be created.
  bool LockFile(const std::string& vFilePath);
  // Releases and deletes a lock file this instance holds; raises nothing.
  void UnLockFile(const std::string& vFilePath);

  // The text up to its first NUL character.
  static std::string StripNull(const std::string& strOrg);
  // File times as the general date-time text, local time; up to 16 attempts 200 ms apart, then
  // 6500 with the last failure's description. The Sub companions make one attempt and raise 6800.
  static std::string GetFileTimeCreation(const std::string& vFileName);
  static std::string GetFileTimeCreationSub(const std::string& vFileName);
  static std::string GetFileTimeLastAccess(const std::string& vFileName);
  static std::string GetFileTimeLastAccessSub(const std::string& vFileName);
  static std::string GetFileTimeLastWrite(const std::string& vFileName);
  static std::string GetFileTimeLastWriteSub(const std::string& vFileName);

 private:
  class Search;

  std::string fileName_;
  std::string pathName_;
  bool subDirSearchFlag_ = false;
  std::shared_ptr<TextList> fileList_;
  mutable std::shared_ptr<TextList> fileDateList_;
  // Times of the hits that FileDateList has yet to write as texts; none for a time that could
  // not be read.
  mutable std::vector<std::optional<struct timespec>> pendingDates_;
  std::shared_ptr<TextList> pathList_;
  std::shared_ptr<TextList> dirPathList_;
  std::shared_ptr<TextList> dirList_;
  std::shared_ptr<TextList> allDirList_;
  std::shared_ptr<LockFileRegistry> lockFileNo_;
  FindFileCallback* callback_ = nullptr;
};

}  // namespace veskolm::common
