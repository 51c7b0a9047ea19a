// The desk's buttons and their identifiers, through the desk stand-in's core and the real
// plug-in: the counter in the plug-in settings file, the identifiers the desk still holds under
// the maker's name the document system gives, removing buttons, and the error box of a request
// that fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desk/DeskButtons.h"
#include "platform/desk/VeskDesk.h"
#include "platform/registry/Registry.h"
#include "tests/plugin/PluginTestSupport.h"

namespace veskolm::plugin {
namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using platform::desk::VeskDesk;
using testing::Box;
using testing::BoxWatcher;
using testing::kErrorTitle;
using testing::PluginLibrary;
using testing::PluginTest;
using testing::Texts;
using veskolm::testing::TempDir;

const char kCoreKey[] = "Software\\FUJIFILM\\MPM3\\Core";

std::string DeskKey(const std::string& vendor) {
  return "Software\\" + vendor + "\\MPM3\\MPWS\\DWDESK_PLUGGEDIN";
}

class IdentifierTest : public PluginTest {
 protected:
  // Count of PluginSetting as the file holds it; "(none)" without the thread.
  std::string StoredCount() const {
    const auto stored = StoredPluginSet();
    if (!stored->Exists("PluginSetting")) return "(none)";
    return stored->Thread("PluginSetting")->DataValue("Count");
  }

  // The keys under PluginSetting as the file holds them.
  Texts StoredButtons() const {
    Texts keys;
    const auto stored = StoredPluginSet();
    if (!stored->Exists("PluginSetting")) return keys;
    for (const std::string& key : stored->Thread("PluginSetting")->RefDataKey()) keys.push_back(key);
    return keys;
  }

