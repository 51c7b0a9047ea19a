// The real plug-in library as the desk drives it, through the desk stand-in's core: hidden runs
// of a button over stand-in documents with the settings files the tests write, the plug-in's
// boxes, the busy flag, the desk window handed to the engine, and the factory's failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "platform/desk/DeskPluginLibrary.h"
#include "platform/desk/VeskDesk.h"
#include "run/RunThreadState.h"
#include "tests/plugin/PluginTestSupport.h"

namespace veskolm::plugin {
namespace {

namespace fs = std::filesystem;
using platform::desk::DeskPluginError;
using platform::desk::DeskPluginLibrary;
using platform::desk::VeskDesk;
using testing::Box;
using testing::BoxWatcher;
using testing::kDeskMenuMessage;
using testing::kErrorTitle;
using testing::PluginLibrary;
using testing::PluginTest;
using testing::Texts;
using testing::WaitCursorShown;
using veskolm::testing::ScopedEnv;
using veskolm::testing::TempDir;

TEST_F(PluginTest, AHiddenDefaultSettingRunFilesTheDocumentsBehindTheHourglass) {
  StandardFiles();
  const std::string a = Document("in/a.xdw");
  const std::string b = Document("in/b.xdw");
  VeskDesk desk(PluginLibrary());
  desk.SetOwnerWindow(4242);
  desk.AddDocument(a);
  desk.AddDocument(b);
  BoxWatcher watcher;
  // Seen from the desk's event loop while the run lets events in.
  bool seenDuringRun = false;
  bool hourglass = false;
  std::int32_t deskWindow = 0;
  QTimer::singleShot(0, [&] {
    seenDuringRun = true;
    hourglass = WaitCursorShown();
    deskWindow = run::ThisRunThread().gDeskHandle;
  });

  EXPECT_EQ(desk.RunButton("VeskolmPlugin-1", {a, b}), Texts{});

  EXPECT_EQ(FilesIn("out1"), (Texts{"a.xdw", "b.xdw"}));
  EXPECT_EQ(FilesIn("in"), Texts{});
  EXPECT_EQ(FilesIn("out2"), Texts{});
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
  EXPECT_TRUE(seenDuringRun);
  EXPECT_TRUE(hourglass);
  EXPECT_FALSE(WaitCursorShown());
  EXPECT_EQ(deskWindow, 4242);
  // The messages reach only the setting's log; the desk lists the documents that went until it
  // looks again, as its window does after every request.
  const std::string log = Log("設定1");
  EXPECT_NE(log.find("実行開始(書類の整理=\\設定1\\)"), std::string::npos) << log;
  EXPECT_NE(log.find("移動終了 (\\設定1\\P\\ ) 移動先 = " + dir_.File("out1/a.xdw")),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("実行終了(書類の整理=\\設定1\\)"), std::string::npos) << log;
  EXPECT_EQ(desk.Documents(), (Texts{a, b}));
  desk.DropMissingDocuments();
  EXPECT_EQ(desk.Documents(), Texts{});
}

TEST_F(PluginTest, TheDeskListsADocumentOnceAndAgainAfterItWent) {
  const std::string a = Document("in/a.xdw");
  const std::string aElsewhere = dir_.File("a.xdw");
  VeskDesk desk(PluginLibrary());
  desk.AddDocument(a);
  desk.AddDocument(dir_.File("in/./a.xdw"));
  EXPECT_EQ(desk.Documents(), Texts{a});

  desk.RemoveDocument(a);
  EXPECT_EQ(desk.Documents(), Texts{});
  desk.AddDocument(a);
  EXPECT_EQ(desk.Documents(), Texts{a});

  fs::rename(a, aElsewhere);
  desk.DropMissingDocuments();
  EXPECT_EQ(desk.Documents(), Texts{});
  fs::rename(aElsewhere, a);
  desk.AddDocument(a);
  EXPECT_EQ(desk.Documents(), Texts{a});
}

TEST_F(PluginTest, TheBoxesOfButtonsThatCannotRun) {
  SaveMainSettings();
  Button("VeskolmPlugin-1", "デフォルト設定", "設定1");
  SavePluginSettings();
  const std::string a = Document("in/a.xdw");
  struct Case {
    std::string button;
    bool withDocument;
    std::vector<Box> boxes;
  };
  const std::vector<Case> cases = {
      {"VeskolmPlugin-9", true, {{kErrorTitle, kDeskMenuMessage}}},
      {"VeskolmPlugin-9", false, {{kErrorTitle, kDeskMenuMessage}}},
      {"", true, {{kErrorTitle, kDeskMenuMessage}}},
      // Without documents a configured button does nothing at all.
      {"VeskolmPlugin-1", false, {}},
  };
  VeskDesk desk(PluginLibrary());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + (c.withDocument ? " with a document" : ""));
    BoxWatcher watcher;
    desk.RunButton(c.button, c.withDocument ? Texts{a} : Texts{});
    EXPECT_EQ(watcher.boxes, c.boxes);
    EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
  }
}

