// The start-up of the main program on settings files made by the test in temporary
// application-data folders: what the trees hold, the check of the two copies, the copy for all
// users, and the binding of the service controller.
#include "gui/editorkit/GuiThreadState.h"
#include "gui/main/modMain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "common/CommonLibClass.h"
#include "common/base/ProgramFolder.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/messages/LogOutClass.h"
#include "common/messages/MessageControlClass.h"
#include "gui/main/MainProgramState.h"
#include "gui/main/ScheduleClass.h"
#include "settings/DataSaveLoadClass.h"
#include "support/FakeServiceControl.h"
#include "support/FakeWaits.h"
#include "support/HeadlessUiServices.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

namespace veskolm::gui::main {
namespace {

namespace fs = std::filesystem;
using common::StructuredDataClass;
using common::StructuredDataPtr;
using Keys = std::vector<std::string>;

constexpr const char* kCopiesDiffer =
    "UserフォルダのiniファイルとAllUserフォルダのiniファイルの更新日が違います。\r\n"
    "手動で更新する場合は、両方同じファイルにしてください。\r\n\r\n"
    "OKボタン押下後、iniファイルのフォルダを開きます。確認してください。\r\n\r\n"
    "ポリシー設定等の問題で開けない可能性があります。\r\n"
    "その場合は、製品Webサイトのダウンロードページから設定ファイルユーティリティを\r\n"
    "ダウンロードして使用してください。";

Keys KeysOf(const StructuredDataPtr& tree) {
  Keys keys;
  for (const std::string& key : tree->RefDataKey()) keys.push_back(key);
  return keys;
}

// The four sections of a settings file: setting 設定1 with two steps is listed in ProcSet; the
// node sections also hold the nodes of its steps and of 設定2, which ProcSet no longer lists.
struct SettingsTrees {
  StructuredDataPtr basicSet = StructuredDataClass::Create();
  StructuredDataPtr procSet = StructuredDataClass::Create();
  StructuredDataPtr procPropertySet = StructuredDataClass::Create();
  StructuredDataPtr detailSet = StructuredDataClass::Create();

  explicit SettingsTrees(const std::string& copyOption) {
    if (!copyOption.empty()) {
      basicSet->CreateThread("オプション設定")
          ->CreateThread("chkCopyIniFileToAllUsers")
          ->AddData(copyOption, "Value");
    }
    const auto setting = procSet->CreateThread("設定1");
    setting->CreateThread("処理1");
    setting->CreateThread("処理2");
    for (const auto& node : {"\\設定1\\", "\\設定1\\処理1\\", "\\設定1\\処理2\\", "\\設定2\\"}) {
      procPropertySet->CreateThread(node)->AddData(node, "Text");
      detailSet->CreateThread(node)->CreateThread("txtMoveFolder")->AddData("/tmp", "Text");
    }
  }

  void Save(const std::string& file, bool withProcSet = true) const {
    fs::create_directories(fs::path(file).parent_path());
    settings::DataSaveLoadClass saver;
    const std::pair<const char*, StructuredDataPtr> sections[] = {
        {"BasicSet", basicSet}, {"ProcSet", procSet}, {"ProcPropertySet", procPropertySet},
        {"DetailSet", detailSet}};
    for (const auto& [label, tree] : sections) {
      if (!withProcSet && tree == procSet) continue;
      saver.SetData(tree);
      saver.Save(file, label);
    }
  }
};

class modMainTest : public ::testing::Test {
 protected:
  modMainTest()
      : userEnv_("XDG_CONFIG_HOME", dir_.File("user")),
        commonEnv_("XDG_CONFIG_DIRS", dir_.File("common")) {
    fs::create_directories(dir_.File("user"));
    fs::create_directories(dir_.File("common"));
    common::ThisThread().ui = &ui_;
  }
  ~modMainTest() override {
    ThisProgram() = MainProgramState();
    common::ThisThread().ui = nullptr;
  }

  std::string UserFolder() const { return dir_.File("user/Dravelin/Veskolm"); }
  std::string AllUsersFolder() const { return dir_.File("common/Dravelin/Veskolm"); }
  std::string UserFile() const { return UserFolder() + "/Veskolm.ini"; }
  std::string AllUsersFile() const { return AllUsersFolder() + "/Veskolm.ini"; }

  static void SetTime(const std::string& file, int secondsAgo) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
  }

