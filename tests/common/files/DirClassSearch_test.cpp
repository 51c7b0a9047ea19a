// The folder search: list mode and callback mode, subfolders, pattern lists, folder mode,
// errors, and the guards against link loops and unreadable entries.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

using Hits = std::vector<std::pair<std::string, std::string>>;  // name, folder

class Recorder : public FindFileCallback {
 public:
  void FindFile(const std::string& vFileName, const std::string& vPathName) override {
    hits.emplace_back(vFileName, vPathName);
    if (failAt != 0 && static_cast<int>(hits.size()) == failAt) throw RaisedError(999, "test", "stop");
  }
  Hits hits;
  int failAt = 0;
};

Hits ListedHits(const DirClass& dir) {
  Hits hits;
  for (std::size_t i = 0; i < dir.FileList()->size(); ++i) {
    hits.emplace_back((*dir.FileList())[i], (*dir.PathList())[i]);
  }
  return hits;
}

std::vector<std::string> Sorted(std::vector<std::string> list) {
  std::sort(list.begin(), list.end());
  return list;
}

// top: x.xdw, note.txt; top/A: y.xdw; top/A/deep: z.XDW; top/B: w.xdw
class DirClassSearchTest : public ::testing::Test {
 protected:
  DirClassSearchTest() : top_(dir_.Str(true)) {
    dir_.Write("x.xdw", "1");
    dir_.Write("note.txt", "2");
    dir_.Write("A/y.xdw", "3");
    dir_.Write("A/deep/z.XDW", "4");
    dir_.Write("B/w.xdw", "5");
  }

  // The hits in the order the search gives them: the top's, then each subfolder's with all
  // below it, subfolders in the order the listing gave them (DirList).
  Hits ExpectedXdwHits(const DirClass& dir) const {
    Hits a = {{"y.xdw", top_ + "A/"}, {"z.XDW", top_ + "A/deep/"}};
    Hits b = {{"w.xdw", top_ + "B/"}};
    Hits hits = {{"x.xdw", top_}};
    bool aFirst = (*dir.DirList())[0] == "A";
    for (auto& part : aFirst ? std::vector<Hits>{a, b} : std::vector<Hits>{b, a}) {
      hits.insert(hits.end(), part.begin(), part.end());
    }
    return hits;
  }

  TempDir dir_;
  std::string top_;
};

