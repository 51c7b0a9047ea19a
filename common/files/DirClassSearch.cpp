// DirClass: the folder search. Each folder is read once; its hits are taken from that one
// reading pattern by pattern, so the order is the same as listing the folder once per pattern
// (hits of the first pattern, then of the second ...), followed by the subfolders in listing
// order, each with everything below it.
#include "common/files/DirClass.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

#include "common/base/CaseFold.h"
#include "common/base/SystemError.h"
#include "common/base/TrimBlanks.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/HitTimeReader.h"
#include "common/files/WildcardPattern.h"
#include "common/tree/SplitClass.h"

namespace veskolm::common {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

enum class EntryKind { kFile, kFolder, kUnreadable };

struct Entry {
  std::string name;
  EntryKind kind;
  // The last-write time, when the kind had to be read from the entry's attributes already.
  HitTime lastWrite;
};

struct FolderId {
  bool known;
  dev_t device;
  ino_t inode;
  bool SameAs(const FolderId& other) const {
    return known && other.known && device == other.device && inode == other.inode;
  }
};

}  // namespace

class DirClass::Search {
 public:
  // List mode fills `fileList` and `pathList` and, for the date list, `dates`.
  Search(std::vector<WildcardPattern> patterns, bool folderMode, bool recurse,
         FindFileCallback* callback, TextList& fileList, TextList& pathList,
         std::vector<HitTime>& dates)
      : patterns_(std::move(patterns)), folderMode_(folderMode), recurse_(recurse),
        callback_(callback), fileList_(fileList), pathList_(pathList), dates_(dates) {}

  // Searches the top folder; its direct subfolders go to the three folder lists.
  void Top(const std::string& folder, TextList& dirList, TextList& dirPathList, TextList& allDirList) {
    std::vector<std::string> subfolders;
    if (!ReadFolder(folder, subfolders)) return;
    for (const auto& name : subfolders) {
      dirList.push_back(name);
      allDirList.push_back(folder + name);
      dirPathList.push_back(folder);
    }
    Descend(folder, subfolders, callback_ ? nullptr : &allDirList);
    chain_.pop_back();
  }

 private:
  // Below the top, list mode gathers every subfolder in `allDirList`; callback mode none.
  void Below(const std::string& folder, TextList* allDirList) {
    std::vector<std::string> subfolders;
    if (!ReadFolder(folder, subfolders)) return;
    if (allDirList) {
      for (const auto& name : subfolders) allDirList->push_back(folder + name);
    }
    Descend(folder, subfolders, allDirList);
    chain_.pop_back();
  }

  void Descend(const std::string& folder, const std::vector<std::string>& subfolders,
               TextList* allDirList) {
    if (!recurse_) return;
    for (const auto& name : subfolders) Below(folder + name + "/", allDirList);
  }

  [[noreturn]] void RaiseListingError(const std::string& folder, std::uint32_t code) {
    std::string argument = patterns_.empty()
                               ? " " + QuotedArgument("Folder", folder + "*")
                               : " " + QuotedArgument("File", folder + patterns_.front().Pattern());
    RaiseFileOperationError("DirClass", "SerchFileName", code, argument);
  }

