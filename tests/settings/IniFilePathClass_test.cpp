// The settings file's location: all-users copy, per-user copy, program folder, with the
// application-data folders pointed at temporary folders.
#include "settings/IniFilePathClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/base/ProgramFolder.h"
#include "support/TempDir.h"

namespace veskolm::settings {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

class IniFilePathClassTest : public ::testing::Test {
 protected:
  IniFilePathClassTest()
      : userBase_(dir_.File("user")),
        commonBase_(dir_.File("common")),
        userEnv_("XDG_CONFIG_HOME", userBase_),
        commonEnv_("XDG_CONFIG_DIRS", commonBase_ + ":/etc/xdg") {
    fs::create_directories(userBase_);
    fs::create_directories(commonBase_);
  }

  static IniFilePathClass Configured() {
    IniFilePathClass ini;
    ini.SetCompanyName("Dravelin");
    ini.SetApplicationName("Veskolm");
    ini.SetIniFileName("Veskolm.ini");
    return ini;
  }

  std::string UserProduct() const { return userBase_ + "/Dravelin/Veskolm"; }
  std::string CommonProduct() const { return commonBase_ + "/Dravelin/Veskolm"; }
  std::string ProgramFile() const { return common::ProgramFolder() + "/Veskolm.ini"; }

  TempDir dir_;
  std::string userBase_;
  std::string commonBase_;
  ScopedEnv userEnv_;
  ScopedEnv commonEnv_;
};

TEST_F(IniFilePathClassTest, ReadingPrefersAllUsersThenPerUserThenProgramFolder) {
  struct Case {
    bool commonFile;
    bool userFile;
    std::string expectedFile;   // "common", "user" or "program"
    std::string expectedFlag;
  };
  const Case cases[] = {
      {true, true, "common", "True"},
      {true, false, "common", "True"},
      {false, true, "user", "False"},
      {false, false, "program", "False"},
  };
  for (const auto& c : cases) {
    fs::remove_all(userBase_ + "/Dravelin");
    fs::remove_all(commonBase_ + "/Dravelin");
    if (c.commonFile) dir_.Write("common/Dravelin/Veskolm/Veskolm.ini", "c");
    if (c.userFile) dir_.Write("user/Dravelin/Veskolm/Veskolm.ini", "u");

    IniFilePathClass ini = Configured();
    std::string found = ini.GetIniFilePathForOpen();
    std::string product = c.expectedFile == "common" ? CommonProduct() : UserProduct();
    std::string expected = c.expectedFile == "program" ? ProgramFile() : product + "/Veskolm.ini";
    EXPECT_EQ(found, expected) << c.expectedFile;
    EXPECT_EQ(ini.AllUsersFlag(), c.expectedFlag) << c.expectedFile;
    EXPECT_EQ(ini.MyAppDataPath(), product) << c.expectedFile;
    // The per-user folder is made only when the per-user side was chosen.
    EXPECT_EQ(fs::is_directory(UserProduct()), c.expectedFile != "common" || c.userFile);
    // Saving always goes to the per-user copy; asking for it creates nothing.
    EXPECT_EQ(ini.IniFilePathForSave(), UserProduct() + "/Veskolm.ini");
    EXPECT_EQ(ini.GetUserAppDataIniFilePath(), UserProduct() + "/Veskolm.ini");
    EXPECT_EQ(ini.GetAllUsersAppDataIniFilePath(), CommonProduct() + "/Veskolm.ini");
    // Asking again gives the same and does not append the product folder twice.
    EXPECT_EQ(ini.GetIniFilePathForOpen(), expected);
    EXPECT_EQ(ini.MyAppDataPath(), product);
  }
}

TEST_F(IniFilePathClassTest, BeforeTheFirstLookupTheAppDataPathIsTheUserBase) {
  IniFilePathClass ini = Configured();
  EXPECT_EQ(ini.MyAppDataPath(), userBase_);
  EXPECT_EQ(ini.AllUsersFlag(), "False");
  EXPECT_EQ(ini.IniFilePathForSave(), UserProduct() + "/Veskolm.ini");
  EXPECT_FALSE(fs::exists(userBase_ + "/Dravelin"));
}

TEST_F(IniFilePathClassTest, CreatesEitherProductFolderOnRequest) {
  fs::remove_all(userBase_);  // every missing level is made, the base included
  IniFilePathClass ini = Configured();
  ini.CreateFolderUserAppData();
  ini.CreateFolderAllUsersAppData();
  EXPECT_TRUE(fs::is_directory(UserProduct()));
  EXPECT_TRUE(fs::is_directory(CommonProduct()));
}

TEST_F(IniFilePathClassTest, WithoutAUserBaseTheProgramFolderServes) {
  // No usable home and no XDG_CONFIG_HOME: there is no per-user folder.
  ScopedEnv home("HOME", "not/absolute");
  unsetenv("XDG_CONFIG_HOME");
  dir_.Write("common/Dravelin/Veskolm/Veskolm.ini", "c");
  IniFilePathClass ini = Configured();
  EXPECT_EQ(ini.MyAppDataPath(), common::ProgramFolder());
  EXPECT_EQ(ini.GetIniFilePathForOpen(), ProgramFile());
  EXPECT_EQ(ini.MyAppDataPath(), common::ProgramFolder());
  EXPECT_EQ(ini.AllUsersFlag(), "False");
  EXPECT_EQ(ini.IniFilePathForSave(), "/Dravelin/Veskolm/Veskolm.ini");
}

// Work files never go to the folder every user shares: the per-user product folder also when
// the all-users copy is read, unless this user has no folder that can be made.
TEST_F(IniFilePathClassTest, WorkFilesLieInTheUsersOwnFolder) {
  dir_.Write("common/Dravelin/Veskolm/Veskolm.ini", "");
  IniFilePathClass ini = Configured();
  ini.GetIniFilePathForOpen();
  EXPECT_EQ(ini.MyAppDataPath(), CommonProduct());
  EXPECT_EQ(ini.WorkAppDataPath(), UserProduct());
  EXPECT_TRUE(fs::is_directory(UserProduct()));

  // A home that cannot hold the folder (a file in its way).
  dir_.Write("blocked", "");
  const ScopedEnv blocked("XDG_CONFIG_HOME", dir_.File("blocked"));
  IniFilePathClass homeless = Configured();
  homeless.GetIniFilePathForOpen();
  EXPECT_EQ(homeless.WorkAppDataPath(), CommonProduct());
}

}  // namespace
}  // namespace veskolm::settings
