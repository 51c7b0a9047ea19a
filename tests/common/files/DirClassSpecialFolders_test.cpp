// Special folders on the XDG folders, pointed at temporary folders through the environment.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/DirClass.h"
#include "support/TempDir.h"

namespace veskolm::common {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

TEST(DirClassSpecialFoldersTest, MapsTheFolderNumbersOntoTheXdgFolders) {
  TempDir dir;
  ScopedEnv home("HOME", dir.Str());
  ScopedEnv config("XDG_CONFIG_HOME", dir.File("config"));
  // The lookup for number 30 skips the relative entry, takes the first absolute one and drops its
  // trailing slash, so dir/etc/ becomes dir/etc and /etc/xdg is not reached.
  ScopedEnv configDirs("XDG_CONFIG_DIRS", "relative/ignored:" + dir.File("etc") + "/:/etc/xdg");
  // One entry goes through $HOME and the other is absolute, so both forms must resolve; the
  // leading # line has to be passed over.
  dir.Write("config/user-dirs.dirs",
            "# written by xdg-user-dirs-update\n"
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            "XDG_DOCUMENTS_DIR=\"" + dir.File("docs") + "\"\n");
  fs::create_directories(dir.Path() / "Schreibtisch");
  fs::create_directories(dir.Path() / "docs");

  struct Case {
    std::int16_t number;
    std::string folder;
  };
  // Numbers 11, 12, -1 and 31 share the desktop folder. A number without a folder gives an empty
  // string, not an error.
  const Case cases[] = {
      {1, dir.File("config")},
      {30, dir.File("etc")},
      {11, dir.File("Schreibtisch")},
      {12, dir.File("Schreibtisch")},
      {-1, dir.File("Schreibtisch")},
      {31, dir.File("Schreibtisch")},
      {21, dir.File("docs")},
      {29, ""},  // no templates folder defined
      {2, ""},   // the Recycle Bin has no path
      {24, ""},  // no Start menu here
  };
  for (const auto& c : cases) EXPECT_EQ(DirClass::GetSpecialFolder(c.number), c.folder) << c.number;
  EXPECT_EQ(DirClass::GetSystemFolder(), "/usr/bin");
}

TEST(DirClassSpecialFoldersTest, DefaultsWithoutTheXdgVariables) {
  TempDir dir;
  ScopedEnv home("HOME", dir.Str());
  // An empty variable counts as unset, so the defaults under HOME and /etc/xdg apply.
  ScopedEnv config("XDG_CONFIG_HOME", "");
  ScopedEnv configDirs("XDG_CONFIG_DIRS", "");
  EXPECT_EQ(DirClass::GetSpecialFolder(1), dir.File(".config"));  // given even before it exists
  EXPECT_EQ(DirClass::GetSpecialFolder(30), "/etc/xdg");
  EXPECT_EQ(DirClass::GetSpecialFolder(11), "");  // no ~/Desktop
  // The same call gave "" a moment ago, so the answer must follow the disk and not be remembered.
  fs::create_directories(dir.Path() / "Desktop");
  EXPECT_EQ(DirClass::GetSpecialFolder(11), dir.File("Desktop"));
}

}  // namespace
}  // namespace veskolm::common
