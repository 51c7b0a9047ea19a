// The run loop: its messages and progress, the order of files, settings and steps, the cancel
// flags, the per-file trees, the input-file list database, and the dispatch of each step to its
// class with the context block.
#include <filesystem>

#include "EngineTestSupport.h"
#include "engine/AppFileListClass.h"
#include "run/RunThreadState.h"

namespace veskolm::engine::testing {
namespace {

namespace fs = std::filesystem;

// Builds the start message a run writes before a step. Start("S1", "P1", a) gives "処理開始 (\S1\P1\)
// FileName = " followed by the path a, so the tests can list expected messages by setting, step
// and file.
std::string Start(const std::string& set, const std::string& step, const std::string& file) {
  return "処理開始 (\\" + set + "\\" + step + "\\) FileName = " + file;
}

// Makes the caller a manual one, which skips the stage that needs the size check options. Tests of
// unattended runs set kCallerCommand or kCallerSchedule themselves before ExecProc.
class RunTest : public EngineTest {
 protected:
  RunTest() { engine_->SetCallProgramName(VeskoltClass::kCallerManual); }
};

// Two files and two steps give four start messages. The file is the outer loop: both steps finish
// on a.xdw before b.pdf is begun.
TEST_F(RunTest, ARunReportsItsStartEveryStepAndItsEndAndCountsTheFiles) {
  FakeStepKind copies("4");
  FakeStepKind moves("5");
  SettingsTrees trees;
  trees.Set("S1", "仕分け").Step("S1", "P1", "4").Step("S1", "P2", "5");
  const auto a = AddFile("a.xdw");
  const auto b = AddFile("b.pdf");
  Enter(trees, {"S1"});
  engine_->ExecProc();

  EXPECT_EQ(recorder_->Texts("Msg1"),
            (std::vector<std::string>{"実行開始(仕分け=\\S1\\)", Start("S1", "P1", a),
                                      Start("S1", "P2", a), Start("S1", "P1", b),
                                      Start("S1", "P2", b), "実行終了(仕分け=\\S1\\)"}));
  EXPECT_TRUE(recorder_->Texts("Msg2").empty());
  // The bar starts with the number of files and moves on once per file, not per step, so four step
  // calls still give two "next" entries.
  EXPECT_EQ(
      recorder_->progress,
      (std::vector<std::string>{"ProgressBar1 start 2", "ProgressBar1 next", "ProgressBar1 next"}));
  ASSERT_EQ(copies.calls.size(), 2u);
  const auto& first = copies.calls[0];
  // setPath names the step while setName stops at the setting, so a step can reach both its own
  // options and those of its setting.
  EXPECT_EQ(first.setPath, "\\S1\\P1\\");
  EXPECT_EQ(first.setName, "\\S1\\");
  EXPECT_EQ(first.file, a);
  // File numbers count from 1, so the second file carries 2 of a total of 2.
  EXPECT_EQ(first.fileNo, 1);
  EXPECT_EQ(first.total, 2);
  // The mode text tells the two node types apart: type 4 is called with "COPY" and type 5 with
  // "MOVE".
  EXPECT_EQ(first.mode, "COPY");
  EXPECT_FALSE(first.dbList);
  EXPECT_EQ(copies.calls[1].fileNo, 2);
  ASSERT_EQ(moves.calls.size(), 2u);
  EXPECT_EQ(moves.calls[0].mode, "MOVE");
}

// Settings run in the order they were entered, not in tree order. B is entered before A, so each
// file goes through B/1, A/1, A/2 before the next file starts, which makes six calls for two
// files.
TEST_F(RunTest, EverySettingEnteredRunsItsStepsOnEachFileInOrder) {
  std::vector<std::string> order;
  FakeStepKind steps("8", [&](FakeStep& step) { order.push_back(step.SetPath()); });
  SettingsTrees trees;
  trees.Set("A", "a").Step("A", "1", "8").Step("A", "2", "8");
  trees.Set("B", "b").Step("B", "1", "8");
  AddFile("one.xdw");
  AddFile("two.xdw");
  Enter(trees, {"B", "A"});
  engine_->ExecProc();
  EXPECT_EQ(order, (std::vector<std::string>{"\\B\\1\\", "\\A\\1\\", "\\A\\2\\", "\\B\\1\\",
                                             "\\A\\1\\", "\\A\\2\\"}));
  // The messages name the setting entered last.
  EXPECT_EQ(recorder_->Texts("Msg1").front(), "実行開始(a=\\A\\)");
  // The macro step alone gets the keyword databases.
  EXPECT_TRUE(steps.calls.front().dbList);
}

// A setting without steps and an empty file list still produce the start and end messages and a
// bar started at 0.
TEST_F(RunTest, EmptyInputsStillStartAndEnd) {
  SettingsTrees trees;
  trees.Set("S1", "s");
  Enter(trees, {"S1"});
  engine_->ExecProc();
  EXPECT_EQ(recorder_->Texts("Msg1"),
            (std::vector<std::string>{"実行開始(s=\\S1\\)", "実行終了(s=\\S1\\)"}));
  EXPECT_EQ(recorder_->progress, (std::vector<std::string>{"ProgressBar1 start 0"}));

  // Files without entered settings are counted, not processed.
  recorder_->messages.clear();
  recorder_->progress.clear();
  // Clearing the entered settings does not change the name in the messages: both still show S1,
  // although nothing is entered any more.
  engine_->ExecData()->Clear();
  AddFile("a.xdw");
  engine_->ExecProc();
  EXPECT_EQ(recorder_->Texts("Msg1"),
            (std::vector<std::string>{"実行開始(s=\\S1\\)", "実行終了(s=\\S1\\)"}));
  EXPECT_EQ(recorder_->progress,
            (std::vector<std::string>{"ProgressBar1 start 1", "ProgressBar1 next"}));
}

// Covers three gaps at once: a path that is too short, a step missing from its setting and a
// setting missing altogether. Only S1/P1 on a.xdw is left to run, and Msg1 holds no word about the
// rest.
TEST_F(RunTest, FilesStepsAndSettingsThatCannotBeRunAreSkippedSilently) {
  FakeStepKind steps("4");
  SettingsTrees trees;
  trees.Set("S1", "s").Step("S1", "P1", "4").Step("S1", "P2", "4");
  trees.Set("S2", "t").Step("S2", "P1", "4");
  AddPath("/ab");  // too short to be a file
  const auto a = AddFile("a.xdw");
  Enter(trees, {"S1", "S2"});
  // The deletions must come after Enter. The entries then still name P2 and S2, and the run has to
  // cope with keys the settings tree no longer holds.
  trees.proc->Thread("S1")->DeleteData("P2");
  trees.proc->DeleteData("S2");
  engine_->ExecProc();
  EXPECT_EQ(
      recorder_->Texts("Msg1"),
      (std::vector<std::string>{"実行開始(t=\\S2\\)", Start("S1", "P1", a), "実行終了(t=\\S2\\)"}));
  EXPECT_EQ(steps.calls.size(), 1u);
  // One start plus two "next" entries: the path that is too short still counts as a file for the
  // bar.
  EXPECT_EQ(recorder_->progress.size(), 3u);
}

// Names and files from strangers: what the engine passes over before any step sees it, with a
// warning, while the run goes on with the other files.
TEST_F(RunTest, InputsThatNoSettingWasWrittenForAreNotFiled) {
  FakeStepKind steps("4");
  SettingsTrees trees;
  trees.Set("S1", "s").Step("S1", "P1", "4");
  // Expected names show a control character as \x and two uppercase hex digits, so a tab becomes
  // \x09. When adding a case, mind that a C++ \x escape swallows every hex digit after it; split
  // the literal if the name goes on with 0-9 or a-f.
  const struct {
    std::string name;     // in the test's folder
    std::string warning;  // the text after "FileName = " and the folder
  } cases[] = {
      // A line break would end a script's here-document and run the rest of the name.
      {"a\nEOF\ntouch x\n: .xdw", "a\\x0AEOF\\x0Atouch x\\x0A: .xdw"},
      {"tab\there.xdw", "tab\\x09here.xdw"},
      {"cr\r.xdw", "cr\\x0D.xdw"},
      {"one\x01.xdw", "one\\x01.xdw"},
      {"del\x7f.xdw", "del\\x7F.xdw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    // The engine and the recorder are shared by the cases, so messages, progress, calls and files
    // of the previous round must be dropped or the counts below would add up.
    recorder_->messages.clear();
    recorder_->progress.clear();
    steps.calls.clear();
    engine_->FileList()->Clear();
    AddFile(c.name);
    // An ordinary file after the rejected one shows that the run goes on and does not stop at the
    // warning.
    const auto plain = AddFile("plain.xdw");
    Enter(trees, {"S1"});
    engine_->ExecProc();

    const std::string warning =
        "ファイル名に制御文字が含まれているため処理しません。 FileName = " + dir_.File(c.warning);
    // The warning goes to both outputs, once to each, with the name in its escaped form so that a
    // line break in it cannot split the message.
    EXPECT_EQ(recorder_->Texts("Msg1", "WAR"), std::vector<std::string>{warning});
    EXPECT_EQ(recorder_->Texts("Msg2", "WAR"), std::vector<std::string>{warning});
    ASSERT_EQ(steps.calls.size(), 1u);
    EXPECT_EQ(steps.calls[0].file, plain);
    // The rejected file moves the bar as well: one start and two "next" entries for two files.
    EXPECT_EQ(recorder_->progress.size(), 3u);
    EXPECT_EQ(recorder_->Texts("Msg1").back(), "実行終了(s=\\S1\\)");
  }
}

// The flag is raised from inside P2. That call still completes, but P3 on the same file and the
// whole of b.xdw are dropped, leaving two calls out of a possible six.
TEST_F(RunTest, CancelFlagEndsTheRunBeforeTheNextStep) {
  FakeStepKind steps("4", [&](FakeStep& step) {
    if (step.SetPath() == "\\S1\\P2\\") engine_->SetCancelFlag(true);
  });
  SettingsTrees trees;
  trees.Set("S1", "s").Step("S1", "P1", "4").Step("S1", "P2", "4").Step("S1", "P3", "4");
  const auto a = AddFile("a.xdw");
  AddFile("b.xdw");
  Enter(trees, {"S1"});
  engine_->ExecProc();
  EXPECT_EQ(steps.calls.size(), 2u);
  // The cancel message comes before the end message, so a cancelled run still closes with its
  // normal last line.
  EXPECT_EQ(
      recorder_->Texts("Msg1"),
      (std::vector<std::string>{"実行開始(s=\\S1\\)", Start("S1", "P1", a), Start("S1", "P2", a),
                                "ユーザによりキャンセルされました。", "実行終了(s=\\S1\\)"}));
  EXPECT_FALSE(run::ThisRunThread().gCancelFlag);
  // A new run starts afresh.
  engine_->ExecProc();
  // The flag was reset by the first run, while the file list and the entered settings remain. The
  // second run therefore reaches P2 again, is cancelled there again, and brings the total from two
  // calls to four.
  EXPECT_EQ(steps.calls.size(), 4u);
}

// In contrast to the cancel flag, this one is looked at between files. It is raised in P1, yet P2
// still runs on a.xdw; b.xdw is not started.
TEST_F(RunTest, CancelFileFlagLetsTheFileFinish) {
  FakeStepKind steps("4", [&](FakeStep& step) {
    if (step.SetPath() == "\\S1\\P1\\") engine_->SetCancelFileFlag(true);
  });
  SettingsTrees trees;
  trees.Set("S1", "s").Step("S1", "P1", "4").Step("S1", "P2", "4");
  AddFile("a.xdw");
  AddFile("b.xdw");
  Enter(trees, {"S1"});
  engine_->ExecProc();
  EXPECT_EQ(steps.calls.size(), 2u);
  EXPECT_EQ(recorder_->Texts("Msg1").back(), "実行終了(s=\\S1\\)");
  EXPECT_FALSE(run::ThisRunThread().gCancelFileFlag);
  EXPECT_EQ(recorder_->progress.size(), 2u);  // started, one file
}

// Runs five node types over a pdf and an XBD file. The upper-case extension shows that the
// document check does not depend on case.
TEST_F(RunTest, DispatchFollowsTheNodeTypeAndTheFileKind) {
  FakeStepKind qr("2", [](FakeStep&) {});
  FakeStepKind ocr("3", [](FakeStep&) {});
  // The command step's class as if this build lacked it.
  ScopedStepOverride unbuilt("6", [] { return std::unique_ptr<StepClass>(); });
  SettingsTrees trees;
  trees.Set("S", "s")
      .Step("S", "Set", "1")
      .Step("S", "Odd", "11")
      .Step("S", "QR", "2")
      .Step("S", "OCR", "3")
      .Step("S", "Cmd", "6");
  const auto pdf = AddFile("a.pdf");
  const auto xdw = AddFile("b.XBD");
  Enter(trees, {"S"});
  engine_->ExecProc();

  // The document-only steps pass a file that is no document by; the QR and OCR steps end with
  // their messages on both targets; a kind whose class this build lacks says so and the run
  // goes on.
  const std::string notBuilt = "s(\\S\\) エラー ExecProcSub2 6300 : ";
  // The first entry belongs to a.pdf, where the QR and OCR steps leave nothing in Msg2. The other
  // three belong to b.XBD in step order: QR end, OCR end, then the command error again.
  EXPECT_EQ(recorder_->Texts("Msg2"),
            (std::vector<std::string>{
                notBuilt + "コマンド実行の処理(AppCommandClass)はこのバージョンでは実行できません。 "
                           "処理 = \\S\\Cmd\\",
                "QRデコード処理終了 (\\S\\QR\\) FileName = " + xdw,
                "OCR処理終了 (\\S\\OCR\\) FileName = " + xdw,
                notBuilt + "コマンド実行の処理(AppCommandClass)はこのバージョンでは実行できません。 "
                           "処理 = \\S\\Cmd\\"}));
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR").size(), 2u);
  ASSERT_EQ(qr.calls.size(), 1u);
  EXPECT_EQ(qr.calls[0].file, xdw);
  ASSERT_EQ(ocr.calls.size(), 1u);
  EXPECT_EQ(ocr.calls[0].file, xdw);
  const auto msg1 = recorder_->Texts("Msg1");
  // The step of type 11 still announces its start on the pdf, although it leaves no text in Msg2.
  EXPECT_EQ(std::count(msg1.begin(), msg1.end(), Start("S", "Odd", pdf)), 1);
}

// An error raised by a step is caught for that step alone. P1 fails and P2 still runs on the same
// file, hence two calls.
TEST_F(RunTest, AStepThatFailsIsReportedAndTheNextStepRuns) {
  FakeStepKind steps("4", [](FakeStep& step) {
    if (step.SetPath() == "\\S\\P1\\") {
      common::Raise(common::kErrFileOperation, "AppMoveCopyClass", "移動\x01失敗\x02\r\n二行目");
    }
  });
  SettingsTrees trees;
  trees.Set("S", "s").Step("S", "P1", "4").Step("S", "P2", "4");
  AddFile("a.xdw");
  Enter(trees, {"S"});
  engine_->ExecProc();
  // Control characters are taken out of the error text, but the line break stays: \x01 and \x02
  // vanish while \r\n is kept. The number 6800 goes with kErrFileOperation, the kind raised above.
  const std::string error = "s(\\S\\) エラー ExecProcSub2 6800 : 移動失敗\r\n二行目";
  EXPECT_EQ(recorder_->Texts("Msg1", "ERR"), std::vector<std::string>{error});
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), std::vector<std::string>{error});
  EXPECT_EQ(steps.calls.size(), 2u);
}

TEST_F(RunTest, ResultsAreClearedBeforeEachFileAndUserDataUnlessTheSettingKeepsIt) {
  // What a step finds on arrival. The pointer to the user data is kept as well, so the test can
  // tell a tree that was replaced from one that was merely emptied.
  struct Seen {
    int analyzeEntries;
    std::string user;
    StructuredDataPtr userData;
  };
  std::vector<Seen> seen;
  FakeStepKind steps("8", [&](FakeStep& step) {
    // The record must be made before the step adds its own data; whatever it shows was then left
    // behind by an earlier file.
    seen.push_back({step.AnalyzeData()->Count(), step.UserData()->DataValue("k"), step.UserData()});
    step.AnalyzeData()->CreateThread(step.PathFileName());
    // AddData takes the value first and the key second: the path is stored under "k", where
    // DataValue("k") finds it.
    step.UserData()->AddData(step.PathFileName(), "k");
  });
  SettingsTrees trees;
  trees.Set("S", "s").Step("S", "P", "8");
  const auto a = AddFile("a.xdw");
  AddFile("b.xdw");
  Enter(trees, {"S"});

  engine_->ExecProc();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].analyzeEntries, 0);
  EXPECT_EQ(seen[1].user, "");
  EXPECT_EQ(seen[0].userData->Count(), 0);        // the replaced tree was emptied too
  EXPECT_EQ(engine_->AnalyzeData()->Count(), 1);  // the last file's results stay

  seen.clear();
  // With this option on, the user data tree lives through the whole run: the second file sees the
  // path the first one stored, in the same tree object.
  trees.Check("\\S\\", "chkProcNotClearUserData", "1");
  engine_->ExecProc();
  ASSERT_EQ(seen.size(), 2u);
  // The option reaches from file to file, not from run to run. The previous run left b.xdw's path
  // under "k", and it is gone here.
  EXPECT_EQ(seen[0].user, "");  // a run starts with empty user data
  EXPECT_EQ(seen[1].user, a);
  EXPECT_EQ(seen[1].userData, seen[0].userData);
}

