// The per-file checks of unattended runs: which callers get them, the size-stability check over
// a growing file, the open check of documents through the document API and of other files
// through the file system, and their messages.
#include <fstream>
#include <functional>

#include "EngineTestSupport.h"
#include "platform/xdw/BlankDocument.h"

namespace veskolm::engine::testing {
namespace {

// Runs the engine over a setting with one faked step and judges the checks by their effects: a
// file that passes reaches the step, a file that fails is left out, and the messages tell which
// check was made. Tests choose the caller name and write the check options, then Run enters the
// setting and executes it. Waits are faked, so their counted sleeps stand for elapsed time. The
// file list is not cleared between runs of one engine, so files added earlier are checked again.
std::string Message(const std::string& what, const std::string& file) {
  return what + " (\\S\\) FileName = " + file;
}

class FileCheckTest : public EngineTest {
 protected:
  FileCheckTest() { trees_.Set("S", "s").Step("S", "P", "4"); }
  void SizeCheck(const std::string& samples) {
    trees_.Check("\\S\\", "chkScheduleSizeCheck", "1")
        .Text("\\S\\", "txtScheduleSizeCheckCount", samples);
  }
  // The value counts seconds although the control's name says Minute: "1" stops the retries after
  // about 1000 ms of sleeps.
  void OpenCheck(const std::string& seconds) {
    trees_.Check("\\S\\", "chkScheduleOpenCheck", "1")
        .Text("\\S\\", "txtScheduleRetryMinute", seconds);
  }
  // The files whose steps ran.
  std::vector<std::string> Run() {
    // Lives for this run only, so each call of Run starts with an empty record of files.
    FakeStepKind steps("4");
    Enter(trees_, {"S"});
    engine_->ExecProc();
    std::vector<std::string> files;
    for (const auto& call : steps.calls) files.push_back(call.file);
    return files;
  }
  std::vector<std::string> CheckMessages() const {
    std::vector<std::string> texts;
    // Looks at both message targets, so a check message sent to both would appear twice and fail
    // the comparisons. The filter drops the messages that are not about checks.
    for (const auto& m : Messages()) {
      if (m.text.find("チェック") != std::string::npos) texts.push_back(m.status + " " + m.text);
    }
    return texts;
  }
  SettingsTrees trees_;
};

TEST_F(FileCheckTest, OnlyUnattendedCallersCheckTheirFiles) {
  SizeCheck("1");
  OpenCheck("1");
  const struct {
    std::string caller;
    bool checks;
  } cases[] = {{"Veskolm Service", true},
               {"Veskolm Schedule", true},
               {"Veskolm Command", true},
               {"Veskolm Manual", false},
               {"Veskolm Plugin", false},
               {"veskolm command", false},
               {"", false}};
  const auto file = dir_.Write("a.pdf", "x");
  AddPath(file);
  for (const auto& c : cases) {
    recorder_->messages.clear();
    engine_->SetCallProgramName(c.caller);
    EXPECT_EQ(Run(), std::vector<std::string>{file}) << c.caller;
    // The OK message announces a check and does not mean it passed; a failure adds an ERR message
    // after it. The size check comes before the open check.
    const std::vector<std::string> expected =
        c.checks ? std::vector<std::string>{"OK " + Message("サイズチェック", file),
                                            "OK " + Message("オープンチェック", file)}
                 : std::vector<std::string>{};
    EXPECT_EQ(CheckMessages(), expected) << c.caller;
  }
}

TEST_F(FileCheckTest, AGrowingFileIsSkippedAndTheRunGoesOn) {
  engine_->SetCallProgramName(VeskoltClass::kCallerCommand);
  SizeCheck("3");
  const auto growing = AddFile("growing.xdw");
  const auto still = AddFile("still.xdw");
  waits_.onSleep = [&](int sleeps) {
    // The temporary stream closes at the end of this statement, so the file has grown from 1 to 5
    // bytes before the next sample is taken.
    if (sleeps == 2) std::ofstream(growing, std::ios::app) << "more";
  };
  EXPECT_EQ(Run(), std::vector<std::string>{still});
  EXPECT_EQ(CheckMessages(),
            (std::vector<std::string>{"OK " + Message("サイズチェック", growing),
                                      "ERR " + Message("サイズチェック不一致", growing),
                                      "OK " + Message("サイズチェック", still)}));
  // Two files with three sleeps each: the growth does not cut the sampling of the first file
  // short.
  EXPECT_EQ(waits_.sleptMs, 6 * 500);
  EXPECT_EQ(recorder_->progress.size(), 3u);  // the skipped file is counted too
}

TEST_F(FileCheckTest, SampleCountsOfNoneAndOne) {
  engine_->SetCallProgramName(VeskoltClass::kCallerService);
  const auto missing = dir_.File("missing.xdw");
  AddPath(missing);
  SizeCheck("0");
  EXPECT_EQ(Run(), std::vector<std::string>{missing});  // not even read
  SizeCheck("1");
  EXPECT_TRUE(Run().empty());
  const auto present = AddFile("present.xdw");
  // The missing file is still in the list and fails again; one sample has nothing to differ from,
  // so a file that can be read passes.
  EXPECT_EQ(Run(), std::vector<std::string>{present});
}

TEST_F(FileCheckTest, NoRetryTimeMeansATimeoutAtOnce) {
  engine_->SetCallProgramName(VeskoltClass::kCallerSchedule);
  OpenCheck("0");
  const auto file = AddFile("a.txt");
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(CheckMessages(),
            (std::vector<std::string>{"OK " + Message("オープンチェック", file),
                                      "ERR " + Message("オープンチェックタイムアウト", file)}));
  EXPECT_EQ(waits_.sleeps, 0);
}

TEST_F(FileCheckTest, DocumentsAreOpenedThroughTheDocumentApiOtherFilesThroughTheFileSystem) {
  engine_->SetCallProgramName(VeskoltClass::kCallerCommand);
  OpenCheck("1");
  // The mixed-case extension still leads to the document API, which refuses this content. The .xbd
  // file below has equally false content but only needs to open as a plain file.
  const auto notADocument = AddFile("scan.Xdw", "not a document");
  const auto binder = AddFile("scan.xbd", "not a binder either");
  const auto document = dir_.File("real.xdw");
  platform::xdw::CreateBlankDocument(document, 1);
  AddPath(document);
  // The document check waits by the clock: let the clock run with the fake sleeps.
  struct ClockOfSleeps {
    explicit ClockOfSleeps(const FakeWaits& waits) {
      // Taken once, while the slept time is read at each call: after 1000 ms of fake sleeps the
      // clock stands one second later. With the real clock the deadline would hardly come nearer,
      // as the sleeps take no time.
      const auto start = std::chrono::system_clock::now();
      common::ThisThread().clock = [&waits, start] {
        return start + std::chrono::milliseconds(waits.sleptMs);
      };
    }
    // The clock refers to the fixture's waits and belongs to the thread, so it must not outlast
    // this test.
    ~ClockOfSleeps() { common::ThisThread().clock = nullptr; }
  } clock(waits_);
  EXPECT_EQ(Run(), (std::vector<std::string>{binder, document}));
  EXPECT_EQ(recorder_->Texts("Msg1", "ERR"),
            std::vector<std::string>{Message("オープンチェックタイムアウト", notADocument)});
  // The document that never opens was retried for its second.
  EXPECT_GE(waits_.sleptMs, 1000);
  EXPECT_LT(waits_.sleptMs, 1200);
}

// The checks keep what they read in the settings from one file to the next; a change made while
// the run goes on (here by the step on the first file) must reach the next file all the same.
TEST_F(FileCheckTest, SettingsChangedDuringARunApplyFromTheNextFile) {
  const struct {
    const char* what;
    std::function<void(VeskoltClass&, SettingsTrees&)> change;
    const char* set;    // whose options the later files are checked by
    const char* check;  // and the check they get
  } cases[] = {
      {"check switched on",
       [](VeskoltClass&, SettingsTrees& trees) {
         trees.Check("\\S\\", "chkScheduleSizeCheck", "1");
       },
       "S", "サイズチェック"},
      {"check added",
       [](VeskoltClass&, SettingsTrees& trees) {
         trees.Check("\\S\\", "chkScheduleOpenCheck", "1")
             .Text("\\S\\", "txtScheduleRetryMinute", "1");
       },
       "S", "オープンチェック"},
      {"options node replaced",
       [](VeskoltClass&, SettingsTrees& trees) {
         // The new node gets the same key, so options remembered from the old node would be out of
         // date although the path is unchanged.
         trees.detail->DeleteData("\\S\\");
         trees.Check("\\S\\", "chkScheduleSizeCheck", "1")
             .Text("\\S\\", "txtScheduleSizeCheckCount", "1");
       },
       "S", "サイズチェック"},
      {"options tree replaced",
       [](VeskoltClass& engine, SettingsTrees& trees) {
         // The engine holds the old tree until it is handed the new one, which also needs a node
         // for the step.
         trees.detail = StructuredDataClass::Create();
         trees.detail->CreateThread("\\S\\P\\");
         trees.Check("\\S\\", "chkScheduleOpenCheck", "1")
             .Text("\\S\\", "txtScheduleRetryMinute", "1");
         engine.SetDetailSet(trees.detail);
       },
       "S", "オープンチェック"},
      {"another setting entered",
       [](VeskoltClass& engine, SettingsTrees& trees) {
         trees.Set("T", "t").Step("T", "P", "4");
         trees.Check("\\T\\", "chkScheduleSizeCheck", "1")
             .Text("\\T\\", "txtScheduleSizeCheckCount", "1");
         // Replaces the list of entered settings in mid-run. T's step has code "4" too, so the
         // fake step still counts the later files.
         engine.ExecData()->Clear();
         engine.EntryExecProc("T");
       },
       "T", "サイズチェック"},
  };
  for (const auto& c : cases) {
    // A new engine starts with an empty file list; the recorder is shared by all engines and has
    // to be cleared separately.
    CreateEngine();
    recorder_->messages.clear();
    engine_->SetCallProgramName(VeskoltClass::kCallerCommand);
    trees_ = SettingsTrees();
    trees_.Set("S", "s").Step("S", "P", "4");
    // Starts with the size check off and no open check, so a check message can only come from the
    // change.
    trees_.Check("\\S\\", "chkScheduleSizeCheck", "0")
        .Text("\\S\\", "txtScheduleSizeCheckCount", "1");
    const std::vector<std::string> files = {AddFile("a.txt"), AddFile("b.txt"), AddFile("c.txt")};
    // File numbers start at 1. The change happens after the first file's checks, which is why only
    // the second and third files are expected to have messages.
    FakeStepKind steps("4", [&](FakeStep& step) {
      if (step.NowProcFileNo() == 1) c.change(*engine_, trees_);
    });
    Enter(trees_, {"S"});
    engine_->ExecProc();
    ASSERT_EQ(steps.calls.size(), 3u) << c.what;
    const std::string setPath = std::string("\\") + c.set + "\\";
    std::vector<std::string> expected;
    for (const auto& file : {files[1], files[2]}) {
      expected.push_back(std::string("OK ") + c.check + " (" + setPath + ") FileName = " + file);
    }
    EXPECT_EQ(CheckMessages(), expected) << c.what;
  }
}

TEST_F(FileCheckTest, BrokenCheckOptionsEndTheRun) {
  engine_->SetCallProgramName(VeskoltClass::kCallerCommand);
  OpenCheck("soon");
  AddFile("a.xdw");
  EXPECT_TRUE(Run().empty());
  const auto errors = recorder_->Texts("Msg1", "ERR");
  ASSERT_EQ(errors.size(), 1u);
  // Only the beginning is compared: the setting's display name "s" with its path, then the place
  // of the error. No step has run, since the text "soon" is no number.
  EXPECT_EQ(errors[0].rfind("s(\\S\\) 予期しないエラー ExecProc OpenCheck10 13 : ", 0), 0u)
      << errors[0];
}

}  // namespace
}  // namespace veskolm::engine::testing