TEST_F(PluginTest, NoPluginSettingsFileAtAllGivesTheDeskMenuMessage) {
  SaveMainSettings();
  VeskDesk desk(PluginLibrary());
  BoxWatcher watcher;
  desk.RunButton("VeskolmPlugin-1", {Document("in/a.xdw")});
  EXPECT_EQ(watcher.boxes, (std::vector<Box>{{kErrorTitle, kDeskMenuMessage}}));
}

TEST_F(PluginTest, AnErrorEndsTheRunInItsBoxAndTheObjectRunsAgainAfterIt) {
  StandardFiles();
  // A button edited by hand that lacks its options.
  pluginSet_->ThreadOfPath("\\PluginSetting\\")->CreateThread("VeskolmPlugin-2")->AddData(
      "デフォルト設定", "Mode");
  pluginSet_->ThreadOfPath("\\PluginSetting\\VeskolmPlugin-2\\")->AddData("設定1", "DefaultSetting");
  SavePluginSettings();
  const DeskPluginLibrary library(PluginLibrary());
  const auto plugin = library.Create();
  plugin->AddFile(Document("in/a.xdw"));
  BoxWatcher watcher;
  plugin->ExecuteProc("VeskolmPlugin-2");
  EXPECT_EQ(watcher.boxes,
            (std::vector<Box>{{kErrorTitle,
                               "6000 : スレッドに存在しないキーを参照しようとしました。"
                               "(StructuredDataClass Thread)\r\nKey = 自動保存項目"}}));
  EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
  EXPECT_FALSE(WaitCursorShown());
  // The busy flag went with the error: the next request runs.
  plugin->ExecuteProc("VeskolmPlugin-1");
  EXPECT_EQ(watcher.boxes.size(), 1u);
  EXPECT_EQ(FilesIn("out1"), Texts{"a.xdw"});
}

TEST_F(PluginTest, ASettingDeletedAfterTheDocumentsWereAddedIsNamedAndNothingRuns) {
  StandardFiles();
  const DeskPluginLibrary library(PluginLibrary());
  const auto plugin = library.Create();
  plugin->AddFile(Document("in/a.xdw"));
  // The main program deletes the setting meanwhile.
  trees_.proc->DeleteData("設定1");
  SaveMainSettings();
  BoxWatcher watcher;
  plugin->ExecuteProc("VeskolmPlugin-1");
  EXPECT_EQ(watcher.boxes,
            (std::vector<Box>{{kErrorTitle,
                               "設定名(設定1)が存在しません。\r\nプラグイン設定で再設定してください。"}}));
  EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
  EXPECT_FALSE(WaitCursorShown());
}

