// The scheduled run of one setting with the real engine and its move step, over a temporary
// folder tree: what it files in either way of listing the input files, its run condition, its
// folder search and the messages of its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "RunsTestSupport.h"
#include "common/vb/VbDate.h"
#include "common/vb/VbFormat.h"
#include "run/RunThreadState.h"

namespace veskolm::gui::main::testing {
namespace {

const char kDuplicate[] = "全角半角のみが違う同一ファイルを同時に処理できません。FileName = ";

class ArrangeRunsScheduleTest : public RunsTest {
 protected:
  // Setting "S" moving what "in/" holds to "out/", with the documents a.xdw, b.XDW, c.pdf and
  // sub/d.xdw in "in/".
  void Standard() {
    MovingSetting("S", dir_.File("out"), {dir_.File("in")});
    for (const char* name : {"in/a.xdw", "in/b.XDW", "in/c.pdf", "in/sub/d.xdw"}) Document(name);
  }
  // The messages of the list that begin with the text.
  Texts MessagesStartingWith(const std::string& prefix) const {
    Texts found;
    for (const std::string& text : host_.Messages()) {
      if (text.rfind(prefix, 0) == 0) found.push_back(text);
    }
    return found;
  }
};

TEST_F(ArrangeRunsScheduleTest, FilesWhatItsFoldersHoldInEitherWay) {
  struct Case {
    bool database;
    std::string patterns;  // own patterns; empty: the default
    bool subFolders;
    Texts filed;
  };
  const Case cases[] = {
      {false, "", false, {"a.xdw", "b.XDW"}},
      {true, "", false, {"a.xdw", "b.XDW"}},
      {false, "*.xdw;*.pdf", true, {"a.xdw", "b.XDW", "c.pdf", "d.xdw"}},
      {true, "*.xdw;*.pdf", true, {"a.xdw", "b.XDW", "c.pdf", "d.xdw"}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.database ? "database " : "tree ") + c.patterns +
                             (c.subFolders ? " sub" : "");
    fs::remove_all(dir_.File("in"));
    fs::remove_all(dir_.File("out"));
    Standard();
    FileListType("S", c.database);
    const std::string node = SettingsTrees::SetPath("S");
    trees_.Check(node, "chkScheduleTargetExt", c.patterns.empty() ? "0" : "1")
        .Text(node, "txtScheduleTargetExt", c.patterns)
        .Check(node, "chkScheduleSubFolder", c.subFolders ? "1" : "0");
    Save();
    runs_->DropCachedSettings();

    runs_->ExecAutoArrange("S");

    EXPECT_EQ(FilesIn("out"), c.filed) << name;
    EXPECT_TRUE(host_.Errors().empty()) << name << " " << ::testing::PrintToString(host_.Errors());
    EXPECT_EQ(run::ThisRunThread().gCallProgramName, "Veskolm Schedule");
    EXPECT_EQ(host_.Progress1().value(), static_cast<int>(c.filed.size())) << name;
    EXPECT_EQ(host_.StatusBar().history.back(), "") << name;
    EXPECT_EQ(host_.StatusBar().history.front(), dir_.File("in") + "/を検索中") << name;
    if (c.database) {
      const std::string db = ThisProgram().gMyAppDataPath + "/temp/filelist/Veskolm_FileList_" +
                             std::to_string(::getpid()) + ".db";
      EXPECT_EQ(runs_->DbFilePath(), db);
      EXPECT_EQ(engine_->DbFilePath(), db);
      // The engine deletes the list after the run.
      EXPECT_FALSE(fs::exists(db));
    } else {
      EXPECT_EQ(engine_->DbFilePath(), "");
    }
    // The run's trees went back; its events reach the window no longer.
    EXPECT_FALSE(engine_->BasicSet());
    EXPECT_EQ(engine_->FileList()->Count(), 0);
    const auto events = host_.events->messages.size();
    engine_->Msg()->MessageOut("後", "Msg1", "OK");
    EXPECT_EQ(host_.events->messages.size(), events);
  }
}

TEST_F(ArrangeRunsScheduleTest, RunsOnlyWhenItsConditionGivesTrue) {
  struct Case {
    std::string checked;  // chkScheduleCondition; empty: none
    std::string condition;
    bool runs;
  };
  const Case cases[] = {
      {"", "FALSE", true},
      {"0", "FALSE", true},
      {"1", "TRUE", true},
      {"1", "true", true},
      {"1", "{%IF(10>9,True,False)}", true},
      {"1", "TRUE ", false},
      {"1", "FALSE", false},
      {"1", "", false},
  };
  for (const Case& c : cases) {
    const std::string name = c.checked + " [" + c.condition + "]";
    fs::remove_all(dir_.File("in"));
    fs::remove_all(dir_.File("out"));
    trees_ = SettingsTrees();
    Standard();
    const std::string node = SettingsTrees::SetPath("S");
    if (!c.checked.empty()) {
      trees_.Check(node, "chkScheduleCondition", c.checked)
          .Text(node, "txtScheduleCondition", c.condition);
    }
    Save();
    const auto rows = host_.MessageRows().size();

    runs_->ExecAutoArrange("S");

    EXPECT_EQ(FilesIn("out").size(), c.runs ? 2u : 0u) << name;
    // A setting whose condition does not hold is skipped without a word.
    if (!c.runs) {
      EXPECT_EQ(host_.MessageRows().size(), rows) << name;
    }
  }
}

TEST_F(ArrangeRunsScheduleTest, AFolderThatCannotBeSearchedIsReportedAndTheOthersAreSearched) {
  Standard();
  Document("in2/e.xdw");
  Folders("S", {dir_.File("missing"), dir_.File("in"), dir_.File("in2")});
  Save();

  runs_->ExecAutoArrange("S");

  EXPECT_EQ(FilesIn("out"), (Texts{"a.xdw", "b.XDW", "e.xdw"}));
  const Texts errors = host_.Errors();
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0].rfind("フォルダ監視処理 位置 = ファイル検索前 : 6800 : ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(dir_.File("missing")), std::string::npos) << errors[0];
}

TEST_F(ArrangeRunsScheduleTest, AFileFoundTwiceIsReportedAndFiledOnce) {
  Standard();
  Folders("S", {dir_.File("in"), dir_.File("in/sub")});
  trees_.Check(SettingsTrees::SetPath("S"), "chkScheduleSubFolder", "1");
  Save();

  runs_->ExecAutoArrange("S");

  EXPECT_EQ(FilesIn("out"), (Texts{"a.xdw", "b.XDW", "d.xdw"}));
  EXPECT_EQ(host_.Errors(), (Texts{kDuplicate + dir_.File("in/sub/d.xdw")}));
}

// A watched folder is written to by strangers: a link (to another user's file, say), a named
// pipe or a name with a line break in it is passed over with a warning, in either way of listing
// the files, and the documents beside them are filed; nothing waits on the pipe.
TEST_F(ArrangeRunsScheduleTest, WhatNoSettingWasWrittenForIsPassedOverInAWatchedFolder) {
  for (const bool database : {false, true}) {
    SCOPED_TRACE(database ? "database" : "tree");
    fs::remove_all(dir_.File("in"));
    fs::remove_all(dir_.File("out"));
    host_.Reset();
    MovingSetting("S", dir_.File("out"), {dir_.File("in")});
    FileListType("S", database);
    Save();
    runs_->DropCachedSettings();
    Document("in/a.xdw");
    const std::string link = dir_.File("in/link.xdw");
    fs::create_symlink(Document("private/secret.xdw"), link);
    const std::string pipe = dir_.File("in/pipe.xdw");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Document("in/b\nEOF.xdw");

    runs_->ExecAutoArrange("S");

    std::vector<std::string> placed;
    for (const auto& entry : fs::directory_iterator(dir_.File("out"))) {
      placed.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(placed, Texts{"a.xdw"});
    Texts warnings = host_.Messages("警告");
    Texts expected{
        "通常のファイルではないため処理しません (シンボリックリンク)。 FileName = " + link,
        "通常のファイルではないため処理しません (名前付きパイプ)。 FileName = " + pipe,
        "ファイル名に制御文字が含まれているため処理しません。 FileName = " +
            dir_.File("in/b\\x0AEOF.xdw")};
    std::sort(warnings.begin(), warnings.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(warnings, expected) << ::testing::PrintToString(host_.Messages());
    EXPECT_TRUE(host_.Errors().empty()) << ::testing::PrintToString(host_.Errors());
    EXPECT_EQ(FilesIn("in"), (Texts{"b\nEOF.xdw", "link.xdw"}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_fifo(pipe));
  }
}

TEST_F(ArrangeRunsScheduleTest, FolderNamesAreExpandedWhenSearched) {
  MovingSetting("S", dir_.File("out"), {dir_.File("in") + "/{%DATE(yyyy)}"});
  const std::string year = common::Format(common::LocalNow(), "yyyy");
  Document("in/" + year + "/a.xdw");
  Save();

  runs_->ExecAutoArrange("S");

  EXPECT_EQ(FilesIn("out"), (Texts{"a.xdw"}));
}

// Mended: keyword errors of the run condition and of the folder names were reported where
// nobody saw them; they are failures of the monitoring run like the others.
TEST_F(ArrangeRunsScheduleTest, KeywordErrorsOfTheConditionAndTheFolderNamesAreReported) {
  const std::string failing = "{%GET_G()}";
  const std::string message = "文書からキーワードを取得できませんでした。マクロ = " + failing;
  for (const char* suppressed : {"0", "1"}) {
    trees_ = SettingsTrees();
    Standard();
    const std::string node = SettingsTrees::SetPath("S");
    trees_.Check(node, "chkLogMonitorErrNoOut", suppressed);
    trees_.Check(node, "chkScheduleCondition", "1").Text(node, "txtScheduleCondition", failing);
    Save();
    const Texts before = host_.Errors();

    runs_->ExecAutoArrange("S");

    Texts errors = host_.Errors();
    errors.erase(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(before.size()));
    EXPECT_EQ(errors, std::string(suppressed) == "0" ? Texts{message} : Texts{}) << suppressed;
    EXPECT_TRUE(FilesIn("out").empty());
    EXPECT_EQ(run::ThisRunThread().gErrorCode, 0);
  }

  trees_ = SettingsTrees();
  Standard();
  Folders("S", {dir_.File("in") + failing});
  Save();
  const auto before = host_.Errors().size();
  runs_->ExecAutoArrange("S");
  const Texts errors = host_.Errors();
  ASSERT_EQ(errors.size(), before + 2) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[before], message);
  EXPECT_EQ(errors[before + 1].rfind("フォルダ監視処理 位置 = ファイル検索前 : 6800 : ", 0), 0u);
}

TEST_F(ArrangeRunsScheduleTest, FailuresNameTheirStageUnlessTheSettingSuppressesThem) {
  struct Case {
    std::string name;
    std::function<void()> change;  // made to the settings before they are saved
    std::string message;           // the start of the one error message
  };
  const std::string node = SettingsTrees::SetPath("S");
  const std::string missingKey = "スレッドに存在しないキーを参照しようとしました。";
  const Case cases[] = {
      {"no folder list", [&] { trees_.detail->Thread(node)->DeleteData("lstScheduleFolder"); },
       "フォルダ監視処理 位置 = リストビューとログ設定の登録 : 6000 : " + missingKey},
      {"no log switch", [&] { trees_.detail->Thread(node)->DeleteData("chkProcLogSw"); },
       "フォルダ監視処理 位置 = リストビューとログ設定の登録 : 6000 : " + missingKey},
      {"own patterns missing",
       [&] {
         trees_.Check(node, "chkScheduleTargetExt", "1");
         trees_.detail->Thread(node)->DeleteData("txtScheduleTargetExt");
       },
       "フォルダ監視処理 位置 = 検索ループ : 6000 : " + missingKey},
      {"condition text missing",
       [&] { trees_.Check(node, "chkScheduleCondition", "1"); },
       "フォルダ監視処理 位置 = ExecAutoArrange開始 : 6000 : " + missingKey},
      {"database option missing",
       [&] {
         trees_.detail->Thread(node)->Thread("optProcFileListType")->DeleteData("1");
       },
       "フォルダ監視処理 位置 = リストビューとログ設定の登録 : 6000 : " + missingKey},
      {"mail on without its errors-only switch",
       [&] { trees_.Check(node, "chkProcMailSw", "1"); },
       "フォルダ監視処理 位置 = 処理実行前 : 6000 : " + missingKey},
      {"message rows not a number",
       [&] {
         trees_.basic->CreateThread("オプション設定")
             ->CreateThread("txtMessageMaxLine")
             ->AddData("多い", "Text");
       },
       "フォルダ監視処理 位置 = リストビューとログ設定の登録 : 13 : "},
  };
  for (const Case& c : cases) {
    for (const char* suppressed : {"0", "1"}) {
      trees_ = SettingsTrees();
      Standard();
      trees_.Check(node, "chkLogMonitorErrNoOut", suppressed);
      c.change();
      Save();
      runs_->DropCachedSettings();
      const auto before = host_.Errors().size();

      runs_->ExecAutoArrange("S");

      const Texts errors = host_.Errors();
      if (std::string(suppressed) == "1") {
        EXPECT_EQ(errors.size(), before) << c.name;
        continue;
      }
      ASSERT_EQ(errors.size(), before + 1) << c.name << ::testing::PrintToString(errors);
      EXPECT_EQ(errors.back().rfind(c.message, 0), 0u) << c.name << ": " << errors.back();
    }
  }
  EXPECT_TRUE(FilesIn("out").empty());
}

TEST_F(ArrangeRunsScheduleTest, TheSettingsFileIsReadOnceUntilMonitoringIsSwitchedOnAgain) {
  Standard();
  Save();
  const std::string file = ThisProgram().gIniFilePath;
  const std::string good = TempDir::Read(file);
  // A line the settings reader cannot take, at the start of the last section.
  std::string broken = good;
  const std::size_t detail = broken.find("\r\n", broken.find("DetailSet"));
  broken.insert(detail + 2, "lonely\r\n");
  dir_.Write(fs::relative(file, dir_.Path()).string(), broken);

  runs_->ExecAutoArrange("S");
  ASSERT_EQ(host_.Errors().size(), 1u);
  EXPECT_EQ(host_.Errors()[0].rfind("フォルダ監視処理 位置 = 設定の読み込み : 9 : ", 0), 0u)
      << host_.Errors()[0];

  // Mended: the next run reads the file again, instead of running on the half-read settings
  // until monitoring is switched on again.
  dir_.Write(fs::relative(file, dir_.Path()).string(), good);
  runs_->ExecAutoArrange("S");
  EXPECT_EQ(FilesIn("out"), (Texts{"a.xdw", "b.XDW"}));

  // A later run takes the settings read then, not the file as it is now.
  trees_.Text(SettingsTrees::StepPath("S", "P"), "txtMoveFolder", dir_.File("out2"));
  Save();
  Document("in/f.xdw");
  runs_->ExecAutoArrange("S");
  EXPECT_EQ(FilesIn("out"), (Texts{"a.xdw", "b.XDW", "f.xdw"}));

  runs_->DropCachedSettings();
  Document("in/g.xdw");
  runs_->ExecAutoArrange("S");
  EXPECT_EQ(FilesIn("out2"), (Texts{"g.xdw"}));
  EXPECT_EQ(host_.Errors().size(), 1u);
}

TEST_F(ArrangeRunsScheduleTest, NothingFoundRunsNothing) {
  MovingSetting("S", dir_.File("out"), {dir_.File("in")});
  fs::create_directories(dir_.File("in"));
  Save();

  runs_->ExecAutoArrange("S");

  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_TRUE(host_.events->progress.empty());
  EXPECT_FALSE(engine_->BasicSet());
}

TEST_F(ArrangeRunsScheduleTest, TheDatabaseListTakesEveryFileFoundAndLetsEventsInForEach) {
  MovingSetting("S", dir_.File("out"), {dir_.File("in")});
  for (int i = 0; i < 5; ++i) dir_.Write("in/" + std::to_string(i) + ".xdw", "x");
  FileListType("S", true);
  Save();
  const auto& detail = ThisProgram().gcDetailSet->Thread(SettingsTrees::SetPath("S"));
  const std::string db = runs_->GetFileListDbPath();
  engine_->SetDbFilePath(db);
  std::string label;
  const int pumps = waits_.pumps;

  EXPECT_EQ(runs_->GatherInputFiles("S", label, detail, false), 5);

  EXPECT_EQ(label, "ファイル検索後");
  EXPECT_EQ(waits_.pumps - pumps, 5);
  EXPECT_TRUE(fs::exists(db));
  engine_->SetDbFilePath("");
  fs::remove(db);
}

}  // namespace
}  // namespace veskolm::gui::main::testing
