// The settings members: loading the trees from a settings file, finding and entering settings,
// the log options and the run condition, with the engine's own (condition-form) evaluation.
#include <filesystem>

#include "EngineTestSupport.h"
#include "common/base/CodePage.h"
#include "common/messages/LogOutClass.h"
#include "run/RunThreadState.h"
#include "settings/DataSaveLoadClass.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;

// Two settings of two and one step, saved as the settings editor saves them.
SettingsTrees TwoSettings() {
  SettingsTrees trees;
  trees.Set("S1", "一番").Step("S1", "P1", "4").Step("S1", "P2", "5");
  trees.Set("S2", "二番").Step("S2", "P1", "8");
  // AddData takes the value before the key, so this stores "1" under chkCopyIniFileToAllUsers.
  // Together with the nested tree on the next line the basic set has two entries, a count the
  // loading tests rely on.
  trees.basic->AddData("1", "chkCopyIniFileToAllUsers");
  trees.basic->CreateThread("グローバルデータ")->AddData("/out", "保存先");
  return trees;
}

// Writes the four trees into one file, each under its own section label. The labels have to match
// those the engine loads by, and the folder must exist before the first save.
void Save(const SettingsTrees& trees, const std::string& file) {
  fs::create_directories(fs::path(file).parent_path());
  settings::DataSaveLoadClass saver;
  const std::pair<const char*, StructuredDataPtr> sections[] = {{"BasicSet", trees.basic},
                                                                {"ProcSet", trees.proc},
                                                                {"ProcPropertySet", trees.property},
                                                                {"DetailSet", trees.detail}};
  for (const auto& [label, tree] : sections) {
    saver.SetData(tree);
    saver.Save(file, label);
  }
}

class SettingsTest : public EngineTest {
 protected:
  // The file DefaultLoadSetting reads, as it is given no path. Tests that use it save their trees
  // here first.
  std::string UserIni() const { return dir_.File("user") + "/Dravelin/Veskolm/Veskolm.ini"; }
};

TEST_F(SettingsTest, ProcListNamesEachSettingOnceAndSearchFindsTheFirstSettingOfAName) {
  SettingsTrees trees;
  // The step gets the same display name as its setting, so that a search by name could wrongly hit
  // the step.
  trees.Set("S1", "same").Step("S1", "P1", "4", "same");
  trees.Set("S2", "other");
  trees.Set("S3", "same");
  trees.HandTo(*engine_);
  // GetProcList rebuilds the list and returns the very tree that ProcList holds, so a list kept by
  // a caller changes with the next rebuild.
  auto list = engine_->GetProcList();
  EXPECT_EQ(list, engine_->ProcList());
  EXPECT_EQ(list->GetAllDataKey(","), "same,other");
  EXPECT_EQ(engine_->SearchProcName("same"), "S1");
  EXPECT_EQ(engine_->SearchProcName("other"), "S2");
  EXPECT_EQ(engine_->SearchProcName("Same"), "");
  // A step's display name names no setting.
  trees.property->Thread("\\S1\\")->AddData("renamed", "Text");
  // After the renaming, the name "same" belongs to step S1/P1 and setting S3. The search has to
  // pass over the step and return S3.
  EXPECT_EQ(engine_->SearchProcName("same"), "S3");
  // Rebuilding clears the old list.
  EXPECT_EQ(engine_->GetProcList()->GetAllDataKey(","), "renamed,other,same");
}

TEST_F(SettingsTest, EntryAppendsTheStepKeysOfASettingInOrder) {
  auto trees = TwoSettings();
  trees.HandTo(*engine_);
  engine_->EntryExecProc("S1");
  engine_->EntryExecProc("S2");
  engine_->EntryExecProc("S1");  // entered twice: its steps run twice
  // An unknown key adds nothing and raises nothing; the entered settings below are still S1 and
  // S2.
  engine_->EntryExecProc("missing");
  auto entered = engine_->ExecData();
  EXPECT_EQ(entered->GetAllDataKey(","), "S1,S2");
  // The steps of a second entry join those of the first under the one key S1. They therefore come
  // before S2, although S2 was entered in between.
  EXPECT_EQ(entered->Thread("S1")->GetAllDataValue(","), "P1,P2,P1,P2");
  EXPECT_EQ(entered->Thread("S2")->GetAllDataValue(","), "P1");
}