TEST_F(PluginTest, ANestedRequestWhileTheRunIsInProgressDoesNothing) {
  SaveMainSettings();
  Button("VeskolmPlugin-1", "デフォルト設定", "設定1");
  Button("VeskolmPlugin-2", "デフォルト設定", "設定2");
  SavePluginSettings();
  const DeskPluginLibrary library(PluginLibrary());
  const auto plugin = library.Create();
  plugin->AddFile(Document("in/a.xdw"));
  plugin->AddFile(Document("in/b.xdw"));
  BoxWatcher watcher;
  bool nested = false;
  // The desk calls the object again from its event loop, while the run yields to it.
  QTimer::singleShot(0, [&] {
    nested = true;
    plugin->ExecuteProc("VeskolmPlugin-2");
  });
  plugin->ExecuteProc("VeskolmPlugin-1");
  EXPECT_TRUE(nested);
  EXPECT_EQ(FilesIn("out1"), (Texts{"a.xdw", "b.xdw"}));
  EXPECT_EQ(FilesIn("out2"), Texts{});
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(PluginTest, WithoutItsWindowTheEngineGetsNoDeskWindow) {
  StandardFiles();
  const DeskPluginLibrary library(PluginLibrary());
  const auto plugin = library.Create();
  plugin->AddFile(Document("in/a.xdw"));
  run::ThisRunThread().gDeskHandle = 77;
  std::int32_t deskWindow = -1;
  QTimer::singleShot(0, [&] { deskWindow = run::ThisRunThread().gDeskHandle; });
  plugin->ExecuteProc("VeskolmPlugin-1");
  EXPECT_EQ(deskWindow, 0);
  EXPECT_EQ(FilesIn("out1"), Texts{"a.xdw"});
}

// The engine works in its own folder; the names below are the test's own, so the test works
// there too while the run lasts.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::string& folder) : old_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~ScopedCurrentFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

TEST_F(PluginTest, NamesOfFourCharactersAndMoreAreAddedOnceEach) {
  StandardFiles();
  for (const char* name : {"abc", "abcd", "書類一", "書類一覧"}) dir_.Write(std::string("in/") + name, "x");
  const std::string twice = Document("in/a.xdw");
  const DeskPluginLibrary library(PluginLibrary());
  const auto plugin = library.Create();
  const ScopedCurrentFolder folder(dir_.File("in"));
  for (const char* name : {"abc", "abcd", "書類一", "書類一覧"}) plugin->AddFile(name);
  plugin->AddFile(twice);
  plugin->AddFile(twice);
  BoxWatcher watcher;
  plugin->ExecuteProc("VeskolmPlugin-1");

  EXPECT_EQ(FilesIn("out1"), (Texts{"a.xdw", "abcd", "書類一覧"}));
  EXPECT_EQ(FilesIn("in"), (Texts{"abc", "書類一"}));
  // The document listed twice was filed once: the run found nothing missing.
  EXPECT_EQ(TempDir::Read(dir_.File("errlog-設定1.txt")), "");
  EXPECT_EQ(watcher.boxes, std::vector<Box>{});
}

TEST_F(PluginTest, AnUnreadableMessageListLengthEndsTheRunInItsBox) {
  trees_.basic->CreateThread("オプション設定")->CreateThread("txtMessageMaxLine")->AddData("百", "Text");
  StandardFiles();
  VeskDesk desk(PluginLibrary());
  BoxWatcher watcher;
  desk.RunButton("VeskolmPlugin-1", {Document("in/a.xdw")});
  EXPECT_EQ(watcher.boxes, (std::vector<Box>{{kErrorTitle, "13 : 型が一致しません。"}}));
  EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
}

TEST_F(PluginTest, TheFactoryFailsWhenTheEngineCannotBeMade) {
  StandardFiles();
  // The per-user application-data folder lies below a file: the engine cannot make its product
  // folder.
  dir_.Write("blocked", "a file");
  const ScopedEnv userEnv("XDG_CONFIG_HOME", dir_.File("blocked/config"));
  VeskDesk desk(PluginLibrary());
  try {
    desk.RunButton("VeskolmPlugin-1", {Document("in/a.xdw")});
    FAIL() << "the plug-in object was made";
  } catch (const DeskPluginError& error) {
    EXPECT_EQ(error.Number(), 6800);
    EXPECT_FALSE(error.Description().empty());
  }
  EXPECT_EQ(FilesIn("in"), Texts{"a.xdw"});
}

}  // namespace
}  // namespace veskolm::plugin