// The same gap is met twice: a manual run does not need the missing options and calls its step,
// while a command run ends before the step, so the call count stays at 1.
TEST_F(RunTest, MissingOptionsOfTheFirstSettingEndAnUnattendedRunOnly) {
  FakeStepKind steps("4");
  SettingsTrees trees;
  trees.Set("S", "s").Step("S", "P", "4");
  AddFile("a.xdw");
  Enter(trees, {"S"});
  trees.detail->DeleteData("\\S\\");

  engine_->ExecProc();
  EXPECT_EQ(steps.calls.size(), 1u);

  engine_->SetCallProgramName(VeskoltClass::kCallerCommand);
  recorder_->messages.clear();
  engine_->ExecProc();
  EXPECT_EQ(steps.calls.size(), 1u);
  const auto errors = recorder_->Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 tests for a prefix. It pins the setting, the stage and the number 6000
  // and leaves the wording after the colon open.
  EXPECT_EQ(errors[0].rfind("s(\\S\\) 予期しないエラー ExecProc SizeCheck_Start 6000 : ", 0), 0u)
      << errors[0];
  EXPECT_EQ(recorder_->Texts("Msg2", "ERR"), errors);
  // An unexpected error ends the run without the usual end message, unlike a cancelled run or a
  // failed step.
  EXPECT_NE(recorder_->Texts("Msg1").back(), "実行終了(s=\\S\\)");
}