  // Reads one folder, delivers its hits and answers its subfolders; the folder joins the chain
  // of folders being searched (the caller takes it off again). Answers false for a folder that
  // is already being searched further up (a link leading back), which is not read again.
  bool ReadFolder(const std::string& folder, std::vector<std::string>& subfolders) {
    const std::string listed = folder.empty() ? "." : folder;
    int fd = ::open(listed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      int error = errno;
      std::uint32_t code = SystemErrorCode(
          error, folder + (patterns_.empty() ? std::string("*") : patterns_.front().Pattern()));
      if (code == kSystemErrorFileNotFound) {
        chain_.push_back(FolderId{false, 0, 0});
        return true;  // nothing there to list
      }
      RaiseListingError(folder, code);
    }
    DirHandle dir(::fdopendir(fd));
    if (!dir) {
      int error = errno;
      ::close(fd);
      RaiseListingError(folder, SystemErrorCode(error, folder));
    }
    struct stat self;
    if (::fstat(fd, &self) == 0) {
      FolderId id{true, self.st_dev, self.st_ino};
      for (const auto& above : chain_) {
        if (above.SameAs(id)) return false;
      }
      chain_.push_back(id);
    } else {
      chain_.push_back(FolderId{false, 0, 0});
    }

    std::vector<Entry> entries;
    while (struct dirent* item = ::readdir(dir.get())) {
      const char* name = item->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      Entry entry{name, EntryKind::kFile, std::nullopt};
      if (item->d_type == DT_DIR) {
        entry.kind = EntryKind::kFolder;
      } else if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
        // A link is what it leads to; an entry whose attributes cannot be read is no hit.
        struct stat st;
        if (::fstatat(fd, name, &st, 0) != 0) {
          entry.kind = EntryKind::kUnreadable;
        } else {
          entry.kind = S_ISDIR(st.st_mode) ? EntryKind::kFolder : EntryKind::kFile;
          entry.lastWrite = st.st_mtim;
        }
      }
      entries.push_back(std::move(entry));
    }

    DeliverHits(fd, folder, entries);
    for (const auto& entry : entries) {
      if (entry.kind == EntryKind::kFolder) subfolders.push_back(entry.name);
    }
    return true;
  }

  // A hit's time is read as the search finds it, not when the caller reads the list: a file
  // that changes or goes in between must not show a time it never had when it was found.
  void DeliverHits(int fd, const std::string& folder, const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    std::vector<HitTime> known;
    if (patterns_.empty()) return;
    const EntryKind wanted = folderMode_ ? EntryKind::kFolder : EntryKind::kFile;
    std::vector<std::string> folded(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].kind == wanted) folded[i] = FoldCase(entries[i].name);
    }
    for (const auto& pattern : patterns_) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.kind != wanted || !pattern.MatchesFolded(folded[i])) continue;
        if (callback_) {
          callback_->FindFile(entry.name, folder);
          continue;
        }
        fileList_.push_back(entry.name);
        pathList_.push_back(folder);
        names.push_back(entry.name);
        known.push_back(entry.lastWrite);
      }
    }
    if (!names.empty()) dates_.Add(fd, std::move(names), std::move(known));
  }

  std::vector<WildcardPattern> patterns_;
  bool folderMode_;
  bool recurse_;
  FindFileCallback* callback_;
  TextList& fileList_;
  TextList& pathList_;
  HitTimeReader dates_;
  // The folders being searched, from the top down to the current one.
  std::vector<FolderId> chain_;
};

void DirClass::SerchFileName(const std::string& vFileName, const std::string& vPathName,
                             const std::string& vFolder, FindFileCallback* vWithEvent) {
  if (!vFileName.empty()) fileName_ = vFileName;
  if (!vPathName.empty()) SetPathName(vPathName);
  fileList_ = std::make_shared<TextList>();
  fileDateList_ = std::make_shared<TextList>();
  pendingDates_.clear();
  pathList_ = std::make_shared<TextList>();
  dirPathList_ = std::make_shared<TextList>();
  dirList_ = std::make_shared<TextList>();
  allDirList_ = std::make_shared<TextList>();

  std::vector<WildcardPattern> patterns;
  SplitClass fields;
  fields.SplitD(fileName_, ";");
  for (long i = 1; i <= fields.ItemCount(); ++i) {
    std::string pattern = TrimBlanks(fields.Item(i));
    if (!pattern.empty()) patterns.emplace_back(pattern);
  }

  // The callback is held only while the search runs, also when it ends with an error.
  struct HeldCallback {
    FindFileCallback*& slot;
    ~HeldCallback() { slot = nullptr; }
  } held{callback_};
  callback_ = vWithEvent;

  Search search(std::move(patterns), vFolder == "FOLDER", subDirSearchFlag_, vWithEvent,
                *fileList_, *pathList_, pendingDates_);
  search.Top(pathName_, *dirList_, *dirPathList_, *allDirList_);
}

}  // namespace veskolm::common