  testing::TempDir dir_;
  testing::ScopedEnv userEnv_;
  testing::ScopedEnv commonEnv_;
  veskolm::testing::HeadlessUiServices ui_;
};

TEST_F(modMainTest, StartUpKeepsOnlyTheNodesOfTheSettingsProcSetLists) {
  SettingsTrees("1").Save(UserFile());
  ASSERT_TRUE(StartUp());
  const auto& program = ThisProgram();
  EXPECT_TRUE(program.gcCommonLib && program.gcLogOut && program.gcMsg && program.gcSchedule);
  EXPECT_EQ(program.gIniFilePath, UserFile());
  EXPECT_EQ(program.gIniFilePathForSave, UserFile());
  EXPECT_FALSE(program.gAllUsersFlag);
  EXPECT_EQ(program.gMyAppDataPath, UserFolder());
  EXPECT_EQ(KeysOf(program.gcBasicSet), Keys{"オプション設定"});
  // The insertion menus of the editor kit read the same options.
  EXPECT_EQ(gui::editorkit::ThisGuiThread().gcBasicSet, program.gcBasicSet);
  EXPECT_EQ(KeysOf(program.gcProcSet), Keys{"設定1"});
  EXPECT_EQ(KeysOf(program.gcProcSet->Thread("設定1")), (Keys{"処理1", "処理2"}));
  EXPECT_EQ(KeysOf(program.gcProcPropertySet), Keys{"\\設定1\\"});
  EXPECT_EQ(program.gcProcPropertySet->Thread("\\設定1\\")->DataValue("Text"), "\\設定1\\");
  EXPECT_EQ(KeysOf(program.gcDetailSet), Keys{"\\設定1\\"});
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(modMainTest, WithoutSettingsTheTreesStayEmpty) {
  ASSERT_TRUE(StartUp());
  const auto& program = ThisProgram();
  EXPECT_EQ(program.gIniFilePath, common::ProgramFolder() + "/Veskolm.ini");
  EXPECT_EQ(program.gIniFilePathForSave, UserFile());
  EXPECT_EQ(program.gcBasicSet->Count(), 0);
  EXPECT_EQ(program.gcProcSet->Count(), 0);

  // Without a setting in ProcSet no node is kept, although the loader would take an empty
  // selection for all of them.
  SettingsTrees("").Save(UserFile(), false);
  ThisProgram() = MainProgramState();
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(ThisProgram().gcProcPropertySet->Count(), 0);
  EXPECT_EQ(ThisProgram().gcDetailSet->Count(), 0);
}

TEST_F(modMainTest, TwoCopiesMustHaveTheSameLastWriteTime) {
  for (const bool sameTime : {true, false}) {
    SettingsTrees("").Save(UserFile());
    SettingsTrees("").Save(AllUsersFile());
    SetTime(UserFile(), 100);
    SetTime(AllUsersFile(), sameTime ? 100 : 200);
    ThisProgram() = MainProgramState();
    veskolm::testing::HeadlessUiServices ui;
    common::ThisThread().ui = &ui;

    EXPECT_EQ(StartUp(), sameTime);
    EXPECT_EQ(ThisProgram().gIniFilePath, AllUsersFile());
    EXPECT_TRUE(ThisProgram().gAllUsersFlag);
    // The work folders stay in the user's own folder.
    EXPECT_EQ(ThisProgram().gMyAppDataPath, UserFolder());
    EXPECT_EQ(ThisProgram().gIniFilePathForSave, UserFile());
    common::ThisThread().ui = &ui_;
    if (sameTime) {
      EXPECT_TRUE(ui.Boxes().empty());
      EXPECT_TRUE(ui.Opened().empty());
      continue;
    }
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].message, kCopiesDiffer);
    EXPECT_EQ(ui.Boxes()[0].caption, "Veskolm");
    EXPECT_EQ(ui.Boxes()[0].style, common::msgbox::kOkOnly);
    using Opened = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ui.Opened(),
              (Opened{{"explore", UserFolder() + "/"}, {"explore", AllUsersFolder() + "/"}}));
  }
}