class PreSortTest : public RunTest {
 protected:
  PreSortTest() {
    trees_.Set("S", "s").Step("S", "P", "4");
    // An empty value already switches the sort on; the last test of this group shows that "0"
    // switches it off.
    trees_.Check("\\S\\", "chkProcBeforeSort", "");
  }
  // Runs the one-step setting and returns the bare file names in call order, which is the order of
  // the files. The file list stays in the engine, so a test can call this twice with other
  // options.
  std::vector<std::string> RunOrder() {
    FakeStepKind steps("4");
    Enter(trees_, {"S"});
    engine_->ExecProc();
    std::vector<std::string> names;
    for (const auto& call : steps.calls) names.push_back(fs::path(call.file).filename().string());
    return names;
  }
  // Option 0 sorts by name and option 1 by time. Option 2, the full path, is set only by the test
  // that needs it.
  void Target(const std::string& t0, const std::string& t1) {
    trees_.Option("\\S\\", "optProcBeforeSortTarget", "0", t0)
        .Option("\\S\\", "optProcBeforeSortTarget", "1", t1);
  }
  // Option 0 is ascending and option 1 descending. Both may be "False", which leaves the list
  // unsorted.
  void Order(const std::string& o0, const std::string& o1) {
    trees_.Option("\\S\\", "optProcBeforeSortOrder", "0", o0)
        .Option("\\S\\", "optProcBeforeSortOrder", "1", o1);
  }
  void Touch(const std::string& path, int hour) {
    std::tm when{};
    // tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024. The -1 leaves it
    // to mktime whether daylight saving time applies, so the hour is local time.
    when.tm_year = 124, when.tm_mon = 2, when.tm_mday = 1, when.tm_hour = hour, when.tm_isdst = -1;
    fs::last_write_time(path, std::chrono::file_clock::from_sys(
                                  std::chrono::system_clock::from_time_t(std::mktime(&when))));
  }
  SettingsTrees trees_;
};