  void SaveCount(const std::string& count) {
    pluginSet_->CreateThread("PluginSetting")->AddData(count, "Count");
    SavePluginSettings();
  }
};

TEST_F(IdentifierTest, TheFirstButtonsAreNumberedFromOneAndTheDeskRegistersThem) {
  SaveMainSettings();
  VeskDesk desk(PluginLibrary());
  BoxWatcher watcher;
  EXPECT_EQ(desk.AddButton(), "VeskolmPlugin-1");
  EXPECT_EQ(StoredCount(), "1");
  EXPECT_EQ(desk.AddButton(), "VeskolmPlugin-2");
  EXPECT_EQ(StoredCount(), "2");
  // An identifier alone has no settings: the file holds the counter only.
  EXPECT_EQ(StoredButtons(), Texts{"Count"});
  EXPECT_EQ(desk.Buttons(), (Texts{"VeskolmPlugin-1", "VeskolmPlugin-2"}));
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(IdentifierTest, ANewIdentifierPassesOverThoseTheDeskStillHolds) {
  SaveMainSettings();
  struct Registration {
    const char* vendor;
    const char* subKey;
    const char* name;
    const char* data;
  };
  struct Case {
    const char* what;
    const char* count;
    // The document system's version under Core, none when empty.
    const char* version;
    std::vector<Registration> registrations;
    const char* expected;
    const char* storedCount;
  };
  const std::vector<Case> cases = {
      {"two held after the counter", "7", "",
       {{"FujiXerox", "a", "PLUGGED_IN_COMMAND", "VeskolmPlugin-8"},
        {"FujiXerox", "b", "PLUGGED_IN_COMMAND", "VeskolmPlugin-9"}},
       "VeskolmPlugin-10", "10"},
      {"held under the maker's current name", "7", "9.1.0",
       {{"FUJIFILM", "a", "PLUGGED_IN_COMMAND_1", "VeskolmPlugin-8"}},
       "VeskolmPlugin-9", "9"},
      {"held under the name the document system does not give", "7", "9.1.0",
       {{"FujiXerox", "a", "PLUGGED_IN_COMMAND", "VeskolmPlugin-8"}},
       "VeskolmPlugin-8", "8"},
      {"no version text: the old name", "7", "",
       {{"FUJIFILM", "a", "PLUGGED_IN_COMMAND", "VeskolmPlugin-8"}},
       "VeskolmPlugin-8", "8"},
      {"values that are no button of the plug-in", "7", "",
       {{"FujiXerox", "a", "plugged_in_command", "VeskolmPlugin-8"},
        {"FujiXerox", "b", "CAPTION", "VeskolmPlugin-8"},
        {"FujiXerox", "c", "PLUGGED_IN_COMMAND", "veskolmplugin-8"},
        {"FujiXerox", "d", "PLUGGED_IN_COMMAND", "VeskolmPlugin-8 (old)"}},
       "VeskolmPlugin-8", "8"},
      {"an identifier held twice", "7", "",
       {{"FujiXerox", "a", "PLUGGED_IN_COMMAND", "VeskolmPlugin-8"},
        {"FujiXerox", "b", "PLUGGED_IN_COMMAND", "VeskolmPlugin-8"}},
       "VeskolmPlugin-9", "9"},
      {"a counter that is no number", "seven", "",
       {{"FujiXerox", "a", "PLUGGED_IN_COMMAND", "VeskolmPlugin-1"}},
       "VeskolmPlugin-2", "2"},
      {"an empty counter", "", "", {}, "VeskolmPlugin-1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.File("registry"));
    if (*c.version != '\0') reg::SetStringValue(reg::Hive::LocalMachine, kCoreKey, "VERSION", c.version);
    for (const Registration& r : c.registrations) {
      reg::SetStringValue(reg::Hive::CurrentUser, DeskKey(r.vendor) + "\\" + r.subKey, r.name, r.data);
    }
    // A value of another type under the command's name is no registration either.
    reg::SetDwordValue(reg::Hive::CurrentUser, DeskKey("FujiXerox") + "\\n", "PLUGGED_IN_COMMAND", 10);
    pluginSet_->Clear();
    SaveCount(c.count);
    BoxWatcher watcher;
    EXPECT_EQ(VeskDesk(PluginLibrary()).AddButton(), c.expected);
    EXPECT_EQ(StoredCount(), c.storedCount);
    EXPECT_EQ(watcher.boxes, std::vector<Box>{});
  }
}

TEST_F(IdentifierTest, RemovingTheLastButtonStartsTheNumbersAgain) {
  SaveMainSettings();
  Button("VeskolmPlugin-1", "デフォルト設定", "設定1");
  Button("VeskolmPlugin-2", "デフォルト設定", "設定2");
  SaveCount("2");
  VeskDesk desk(PluginLibrary());
  platform::desk::RegisterButton("VeskolmPlugin-1");
  platform::desk::RegisterButton("VeskolmPlugin-2");
  BoxWatcher watcher;

  desk.RemoveButton("VeskolmPlugin-1");
  EXPECT_EQ(StoredButtons(), (Texts{"Count", "VeskolmPlugin-2"}));
  EXPECT_EQ(StoredCount(), "2");
  EXPECT_EQ(desk.Buttons(), Texts{"VeskolmPlugin-2"});

  // A button without settings: the file is written again as it was.
  const std::string before = TempDir::Read(PluginSettingsFile());
  desk.RemoveButton("VeskolmPlugin-7");
  EXPECT_EQ(TempDir::Read(PluginSettingsFile()), before);

  desk.RemoveButton("VeskolmPlugin-2");
  EXPECT_EQ(StoredButtons(), Texts{"Count"});
  EXPECT_EQ(StoredCount(), "0");
  EXPECT_EQ(desk.Buttons(), Texts{});
  EXPECT_EQ(desk.AddButton(), "VeskolmPlugin-1");
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(IdentifierTest, AFailedRequestSaysWhyInItsBoxAndGivesNoIdentifier) {
  SaveMainSettings();
  SaveCount("32767");
  VeskDesk desk(PluginLibrary());
  BoxWatcher watcher;
  EXPECT_EQ(desk.AddButton(), "");
  EXPECT_EQ(watcher.Take(), (std::vector<Box>{{kErrorTitle, "6 : オーバーフローしました。"}}));
  EXPECT_EQ(StoredCount(), "32767");
  EXPECT_EQ(desk.Buttons(), Texts{});

  // The settings file cannot be read: its place is a folder.
  fs::remove(PluginSettingsFile());
  fs::create_directories(PluginSettingsFile());
  EXPECT_EQ(desk.AddButton(), "");
  desk.RemoveButton("VeskolmPlugin-1");
  EXPECT_EQ(desk.ButtonSettings("VeskolmPlugin-1"), 0);
  EXPECT_EQ(watcher.Take(), std::vector<Box>(3, {kErrorTitle, "75 : パス名が無効です。"}));
  EXPECT_EQ(desk.Buttons(), Texts{});
}

}  // namespace
}  // namespace veskolm::plugin
