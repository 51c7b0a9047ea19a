// The manual-run command and the manual run with the real engine and its move step: which
// setting runs, over which rows of the file list, and how a failure is shown; and the message
// outputs both kinds of run connect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "RunsTestSupport.h"
#include "common/base/CodePage.h"
#include "gui/main/ShowSelectArrangeList.h"
#include "gui/main/frmSelectArrangeList.h"
#include "run/RunThreadState.h"

namespace veskolm::gui::main::testing {
namespace {

class ArrangeRunsManualTest : public RunsTest {
 protected:
  // Settings "A", "B" and "C", each moving to its own folder "outA" ...; "in/" holds x.xdw.
  void ThreeSettings() {
    for (const char* set : {"A", "B", "C"}) {
      MovingSetting(set, dir_.File(std::string("out") + set), {dir_.File("in")});
    }
    host_.AddRow(Document("in/x.xdw"));
  }
  // The options of the command.
  void Options(const std::string& noDialog, const std::string& defaultIndex) {
    auto options = trees_.basic->CreateThread("オプション設定");
    options->CreateThread("chkManualSetSelectNoDisp")->AddData(noDialog, "Value");
    options->CreateThread("cboDefaultManualSet")->AddData(defaultIndex, "ListIndex");
    options->CreateThread("txtMessageMaxLine")->AddData("500", "Text");
  }
  // The settings whose folders received a document.
  std::string Ran() const {
    std::string sets;
    for (const char* set : {"A", "B", "C"}) {
      if (!FilesIn(std::string("out") + set).empty()) sets += set;
    }
    return sets;
  }
};

TEST_F(ArrangeRunsManualTest, RunsTheChosenOrTheDefaultSetting) {
  struct Case {
    std::string name;
    std::function<void()> options;
    std::vector<std::vector<int>> answers;  // of the dialog
    int dialogs;
    std::string ran;
  };
  const Case cases[] = {
      {"options never saved: the dialog", [] {}, {{1}}, 1, "B"},
      {"several chosen: the first", [] {}, {{0, 2}}, 1, "A"},
      {"dialog cancelled", [] {}, {{}}, 1, ""},
      {"dialog shown by the options", [&] { Options("0", "2"); }, {{2}}, 1, "C"},
      {"the default setting", [&] { Options("1", "2"); }, {}, 0, "C"},
      {"no default setting", [&] { Options("1", "-1"); }, {}, 0, ""},
      {"a default beyond the settings", [&] { Options("1", "3"); }, {}, 0, ""},
  };
  for (const Case& c : cases) {
    trees_ = SettingsTrees();
    fs::remove_all(dir_.File("outA"));
    fs::remove_all(dir_.File("outB"));
    fs::remove_all(dir_.File("outC"));
    host_.Reset();
    ThreeSettings();
    c.options();
    Save();
    host_.dialogAnswers.assign(c.answers.begin(), c.answers.end());

    runs_->mnuExecProc_Click();

    EXPECT_EQ(host_.dialogShown, c.dialogs) << c.name;
    EXPECT_EQ(Ran(), c.ran) << c.name;
    EXPECT_FALSE(host_.execFlag) << c.name;
    EXPECT_EQ(host_.modes, (Texts{"NowExec", "Normal"})) << c.name;
    EXPECT_TRUE(ui_.Boxes().empty()) << c.name << " " << ui_.Boxes().front().message;
  }
}

// The window's host shows the real setting-choice dialog; the user picks two settings.
class DialogHost : public TestHost {
 public:
  std::vector<int> SelectArrangeList() override {
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<frmSelectArrangeList*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      QListWidget& list = dialog->lstProcNameList();
      list.clearSelection();
      list.item(2)->setSelected(true);
      list.item(1)->setSelected(true);
      dialog->cmdOk_Click();
    });
    return ShowSelectArrangeList(nullptr);
  }
};