TEST_F(PreSortTest, ByNameAscending) {
  AddFile("b.xdw");
  AddFile("C.xdw");
  AddFile("a.xdw");
  Target("True", "False");
  Order("True", "False");
  // The comparison goes by character code, not by dictionary: the capital C comes before the small
  // a.
  EXPECT_EQ(RunOrder(), (std::vector<std::string>{"C.xdw", "a.xdw", "b.xdw"}));
  // The sort also reorders the engine's own list and fills in the name of each entry. Entries are
  // numbered from 1.
  EXPECT_EQ(engine_->FileList()->ThreadOfNumber(1)->DataValue("ファイル名"), "C.xdw");
}

// The hours 8, 9 and 10 are chosen because a text comparison without leading zeros would put 9
// above 10.
TEST_F(PreSortTest, ByTimeDescendingFollowsTheClock) {
  Touch(AddFile("nine.xdw"), 9);
  Touch(AddFile("ten.xdw"), 10);
  Touch(AddFile("eight.xdw"), 8);
  Target("False", "True");
  Order("False", "True");
  EXPECT_EQ(RunOrder(), (std::vector<std::string>{"ten.xdw", "nine.xdw", "eight.xdw"}));
  EXPECT_EQ(engine_->FileList()->ThreadOfNumber(1)->DataValue("日付"), "2024/03/01 10:00:00");
}