TEST_F(DirClassSearchTest, ListModeWithSubfoldersGivesEveryDepthInOrder) {
  DirClass dir;
  dir.SetSubDirSearchFlag(true);
  dir.SerchFileName("*.xdw", dir_.Str());  // without the trailing "/": the property adds it
  EXPECT_EQ(dir.PathName(), top_);
  EXPECT_EQ(ListedHits(dir), ExpectedXdwHits(dir));
  EXPECT_EQ(dir.FileDateList()->size(), dir.FileList()->size());
  // Direct subfolders only in DirList; every depth in AllDirList, direct ones first.
  EXPECT_EQ(Sorted(*dir.DirList()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(*dir.DirPathList(), (std::vector<std::string>{top_, top_}));
  ASSERT_EQ(dir.AllDirList()->size(), 3u);
  EXPECT_EQ((*dir.AllDirList())[2], top_ + "A/deep");
  EXPECT_EQ(Sorted({(*dir.AllDirList())[0], (*dir.AllDirList())[1]}),
            (std::vector<std::string>{top_ + "A", top_ + "B"}));
}

TEST_F(DirClassSearchTest, CallbackModeHandsOverEveryDepthAndLeavesTheListsEmpty) {
  DirClass dir;
  dir.SetSubDirSearchFlag(true);
  Recorder recorder;
  dir.SerchFileName("*.xdw", top_, "", &recorder);
  EXPECT_EQ(recorder.hits, ExpectedXdwHits(dir));
  EXPECT_TRUE(dir.FileList()->empty());
  EXPECT_TRUE(dir.FileDateList()->empty());
  EXPECT_TRUE(dir.PathList()->empty());
  EXPECT_EQ(Sorted(*dir.DirList()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Sorted(*dir.AllDirList()), (std::vector<std::string>{top_ + "A", top_ + "B"}));
  // The callback is held only while the search runs.
  dir.FindFile("late", "/");
  EXPECT_EQ(recorder.hits.size(), 4u);
}

TEST_F(DirClassSearchTest, WithoutSubfolderFlagTheSubfoldersAreListedButNotSearched) {
  DirClass dir;
  dir.SerchFileName("*.xdw", top_);
  EXPECT_EQ(ListedHits(dir), (Hits{{"x.xdw", top_}}));
  EXPECT_EQ(Sorted(*dir.DirList()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(dir.AllDirList()->size(), 2u);
}

TEST_F(DirClassSearchTest, PatternListsMatchInOrderWithoutRegardToCase) {
  dir_.Write("c.XDW", "");
  dir_.Write("README", "");
  struct Case {
    std::string patterns;
    std::vector<std::vector<std::string>> groups;  // hits, group by group (order inside free)
  };
  const Case cases[] = {
      // A file that matches two patterns is a hit twice, once per pattern.
      {"*.xdw;*.*", {{"c.XDW", "x.xdw"}, {"README", "c.XDW", "note.txt", "x.xdw"}}},
      {" *.TXT ;; ;README", {{"note.txt"}, {"README"}}},
      {"*.*", {{"README", "c.XDW", "note.txt", "x.xdw"}}},
      {"?.xdw", {{"c.XDW", "x.xdw"}}},
      {"", {}},
      {" ; ", {}},
  };
  for (const auto& c : cases) {
    DirClass dir;
    dir.SerchFileName(c.patterns, top_);
    const auto& found = *dir.FileList();
    std::size_t at = 0;
    for (const auto& group : c.groups) {
      ASSERT_LE(at + group.size(), found.size()) << c.patterns;
      std::vector<std::string> part(found.begin() + static_cast<long>(at),
                                    found.begin() + static_cast<long>(at + group.size()));
      EXPECT_EQ(Sorted(part), group) << c.patterns;
      at += group.size();
    }
    EXPECT_EQ(at, found.size()) << c.patterns;
    // The subfolders are listed whatever the patterns are.
    EXPECT_EQ(dir.DirList()->size(), 2u) << c.patterns;
  }
}

TEST_F(DirClassSearchTest, EmptyPatternListStillVisitsTheSubfolders) {
  DirClass dir;
  dir.SetSubDirSearchFlag(true);
  dir.SerchFileName("", top_);
  EXPECT_TRUE(dir.FileList()->empty());
  EXPECT_EQ(Sorted(*dir.AllDirList()), (std::vector<std::string>{top_ + "A", top_ + "A/deep", top_ + "B"}));
}

TEST_F(DirClassSearchTest, FolderModeFindsFolders) {
  DirClass dir;
  dir.SerchFileName("*", top_, "FOLDER");
  EXPECT_EQ(Sorted(*dir.FileList()), (std::vector<std::string>{"A", "B"}));
  dir.SetSubDirSearchFlag(true);
  dir.SerchFileName("d*", "", "FOLDER");
  EXPECT_EQ(ListedHits(dir), (Hits{{"deep", top_ + "A/"}}));
  // Only the exact upper-case word selects folder mode.
  dir.SerchFileName("*", "", "folder");
  EXPECT_EQ(Sorted(*dir.FileList()),
            (std::vector<std::string>{"note.txt", "w.xdw", "x.xdw", "y.xdw", "z.XDW"}));
}

TEST_F(DirClassSearchTest, DateListHoldsTheLocalLastWriteTimeAsFound) {
  ScopedEnv tz("TZ", "UTC");
  tzset();
  const auto setTime = [](const std::string& path, std::time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  constexpr std::time_t kFound = 1728551103;  // 2024-10-10 09:05:03 UTC
  setTime(dir_.File("x.xdw"), kFound);
  setTime(dir_.File("note.txt"), kFound + 60);
  // A folder busy enough for its times to be read beside the walk, each file with its own time.
  constexpr int kBusy = 150;
  for (int i = 0; i < kBusy; ++i) {
    const std::string name = "busy/" + std::to_string(i) + ".xdw";
    dir_.Write(name, "");
    setTime(dir_.File(name), kFound + 3600 * i);
  }

  DirClass dir;
  dir.SetSubDirSearchFlag(true);
  dir.SerchFileName("x.xdw;note.txt;*.xdw", top_);
  // What happens to the hits after the search does not change the times it found.
  setTime(dir_.File("x.xdw"), kFound + 86400);
  fs::remove(dir_.File("note.txt"));
  for (int i = 0; i < kBusy; ++i) setTime(dir_.File("busy/" + std::to_string(i) + ".xdw"), 0);

  const auto dates = dir.FileDateList();
  ASSERT_EQ(dates->size(), dir.FileList()->size());
  EXPECT_EQ((*dates)[0], "2024/10/10 09:05:03");
  EXPECT_EQ((*dates)[1], "2024/10/10 09:06:03");
  char expected[32];
  int busy = 0;
  for (std::size_t i = 0; i < dates->size(); ++i) {
    const std::string& name = (*dir.FileList())[i];
    if ((*dir.PathList())[i] != top_ + "busy/") continue;
    const std::time_t when = kFound + 3600 * std::stoi(name);
    std::strftime(expected, sizeof expected, "%Y/%m/%d %H:%M:%S", std::gmtime(&when));
    EXPECT_EQ((*dates)[i], expected) << name;
    ++busy;
  }
  EXPECT_EQ(busy, kBusy);
  EXPECT_EQ(dir.FileDateList(), dates);
  dir.SerchFileName("*.txt");
  EXPECT_TRUE(dir.FileDateList()->empty());
  unsetenv("TZ");
  tzset();
}

// A search that ends with an error still has a time for every hit it listed.
TEST_F(DirClassSearchTest, DateListKeepsPaceWithTheHitsOfAnEndedSearch) {
  for (int i = 0; i < 100; ++i) dir_.Write(std::to_string(i) + ".xdw", "");
  // A folder too deep to be named by its path cannot be listed, whoever searches.
  int fd = ::open(dir_.Str().c_str(), O_RDONLY | O_DIRECTORY);
  const std::string level(250, 'd');
  for (std::size_t depth = 0; depth * level.size() < 4200; ++depth) {
    ASSERT_EQ(::mkdirat(fd, level.c_str(), 0700), 0);
    const int next = ::openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = next;
  }
  ::close(fd);
  DirClass dir;
  dir.SetSubDirSearchFlag(true);
  EXPECT_THROW(dir.SerchFileName("*.xdw", top_), RaisedError);
  EXPECT_GE(dir.FileList()->size(), 101u);
  EXPECT_EQ(dir.FileDateList()->size(), dir.FileList()->size());
}

TEST_F(DirClassSearchTest, EachSearchMakesNewListsAndClearDropsThem) {
  DirClass dir;
  dir.SerchFileName("*.xdw", top_);
  auto kept = dir.FileList();
  dir.SerchFileName("*.txt");
  EXPECT_EQ(*kept, (std::vector<std::string>{"x.xdw"}));
  EXPECT_EQ(*dir.FileList(), (std::vector<std::string>{"note.txt"}));
  EXPECT_EQ(dir.FileName(), "*.txt");

  dir.Clear();
  EXPECT_EQ(dir.FileList(), nullptr);
  EXPECT_EQ(dir.AllDirList(), nullptr);
  EXPECT_EQ(dir.LockFileNo(), nullptr);
  EXPECT_EQ(dir.FileName(), "");
  EXPECT_EQ(dir.PathName(), "");
  EXPECT_FALSE(dir.SubDirSearchFlag());
  dir.SetPathName("");
  EXPECT_EQ(dir.PathName(), "/");
}

TEST_F(DirClassSearchTest, EmptyFolderTextSearchesTheCurrentFolder) {
  auto before = fs::current_path();
  fs::current_path(dir_.Path());
  DirClass dir;
  dir.SetFileName("*.xdw");
  dir.SetSubDirSearchFlag(true);
  dir.SerchFileName();
  fs::current_path(before);
  ASSERT_EQ(dir.FileList()->size(), 4u);
  EXPECT_EQ((*dir.FileList())[0], "x.xdw");
  EXPECT_EQ((*dir.PathList())[0], "");
  EXPECT_EQ(Sorted(*dir.PathList()), (std::vector<std::string>{"", "A/", "A/deep/", "B/"}));
}

TEST_F(DirClassSearchTest, AMissingFolderRaisesWithTheListedText) {
  struct Case {
    std::string patterns;
    std::string argument;
  };
  const Case cases[] = {
      {" ;*.xdw;*.txt", "\r\n File = \"" + top_ + "none/*.xdw\""},
      {"", "\r\n Folder = \"" + top_ + "none/*\""},
  };
  for (const auto& c : cases) {
    DirClass dir;
    try {
      dir.SerchFileName(c.patterns, top_ + "none");
      ADD_FAILURE() << "no error";
    } catch (const RaisedError& error) {
      EXPECT_EQ(error.Number(), kErrFileOperation);
      EXPECT_EQ(error.Description(), "SerchFileName(3)指定されたパスが見つかりません。" + c.argument);
    }
  }
}

TEST_F(DirClassSearchTest, AnErrorOfTheCallbackEndsTheSearch) {
  DirClass dir;
  dir.SetSubDirSearchFlag(true);
  Recorder recorder;
  recorder.failAt = 2;
  EXPECT_THROW(dir.SerchFileName("*.xdw", top_, "", &recorder), RaisedError);
  EXPECT_EQ(recorder.hits.size(), 2u);
  dir.FindFile("after", "/");
  EXPECT_EQ(recorder.hits.size(), 2u);
}

TEST_F(DirClassSearchTest, LinksAreFollowedButNeverIntoALoop) {
  TempDir other;
  other.Write("linked.xdw", "");
  fs::create_directory_symlink(other.Path(), dir_.Path() / "B/link");
  fs::create_directory_symlink(dir_.Path(), dir_.Path() / "A/deep/back-to-top");
  fs::create_directory_symlink(dir_.Path() / "A", dir_.Path() / "A/deep/back-to-A");
  fs::create_symlink(dir_.Path() / "x.xdw", dir_.Path() / "alias.xdw");
  fs::create_symlink(dir_.Path() / "gone.xdw", dir_.Path() / "dangling.xdw");

  // The link to a file is a hit, the link whose target is gone is not; the link to a folder
  // elsewhere is searched, the links back up are not searched again.
  const std::vector<std::string> expected = {"alias.xdw", "linked.xdw", "w.xdw", "x.xdw", "y.xdw", "z.XDW"};
  auto names = [](const Hits& hits) {
    std::vector<std::string> list;
    for (const auto& hit : hits) list.push_back(hit.first);
    return Sorted(list);
  };
  DirClass dir;
  dir.SetSubDirSearchFlag(true);
  dir.SerchFileName("*.xdw", top_);
  EXPECT_EQ(names(ListedHits(dir)), expected);
  Recorder recorder;
  dir.SerchFileName("", "", "", &recorder);
  EXPECT_EQ(names(recorder.hits), expected);
}

TEST_F(DirClassSearchTest, SpecialCharactersAndJapaneseNamesPassThrough) {
  dir_.Write("請求書 2026;a.XDW", "");
  DirClass dir;
  dir.SerchFileName("請求書*.xdw", top_);
  EXPECT_EQ(*dir.FileList(), (std::vector<std::string>{"請求書 2026;a.XDW"}));
}

}  // namespace
}  // namespace veskolm::common