// A key narrows three of the four trees to the setting and the steps below it. The basic set has
// no parts per setting and is loaded whole.
TEST_F(SettingsTest, DefaultLoadWithAKeyLoadsThatSettingAndTheWholeBasicSet) {
  Save(TwoSettings(), UserIni());
  engine_->DefaultLoadSetting("S2");
  EXPECT_EQ(engine_->ProcSet()->GetAllDataKey(","), "S2");
  EXPECT_EQ(engine_->ProcPropertySet()->GetAllDataKey(","), "\\S2\\,\\S2\\P1\\");
  EXPECT_EQ(engine_->DetailSet()->GetAllDataKey(","), "\\S2\\,\\S2\\P1\\");
  EXPECT_EQ(engine_->BasicSet()->GetAllDataKey(","), "chkCopyIniFileToAllUsers,グローバルデータ");

  engine_->DefaultLoadSetting();
  EXPECT_EQ(engine_->ProcSet()->GetAllDataKey(","), "S1,S2");
  // Two settings and three steps each have their own detail entry, which makes five.
  EXPECT_EQ(engine_->DetailSet()->Count(), 5);
}

// A failed load is not undone. The basic set is already filled when the missing key raises, while
// the settings and detail trees stay empty, so a caller must not go on with what is there.
TEST_F(SettingsTest, LoadingAMissingSettingRaisesAfterBasicAndProcSetWereRead) {
  const std::string file = dir_.File("settings/Veskolm.ini");
  Save(TwoSettings(), file);
  const auto error = Raised([&] { engine_->LoadSetting(file, "S9"); });
  EXPECT_EQ(error.Number(), common::kErrTreeKey);
  EXPECT_EQ(engine_->BasicSet()->Count(), 2);
  EXPECT_EQ(engine_->ProcSet()->Count(), 0);
  EXPECT_EQ(engine_->DetailSet()->Count(), 0);
}

// The trees are the caller's (a window that shows them): loading lets them go, never empties them.
TEST_F(SettingsTest, LoadingLeavesTreesACallerHandedOverAsTheyAre) {
  SettingsTrees mine;
  mine.Set("Old", "old");
  mine.HandTo(*engine_);
  const std::string file = dir_.File("settings/Veskolm.ini");
  Save(TwoSettings(), file);
  engine_->LoadSetting(file);
  EXPECT_EQ(mine.proc->GetAllDataKey(","), "Old");
  // Trees the engine loaded itself are its own: a caller that kept one sees it emptied.
  const auto own = engine_->ProcSet();
  engine_->LoadSetting(file);
  EXPECT_EQ(own->Count(), 0);
  EXPECT_NE(engine_->ProcSet(), mine.proc);
  EXPECT_EQ(engine_->ProcSet()->GetAllDataKey(","), "S1,S2");
}

// Without a key a missing file just gives empty trees; with a key the setting cannot be found in
// them, and the load raises.
TEST_F(SettingsTest, AMissingSettingsFileLeavesEmptyTrees) {
  engine_->LoadSetting(dir_.File("none.ini"));
  EXPECT_EQ(engine_->BasicSet()->Count(), 0);
  EXPECT_EQ(engine_->ProcSet()->Count(), 0);
  EXPECT_THROW(engine_->DefaultLoadSetting("S1"), common::RaisedError);
}

TEST_F(SettingsTest, AllLoadIntoHeldTreesKeepsThemAndLeavesUnsetTreesUnset) {
  const std::string file = dir_.File("settings/Veskolm.ini");
  Save(TwoSettings(), file);
  auto basic = StructuredDataClass::Create();
  auto proc = StructuredDataClass::Create();
  engine_->SetBasicSet(basic);
  engine_->SetProcSet(proc);
  // With true, the file is read into the trees the engine already holds, so a caller's pointers
  // stay valid and see the new data. A tree that was not set is not created.
  engine_->AllLoadSetting(file, true);
  EXPECT_EQ(engine_->BasicSet(), basic);
  EXPECT_EQ(proc->GetAllDataKey(","), "S1,S2");
  EXPECT_FALSE(engine_->DetailSet());

  // Without the flag the engine takes new trees for all sections, including the detail set that
  // was unset before.
  engine_->AllLoadSetting(file);
  EXPECT_NE(engine_->ProcSet(), proc);
  EXPECT_EQ(engine_->DetailSet()->Count(), 5);
  EXPECT_EQ(proc->Count(), 2);  // released, not emptied
}