TEST_F(PreSortTest, FullPathWinsAndNoChosenOrderKeepsTheListAsItIs) {
  AddFile("z/a.xdw");
  AddFile("b.xdw");
  Target("True", "False");
  // Name and full path are both chosen here. By name a.xdw would come first; by path b.xdw comes
  // before z/a.xdw, which is what the second run below expects.
  trees_.Option("\\S\\", "optProcBeforeSortTarget", "2", "True");
  Order("False", "False");
  EXPECT_EQ(RunOrder(), (std::vector<std::string>{"a.xdw", "b.xdw"}));
  // The full path is filled in even when no order is chosen and the entries stay where they were.
  EXPECT_EQ(engine_->FileList()->ThreadOfNumber(2)->DataValue("フルファイル名"),
            dir_.File("b.xdw"));
  Order("True", "False");
  EXPECT_EQ(RunOrder(), (std::vector<std::string>{"b.xdw", "a.xdw"}));
}

TEST_F(PreSortTest, AMissingOptionEndsTheRunNamingItsStage) {
  AddFile("a.xdw");
  // Target option 1 is the only sort option given. The run reads the options one by one and ends
  // at the first gap, here at stage BeforeSort6, before any file is processed, even for a manual
  // caller.
  trees_.Option("\\S\\", "optProcBeforeSortTarget", "1", "True");
  EXPECT_TRUE(RunOrder().empty());
  const auto errors = recorder_->Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("s(\\S\\) 予期しないエラー ExecProc BeforeSort6 6000 : ", 0), 0u)
      << errors[0];
}

