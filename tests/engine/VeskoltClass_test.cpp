// The engine object: what creating and releasing it does to the thread, its properties and the
// cancel flags.
#include "engine/VeskoltClass.h"

#include <unistd.h>

#include <filesystem>

#include "EngineTestSupport.h"
#include "appmacro/AppMacroThreadState.h"
#include "docuworks/DocuWorksThreadState.h"
#include "engine/EngineLibraryFolder.h"
#include "run/RunThreadState.h"
#include "support/FakeVeskoltBrowser.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;

// The three data lists exist from creation and start empty, while the process list and the basic
// settings stay null here because no trees have been handed over.
TEST_F(EngineTest, CreationGivesTheThreadItsObjectsFolderAndProductFolder) {
  auto& state = run::ThisRunThread();
  EXPECT_TRUE(docuworks::ThisDocuWorksThread().gcDwApi);
  EXPECT_EQ(engine_->Msg(), state.gcMsg);
  EXPECT_EQ(fs::current_path().string(), EngineLibraryFolder());
  EXPECT_TRUE(fs::exists(fs::path(EngineLibraryFolder()) / "libVeskoltDll.so"));
  EXPECT_EQ(state.gMyAppDataPath, dir_.File("user") + "/Dravelin/Veskolm");
  EXPECT_TRUE(fs::is_directory(state.gMyAppDataPath));
  EXPECT_EQ(engine_->ExecData()->Count(), 0);
  EXPECT_EQ(engine_->FileList()->Count(), 0);
  EXPECT_EQ(engine_->AnalyzeData()->Count(), 0);
  EXPECT_FALSE(engine_->ProcList());
  EXPECT_FALSE(engine_->BasicSet());
  EXPECT_EQ(engine_->DbFilePath(), "");
}

TEST_F(EngineTest, ReleaseLeavesHandedOverTreesAndDropsTheThreadsObjects) {
  SettingsTrees trees;
  trees.Set("S1", "one");
  trees.basic->AddData("v", "k");
  trees.HandTo(*engine_);
  run::ThisRunThread().gcPluginSet = StructuredDataClass::Create();
  run::ThisRunThread().gcPluginSet->AddData("x");
  // This second handle keeps the tree reachable after the release, so the test can see that its
  // one entry was removed (count 1 to 0) and not only that the thread let go of it.
  auto pluginSet = run::ThisRunThread().gcPluginSet;
  engine_->SetCallProgramName(VeskoltClass::kCallerCommand);
  // Only a weak pointer is kept, which leaves the thread's block as the form's owner; a shared one
  // here would keep the form alive and expired() could never turn true.
  std::weak_ptr<appmacro::VeskoltBrowser> form = appmacro::ThisAppMacroThread().gcBrowser =
      std::make_shared<veskolm::testing::FakeVeskoltBrowser>();

  // engine_ is empty from here on, so the checks below go through the thread blocks and the
  // handles taken above.
  engine_.reset();
  auto& state = run::ThisRunThread();
  // The caller's trees are the caller's.
  EXPECT_EQ(trees.basic->Count(), 1);
  EXPECT_EQ(trees.proc->GetAllDataKey(","), "S1");
  EXPECT_NE(trees.property->Count(), 0);
  EXPECT_NE(trees.detail->Count(), 0);
  EXPECT_EQ(pluginSet->Count(), 0);
  EXPECT_FALSE(state.gcPluginSet);
  EXPECT_FALSE(state.gcMsg);
  EXPECT_FALSE(docuworks::ThisDocuWorksThread().gcDwApi);
  EXPECT_FALSE(appmacro::ThisAppMacroThread().gcBrowser);
  EXPECT_TRUE(form.expired());
  EXPECT_EQ(state.gCallProgramName, VeskoltClass::kCallerCommand);  // kept for the thread
}

// Most values are read both from the thread's block and through the getter, so a setter that kept
// its value in the engine object alone would fail.
TEST_F(EngineTest, PropertiesStoreInTheThreadsBlock) {
  engine_->SetDeskHnandle(4711);
  engine_->SetCallProgramName("Veskolm Plugin");
  engine_->SetPluginId("{button}");
  engine_->SetDbFilePath("/tmp/list.db");
  auto& state = run::ThisRunThread();
  EXPECT_EQ(state.gDeskHandle, 4711);
  EXPECT_EQ(engine_->DeskHnandle(), 4711);
  EXPECT_EQ(state.gCallProgramName, "Veskolm Plugin");
  EXPECT_EQ(engine_->CallProgramName(), "Veskolm Plugin");
  EXPECT_EQ(state.gPluginId, "{button}");
  EXPECT_EQ(engine_->PluginId(), "{button}");
  EXPECT_EQ(engine_->DbFilePath(), "/tmp/list.db");
  engine_->SetCancelFileFlag(true);
  EXPECT_TRUE(state.gCancelFileFlag);
  // Unlike SetCancelFlag(true), none of these setters sends a message.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EngineTest, CancelFlagSaysSoOnlyWhenSet) {
  // False goes first, while the message list is still empty, so the one message expected at the
  // end can only come from the true call.
  engine_->SetCancelFlag(false);
  EXPECT_TRUE(Messages().empty());
  engine_->SetCancelFlag(true);
  EXPECT_TRUE(run::ThisRunThread().gCancelFlag);
  EXPECT_EQ(Messages(),
            (std::vector<Message>{{"Msg1", "ユーザによりキャンセルされました。", "OK"}}));
}

TEST_F(EngineTest, CancelFlagStopsTheWaitOfARunningCommandOrScriptButNotAMacro) {
  // Each step of the kind cancels while it runs and records whether its wait was told to stop.
  struct Seen {
    std::string code;
    bool stopped;
  };
  std::vector<Seen> seen;
  std::vector<std::unique_ptr<FakeStepKind>> kinds;
  // Held by pointer, so the address each callback captures stays valid while the vector grows.
  std::vector<std::unique_ptr<common::ProcessClass>> processes;
  SettingsTrees trees;
  trees.Set("S", "s");
  for (const std::string code : {"6", "7", "8"}) {
    processes.push_back(std::make_unique<common::ProcessClass>());
    auto* process = processes.back().get();
    kinds.push_back(
        std::make_unique<FakeStepKind>(code, [this, &seen, code, process](FakeStep& step) {
          // Attached before the cancel, because the stop flag is read straight after it.
          step.process = process;
          engine_->SetCancelFlag(true);
          seen.push_back({code, process->StopFlag()});
          // Cleared so that one step's cancel does not carry over into the next.
          run::ThisRunThread().gCancelFlag = false;
        }));
    trees.Step("S", "P" + code, code);
  }
  AddFile("a.xdw");
  // One file and one setting with three steps give three entries, in the order 6, 7, 8.
  Enter(trees, {"S"});
  engine_->ExecProc();
  // An assertion that ends the test, since the lines below index into the vector.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].stopped);
  EXPECT_TRUE(seen[1].stopped);
  EXPECT_FALSE(seen[2].stopped);
}

TEST_F(EngineTest, DocuWorksFinalizeEndsTheThreadsUseOfTheDocumentApi) {
  EXPECT_NO_THROW(engine_->DocuWorksFinalize());
}

}  // namespace
}  // namespace veskolm::engine::testing