TEST_F(modMainTest, CopyForAllUsersOnlyWhenTheOptionIsOn) {
  for (const char* option : {"", "0"}) {
    SettingsTrees(option).Save(UserFile());
    ThisProgram() = MainProgramState();
    ASSERT_TRUE(StartUp());
    CopyIniFileToAllUsers();
    EXPECT_FALSE(fs::exists(dir_.File("common/Dravelin"))) << option;
  }

  SettingsTrees("1").Save(UserFile());
  fs::permissions(UserFile(), fs::perms::owner_read | fs::perms::owner_write);
  SetTime(UserFile(), 300);
  ThisProgram() = MainProgramState();
  ASSERT_TRUE(StartUp());
  CopyIniFileToAllUsers();
  EXPECT_TRUE(ui_.Boxes().empty());
  ASSERT_TRUE(fs::is_regular_file(AllUsersFile()));
  EXPECT_EQ(testing::TempDir::Read(AllUsersFile()), testing::TempDir::Read(UserFile()));
  // Readable by its owner and the group of its folder, which the administrator chooses for the
  // service and the users who run the settings: the stored mail passwords are in it.
  struct stat copy {};
  struct stat folder {};
  ASSERT_EQ(::stat(AllUsersFile().c_str(), &copy), 0);
  ASSERT_EQ(::stat(AllUsersFolder().c_str(), &folder), 0);
  EXPECT_EQ(copy.st_mode & 07777, 0640u);
  EXPECT_EQ(copy.st_gid, folder.st_gid);
  // The copy keeps the time the start-up compares, so the next start goes ahead.
  ThisProgram() = MainProgramState();
  EXPECT_TRUE(StartUp());
  EXPECT_TRUE(ui_.Boxes().empty());
}

// The stored mail passwords of the all-users copy reach the users of the group the administrator
// gave its folder, and no other local user.
TEST_F(modMainTest, OnlyTheFoldersGroupReadsTheAllUsersCopy) {
  if (!testing::CanActAsOtherUser()) GTEST_SKIP() << "needs root and a second user";
  fs::permissions(dir_.Str(), fs::perms::all);
  fs::create_directories(AllUsersFolder());
  for (const auto& folder : {dir_.File("common"), dir_.File("common/Dravelin"), AllUsersFolder()}) {
    fs::permissions(folder, fs::perms::all);
  }
  ASSERT_EQ(::chown(AllUsersFolder().c_str(), 0, testing::OtherGroupId()), 0);
  SettingsTrees("1").Save(UserFile());
  ASSERT_TRUE(StartUp());
  CopyIniFileToAllUsers();
  EXPECT_TRUE(ui_.Boxes().empty());
  const std::string read = "cat '" + AllUsersFile() + "' > /dev/null";
  EXPECT_EQ(testing::RunAsOtherUser(read, testing::OtherGroupId()), 0);
  EXPECT_NE(testing::RunAsOtherUser(read, 0), 0);
}

TEST_F(modMainTest, AFailedCopyLeavesTheOldAllUsersCopy) {
  SettingsTrees("1").Save(UserFile());
  ASSERT_TRUE(StartUp());
  const std::string old = "old settings";
  dir_.Write("common/Dravelin/Veskolm/Veskolm.ini", old);
  fs::remove(UserFile());
  testing::FakeWaits waits;
  // Mended: the old copy used to be deleted first, leaving no all-users settings at all.
  CopyIniFileToAllUsers();
  EXPECT_EQ(testing::TempDir::Read(AllUsersFile()), old);
  ASSERT_EQ(ui_.Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes()[0].caption, "エラーメッセージ");
  EXPECT_NE(ui_.Boxes()[0].message.find("Veskolm.ini"), std::string::npos);
  // Retried for 3 seconds, without letting events in.
  EXPECT_EQ(waits.sleptMs, 3000);
  EXPECT_EQ(waits.pumps, 0);
  EXPECT_EQ(KeysOf(ThisProgram().gcProcSet), Keys{"設定1"});
  for (const auto& entry : fs::directory_iterator(AllUsersFolder())) {
    EXPECT_EQ(entry.path().filename(), "Veskolm.ini");
  }
}

TEST_F(modMainTest, ExistsServiceKeepsTheControllerOnlyForAnInstalledService) {
  auto service = std::make_shared<testing::FakeService>();
  auto& program = ThisProgram();
  program.serviceControlFactory = testing::FakeServiceFactory(service);

  EXPECT_TRUE(ExistsService());
  EXPECT_TRUE(program.gcService);
  EXPECT_TRUE(ExistsService());
  EXPECT_EQ(service->created, 1);
  EXPECT_EQ(service->calls, (Keys{"OpenService VeskolmService", "OpenService VeskolmService"}));

  service->installed = false;
  EXPECT_FALSE(ExistsService());
  EXPECT_FALSE(program.gcService);

  service->installed = true;
  service->failures["OpenService"] = {-2147467259, "no"};
  EXPECT_FALSE(ExistsService());
  EXPECT_FALSE(program.gcService);
  EXPECT_EQ(service->created, 2);
}

}  // namespace
}  // namespace veskolm::gui::main