TEST_F(PreSortTest, SwitchedOffByZero) {
  AddFile("b.xdw");
  AddFile("a.xdw");
  trees_.Check("\\S\\", "chkProcBeforeSort", "0");
  EXPECT_EQ(RunOrder(), (std::vector<std::string>{"b.xdw", "a.xdw"}));
  // With the sort off the entries are not even given the name field, so nothing may rely on it
  // after an unsorted run.
  EXPECT_FALSE(engine_->FileList()->ThreadOfNumber(1)->Exists("ファイル名"));
}

class DatabaseInputTest : public RunTest {
 protected:
  // Builds the list the way a caller would hand it over: clear and fill in one transaction, with
  // entries numbered from 1 in the given order. The files themselves are written too, and setting
  // the path makes the engine read this database in place of its file list.
  std::string WriteList(const std::vector<std::string>& names) {
    const std::string db = dir_.File("temp/filelist/Veskolm_FileList_1.db");
    fs::create_directories(fs::path(db).parent_path());
    AppFileListClass writer;
    writer.CreateDatabase(db);
    writer.BeginTransaction();
    writer.ClearAll();
    const auto procNo = writer.GetProcNo(AppFileListClass::kInputFileList);
    std::int32_t no = 0;
    for (const auto& name : names) writer.AddFileList(procNo, dir_.Str(true), name, ++no);
    writer.Commit();
    for (const auto& name : names) dir_.Write(name, "x");
    engine_->SetDbFilePath(db);
    return db;
  }
  std::vector<std::string> RunOrder(SettingsTrees& trees) {
    FakeStepKind steps("4");
    Enter(trees, {"S"});
    engine_->ExecProc();
    std::vector<std::string> names;
    for (const auto& call : steps.calls) names.push_back(fs::path(call.file).filename().string());
    return names;
  }
};