class LogSettingsTest : public SettingsTest {
 protected:
  // The values differ from one another on purpose of the checks: append mode 1 gives "MONTH", log
  // mode 1 gives "DATE", and LEFT(logging,3) gives "log", so the log file is log.txt.
  LogSettingsTest() {
    trees_.Set("S1", "one");
    trees_.Check("\\S1\\", "chkProcLogSw", "1")
        .Option("\\S1\\", "optLogAppendMode", "1", "True")
        .Option("\\S1\\", "optLogMode", "0", "False")
        .Option("\\S1\\", "optLogMode", "1", "True")
        .Text("\\S1\\", "txtLogMaxLine", "250")
        .Text("\\S1\\", "txtLogFileName", dir_.File("{%LEFT(logging,3)}.txt"))
        .Text("\\S1\\", "txtErrorLogFileName", dir_.File("err-{%FILE_NAME()}.txt"));
    trees_.HandTo(*engine_);
  }
  // The engine works on these same trees, so a change a test makes after HandTo takes effect at
  // the next call.
  SettingsTrees trees_;
};

TEST_F(LogSettingsTest, LoggingOnAppliesPeriodModeLinesAndEvaluatedFileNames) {
  EXPECT_TRUE(engine_->GetLogOut("S1"));
  EXPECT_TRUE(engine_->SetLogSet("S1"));
  auto msg = engine_->Msg();
  const auto& log = msg->RefLogOutClass();
  EXPECT_EQ(log->Cycle(), "MONTH");
  EXPECT_EQ(log->Mode(), "DATE");
  EXPECT_EQ(log->MaxLine(), 250);
  EXPECT_EQ(msg->LogFileName(), dir_.File("log.txt"));
  // The engine's texts know no current file: FILE_NAME is not evaluated there.
  EXPECT_EQ(msg->ErrLogFileName(), dir_.File("err-{%FILE_NAME()}.txt"));
}

TEST_F(LogSettingsTest, LoggingOffKeepsTheFileNamesInForce) {
  ASSERT_TRUE(engine_->SetLogSet("S1"));
  trees_.Check("\\S1\\", "chkProcLogSw", "0").Text("\\S1\\", "txtLogFileName", "/else.txt");
  EXPECT_FALSE(engine_->GetLogOut("S1"));
  EXPECT_FALSE(engine_->SetLogSet("S1"));
  EXPECT_EQ(engine_->Msg()->LogFileName(), dir_.File("log.txt"));
}

// The two calls treat an unknown setting differently: SetLogSet raises a key error, GetLogOut
// answers false. A line limit that is no number raises a type mismatch.
TEST_F(LogSettingsTest, BrokenLogOptionsAreRaisedToTheCaller) {
  trees_.Text("\\S1\\", "txtLogMaxLine", "many");
  EXPECT_EQ(Raised([&] { engine_->SetLogSet("S1"); }).Number(), common::kErrTypeMismatch);
  EXPECT_EQ(Raised([&] { engine_->SetLogSet("S2"); }).Number(), common::kErrTreeKey);
  EXPECT_FALSE(engine_->GetLogOut("S2"));
}

// A condition that is switched off, or has no switch at all, lets the setting run whatever its
// text says.
TEST_F(SettingsTest, RunConditionAppliesOnlyWhenSwitchedOn) {
  SettingsTrees trees;
  trees.Set("S1", "one");
  trees.HandTo(*engine_);
  EXPECT_TRUE(engine_->CheckCondition("S1"));  // no switch
  // Of the switch values tried, "0" alone means off; even "x" means on. The evaluated text must
  // then read true, in upper or lower case. {%IF(2>1,True,False)} becomes True and passes, while
  // an empty text counts as false.
  const struct {
    std::string sw;
    std::string text;
    bool expected;
  } cases[] = {
      {"0", "false", true},
      {"1", "true", true},
      {"x", "TRUE", true},
      {"1", "{%IF(2>1,True,False)}", true},
      {"1", "{%IF(1>2,True,False)}", false},
      {"1", "", false},
      // Keywords off the condition form's list stay as written.
      {"1", "{%FILE_NAME()}", false},
  };
  for (const auto& c : cases) {
    trees.Check("\\S1\\", "chkScheduleCondition", c.sw)
        .Text("\\S1\\", "txtScheduleCondition", c.text);
    EXPECT_EQ(engine_->CheckCondition("S1"), c.expected) << c.sw << " " << c.text;
  }
  EXPECT_EQ(Raised([&] { engine_->CheckCondition("S9"); }).Number(), common::kErrTreeKey);
  // The last case left the switch at "1", so the text is needed here and its absence raises
  // instead of counting as false.
  trees.detail->Thread("\\S1\\")->DeleteData("txtScheduleCondition");
  EXPECT_EQ(Raised([&] { engine_->CheckCondition("S1"); }).Number(), common::kErrTreeKey);
}