TEST_F(ArrangeRunsManualTest, TheRealDialogRunsTheFirstSettingPicked) {
  DialogHost host;
  ArrangeRuns runs(host, *engine_);
  ThreeSettings();
  host.AddRow(dir_.File("in/x.xdw"));
  Save();

  runs.mnuExecProc_Click();

  EXPECT_EQ(Ran(), "B");
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(ArrangeRunsManualTest, RunsOnlyTheRowsNotYetProcessedInRowOrder) {
  MovingSetting("S", dir_.File("out"), {});
  const std::string statuses[] = {" ", "処理終了", "", "処理中", "  ", "処理終了"};
  for (int i = 0; i < 6; ++i) {
    host_.AddRow(Document("in/" + std::to_string(i) + ".xdw"), statuses[i]);
  }
  Save();

  runs_->ExecManualArrange("S");

  EXPECT_EQ(FilesIn("out"), (Texts{"0.xdw", "2.xdw", "4.xdw"}));
  Texts started;
  for (const std::string& text : host_.events->Texts("Msg1")) {
    if (text.rfind("処理開始", 0) == 0) started.push_back(text.substr(text.rfind('/') + 1));
  }
  EXPECT_EQ(started, (Texts{"0.xdw", "2.xdw", "4.xdw"}));
  EXPECT_EQ(run::ThisRunThread().gCallProgramName, "Veskolm Manual");
  EXPECT_EQ(host_.events->progress.front(), "ProgressBar1 start 3");

  // Processed rows only: no run at all.
  host_.Reset();
  host_.AddRow(dir_.File("out/0.xdw"), "処理終了");
  runs_->ExecManualArrange("S");
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(ArrangeRunsManualTest, NothingHappensWhileARunIsInProgress) {
  ThreeSettings();
  Save();
  host_.execFlag = true;

  runs_->mnuExecProc_Click();

  EXPECT_EQ(host_.dialogShown, 0);
  EXPECT_TRUE(host_.modes.empty());
  EXPECT_TRUE(host_.execFlag);
  EXPECT_EQ(Ran(), "");
}

TEST_F(ArrangeRunsManualTest, AFailureIsShownInABoxWithItsNumberAndDescription) {
  ThreeSettings();
  Save();
  // The program knows a setting the settings file does not hold.
  trees_.Set("D", "D");
  host_.dialogAnswers = {{3}};

  runs_->mnuExecProc_Click();

  ASSERT_EQ(ui_.Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes()[0].message.rfind("6000 : スレッドに存在しないキーを参照しようとしました。", 0),
            0u)
      << ui_.Boxes()[0].message;
  EXPECT_EQ(ui_.Boxes()[0].caption, "Veskolm");
  EXPECT_EQ(ui_.Boxes()[0].style, common::msgbox::kOkOnly);
  EXPECT_FALSE(host_.execFlag);
  EXPECT_EQ(host_.modes, (Texts{"NowExec", "Normal"}));
}

// The message outputs of a run: the newest message on top with the icon of its status, no more
// rows than the options allow, the setting's log, both progress bars, and the window's events
// only while a run is set up.
TEST_F(ArrangeRunsManualTest, TheRunShowsItsMessagesAndProgress) {
  // A move that fails for every file.
  MovingSetting("S", "{%ERROR_RAISE(x)}", {});
  for (const char* name : {"a.xdw", "b.xdw"}) host_.AddRow(Document(std::string("in/") + name));
  Save();

  runs_->ExecManualArrange("S");

  const auto rows = host_.MessageRows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.front().message.rfind("実行終了(", 0), 0u) << rows.front().message;
  EXPECT_EQ(rows.back().message.rfind("実行開始(", 0), 0u) << rows.back().message;
  const auto icons = editorkit::MessageStatusIcons();
  const auto look = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
  ASSERT_NE(look(icons.at(0)), look(icons.at(1)));
  bool sawError = false;
  for (const auto& row : rows) {
    const int image = row.kind == "エラー" ? 1 : row.kind == "警告" ? 2 : 0;
    EXPECT_EQ(look(row.icon), look(icons.at(image))) << row.message;
    sawError = sawError || row.kind == "エラー";
  }
  EXPECT_TRUE(sawError);
  EXPECT_EQ(host_.Progress1().value(), 2);
  EXPECT_EQ(host_.Progress1().maximum(), 2);
  EXPECT_EQ(engine_->Msg()->OutputMaxLine(), ArrangeRuns::kDefaultMessageMaxLine);

  // The window hears the engine only during the run.
  const auto heard = host_.events->messages.size();
  EXPECT_GT(heard, 0u);
  engine_->Msg()->MessageOut("後", "Msg1", "OK");
  EXPECT_EQ(host_.events->messages.size(), heard);

  // Three rows kept, the newest.
  trees_.basic->CreateThread("オプション設定")->CreateThread("txtMessageMaxLine")->AddData("3", "Text");
  Save();
  host_.Reset();
  for (const char* name : {"a.xdw", "b.xdw"}) host_.AddRow(dir_.File(std::string("in/") + name));
  runs_->ExecManualArrange("S");
  EXPECT_EQ(engine_->Msg()->OutputMaxLine(), 3);
  const auto kept = host_.MessageRows();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept.front().message.rfind("実行終了(", 0), 0u) << kept.front().message;
}

TEST_F(ArrangeRunsManualTest, TheSettingsLogTakesTheMessagesWhenItsLoggingIsOn) {
  MovingSetting("S", dir_.File("out"), {});
  const std::string node = SettingsTrees::SetPath("S");
  trees_.Check(node, "chkProcLogSw", "1")
      .Option(node, "optLogAppendMode", "0", "True")
      .Option(node, "optLogMode", "0", "False")
      .Option(node, "optLogMode", "1", "False")
      .Text(node, "txtLogMaxLine", "1000")
      .Text(node, "txtLogFileName", dir_.File("log/run.txt"))
      .Text(node, "txtErrorLogFileName", dir_.File("log/err.txt"));
  host_.AddRow(Document("in/a.xdw"));
  fs::create_directories(dir_.File("log"));
  Save();

  runs_->ExecManualArrange("S");

  const std::string log = common::FromAnsi(TempDir::Read(dir_.File("log/run.txt")));
  EXPECT_NE(log.find("実行終了("), std::string::npos) << log;
}

}  // namespace
}  // namespace veskolm::gui::main::testing