// The file added to the engine's own list is passed over: the bar starts at 2, not 3. The database
// is gone after the run, but DbFilePath still returns its path.
TEST_F(DatabaseInputTest, FilesComeFromTheListWhichIsDeletedAfterTheRun) {
  const auto db = WriteList({"a.xdw", "b.xdw"});
  AddFile("ignored.xdw");
  SettingsTrees trees;
  trees.Set("S", "s").Step("S", "P", "4");
  EXPECT_EQ(RunOrder(trees), (std::vector<std::string>{"a.xdw", "b.xdw"}));
  EXPECT_FALSE(fs::exists(db));
  EXPECT_EQ(engine_->DbFilePath(), db);
  EXPECT_EQ(recorder_->progress.front(), "ProgressBar1 start 2");
  EXPECT_EQ(recorder_->Texts("Msg1").back(), "実行終了(s=\\S\\)");
}

// Unlike the engine's own list, a database list is sorted by name, ascending, even with all four
// options "False". The quote in b'1.xdw checks that such a name comes through the database
// unharmed.
TEST_F(DatabaseInputTest, PreSortWithoutAChosenOrderSortsAscending) {
  const auto db = WriteList({"b'1.xdw", "c.xdw", "a.xdw"});
  SettingsTrees trees;
  trees.Set("S", "s").Step("S", "P", "4");
  trees.Check("\\S\\", "chkProcBeforeSort", "1")
      .Option("\\S\\", "optProcBeforeSortTarget", "0", "False")
      .Option("\\S\\", "optProcBeforeSortTarget", "1", "False")
      .Option("\\S\\", "optProcBeforeSortOrder", "0", "False")
      .Option("\\S\\", "optProcBeforeSortOrder", "1", "False");
  EXPECT_EQ(RunOrder(trees), (std::vector<std::string>{"a.xdw", "b'1.xdw", "c.xdw"}));
  EXPECT_EQ(recorder_->progress.front(), "ProgressBar1 start 3");
  EXPECT_FALSE(fs::exists(db));
}

TEST_F(DatabaseInputTest, TheListIsDeletedAfterAnUnexpectedErrorToo) {
  const auto db = WriteList({"a.xdw"});
  engine_->SetCallProgramName(VeskoltClass::kCallerSchedule);
  SettingsTrees trees;
  trees.Set("S", "s").Step("S", "P", "4");
  // The text "x" is no number, so the size check of a scheduled run fails with error 13 before the
  // first step. The list must be deleted on this way out as well.
  trees.Check("\\S\\", "chkScheduleSizeCheck", "1").Text("\\S\\", "txtScheduleSizeCheckCount", "x");
  EXPECT_TRUE(RunOrder(trees).empty());
  EXPECT_FALSE(fs::exists(db));
  const auto errors = recorder_->Texts("Msg2", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("s(\\S\\) 予期しないエラー ExecProc SizeCheck_Start 13 : ", 0), 0u)
      << errors[0];
}

TEST_F(DatabaseInputTest, AListThatIsNoDatabaseIsReportedAndRemoved) {
  const std::string db = dir_.Write("list.db", "this is not a database");
  engine_->SetDbFilePath(db);
  SettingsTrees trees;
  trees.Set("S", "s").Step("S", "P", "4");
  // The run consumes whatever file lies at the database path, even one it cannot open. Pass a copy
  // if the file is still needed.
  EXPECT_TRUE(RunOrder(trees).empty());
  const auto errors = recorder_->Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("s(\\S\\) 予期しないエラー ExecProc BeforeSort_Start 7000 : ", 0), 0u)
      << errors[0];
  EXPECT_FALSE(fs::exists(db));
}

}  // namespace
}  // namespace veskolm::engine::testing