// The first run loads the plugin settings into the state of the run thread, and later runs on that
// thread reuse them without reading the file again.
TEST_F(SettingsTest, PluginSettingsAreReadOncePerThread) {
  const std::string file = dir_.File("user") + "/Dravelin/Veskolm/VeskolmPlugin.ini";
  auto plugin = StructuredDataClass::Create();
  plugin->CreateThread("PluginSetting")->CreateThread("{id}")->AddData("first", "v");
  settings::DataSaveLoadClass saver;
  saver.SetData(plugin);
  saver.Save(file, "PluginSet");
  SettingsTrees trees;
  trees.Set("S1", "one");
  Enter(trees, {"S1"});
  engine_->SetPluginId("{id}");

  engine_->ExecProc();
  auto loaded = run::ThisRunThread().gcPluginSet;
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ThreadOfPath("\\PluginSetting\\{id}\\")->DataValue("v"), "first");

  // The file now says "second", yet the next run must keep the same tree and the old value
  // "first".
  plugin->Thread("PluginSetting")->Thread("{id}")->AddData("second", "v");
  saver.Save(file, "PluginSet");
  engine_->ExecProc();
  EXPECT_EQ(run::ThisRunThread().gcPluginSet, loaded);
  EXPECT_EQ(loaded->ThreadOfPath("\\PluginSetting\\{id}\\")->DataValue("v"), "first");
}

// A command-line run in the front ends' order: caller name, settings by key, outputs with the
// setting's logging, log options, files, entered setting, run.
TEST_F(SettingsTest, AFrontEndsCallOrderRunsTheSettingAndLogsItsMessages) {
  FakeStepKind steps("4", [](FakeStep& step) {
    if (step.SetPath() == "\\S2\\P2\\") common::Raise(common::kErrFileOperation, "x", "失敗");
  });
  SettingsTrees trees;
  trees.Set("S1", "other");
  trees.Set("S2", "仕分け").Step("S2", "P1", "4").Step("S2", "P2", "4");
  trees.Check("\\S2\\", "chkProcLogSw", "1")
      .Option("\\S2\\", "optLogAppendMode", "0", "True")
      .Option("\\S2\\", "optLogMode", "0", "True")
      .Text("\\S2\\", "txtLogMaxLine", "100")
      .Text("\\S2\\", "txtLogFileName", dir_.File("log.txt"))
      .Text("\\S2\\", "txtErrorLogFileName", dir_.File("err.txt"));
  Save(trees, UserIni());

  engine_->SetCallProgramName(VeskoltClass::kCallerCommand);
  // Two loads are needed. The name can be looked up only once the settings are loaded; the key
  // found that way then narrows the second load to S2.
  engine_->DefaultLoadSetting();
  const std::string key = engine_->SearchProcName("仕分け");
  ASSERT_EQ(key, "S2");
  engine_->DefaultLoadSetting(key);
  engine_->Msg()->SetControlPropertyOfLog("Msg1", engine_->GetLogOut(key));
  // The log file names must be set before the run, or its messages would not reach the files read
  // below.
  ASSERT_TRUE(engine_->SetLogSet(key));
  const auto file = AddFile("a.xdw");
  engine_->ExecData()->Clear();
  engine_->EntryExecProc(key);
  engine_->ExecProc();

  EXPECT_EQ(steps.calls.size(), 2u);
  // The log is stored in the ANSI code page and has to be converted before it is compared with the
  // texts here.
  const std::string log = common::FromAnsi(TempDir::Read(dir_.File("log.txt")));
  for (const std::string& line : std::vector<std::string>{
           "実行開始(仕分け=\\S2\\)", "処理開始 (\\S2\\P1\\) FileName = " + file,
           "処理開始 (\\S2\\P2\\) FileName = " + file, "実行終了(仕分け=\\S2\\)"}) {
    // Each line is searched from the " : " separator to its line end, so whatever stands before
    // the separator is left open.
    EXPECT_NE(log.find(" : " + line + "\r\n"), std::string::npos) << line;
  }
  const std::string errors = common::FromAnsi(TempDir::Read(dir_.File("err.txt")));
  EXPECT_NE(errors.find(" : 仕分け(\\S2\\) エラー ExecProcSub2 6800 : 失敗\r\n"), std::string::npos)
      << errors;
  // The failure of P2 belongs in the error log alone; the ordinary log must not mention it.
  EXPECT_EQ(log.find("失敗"), std::string::npos);
}

}  // namespace
}  // namespace veskolm::engine::testing
