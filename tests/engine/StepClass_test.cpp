// The step-class contract: the context block, the start rule, the run condition with its
// messages, and keyword evaluation with the step's context and status reporting.
#include "engine/StepClass.h"

#include "EngineTestSupport.h"
#include "appmacro/AppMacroReplaceClass.h"
#include "run/RunThreadState.h"

namespace veskolm::engine::testing {
namespace {

// Pins down what the step base class does around an action, mostly with a fake step driven by hand
// rather than by an engine's run. The constructor hands the step its path and trees; tests then
// call Execute and read the action counter, the recorded messages and the run thread's error flag.
// The step shares the option trees with the fixture, so a condition written after construction
// still reaches it. Keywords take their file from the last Execute, which therefore comes first.
// The last test lets the engine create and run the step instead.
class StepContractTest : public EngineTest {
 protected:
  StepContractTest() {
    trees_.Set("S", "s").Step("S", "P", "2");
    step_.SetSetPath("\\S\\P\\");
    step_.SetDetailSet(trees_.detail);
    step_.SetBasicSet(trees_.basic);
    step_.SetProcPropertySet(trees_.property);
    step_.SetAnalyzeData(StructuredDataClass::Create());
    step_.SetUserData(StructuredDataClass::Create());
  }
  void Condition(const std::string& sw, const std::string& text) {
    trees_.Check("\\S\\P\\", "chkQrCondition", sw).Text("\\S\\P\\", "txtQrCondition", text);
  }
  SettingsTrees trees_;
  int actions_ = 0;
  FakeStep step_{[this](FakeStep&) { ++actions_; }};
};

TEST_F(StepContractTest, SetNameIsTheSettingOfTheStepPath) {
  // The name is the second backslash-separated piece, put between backslashes again: "x\S\P"
  // splits into x, S, P and gives "\S\". With no second piece, as in "S" or an empty path, two
  // bare backslashes remain.
  const std::pair<std::string, std::string> cases[] = {
      {"\\S\\P\\", "\\S\\"}, {"\\設定1\\処理2\\", "\\設定1\\"}, {"", "\\\\"},
      {"\\S", "\\S\\"},       {"S", "\\\\"},         {"x\\S\\P", "\\S\\"}};
  for (const auto& [path, name] : cases) {
    step_.SetSetPath(path);
    EXPECT_EQ(step_.SetName(), name) << path;
  }
}

TEST_F(StepContractTest, NothingHappensWithoutAStepPathOrAFile) {
  // Raised beforehand so that an early return can be told from a start: a real start clears the
  // flag.
  run::ThisRunThread().gErrorRaised = true;
  step_.Execute("");
  FakeStep unset([this](FakeStep&) { ++actions_; });
  unset.Execute("/in/a.xdw");
  EXPECT_EQ(actions_, 0);
  EXPECT_TRUE(run::ThisRunThread().gErrorRaised);  // not even cleared
  step_.Execute("/in/a.xdw");
  EXPECT_EQ(actions_, 1);
  EXPECT_FALSE(run::ThisRunThread().gErrorRaised);
  EXPECT_EQ(step_.PathFileName(), "/in/a.xdw");
}

TEST_F(StepContractTest, TheRunConditionDecidesWhetherTheActionRuns) {
  // With the switch at "0" the text is ignored, even "false". With "1" the text is evaluated first
  // and must then give "true" in any case of letters: for a.xdw the IF yields TRUE and runs, while
  // FILE_NAME yields "a.xdw", which blocks the action and is quoted in the message.
  const struct {
    std::string sw;
    std::string text;
    bool runs;
    std::string result;
  } cases[] = {
      {"0", "false", true, ""},       {"1", "True", true, ""},
      {"on", "tRuE", true, ""},       {"1", "{%IF({%FILE_NAME()}=a.xdw,TRUE,no)}", true, ""},
      {"1", "false", false, "false"}, {"1", "{%FILE_NAME()}", false, "a.xdw"},
  };
  for (const auto& c : cases) {
    recorder_->messages.clear();
    Condition(c.sw, c.text);
    const int before = actions_;
    step_.Execute("/in/a.xdw");
    EXPECT_EQ(actions_ - before, c.runs ? 1 : 0) << c.text;
    const std::string message =
        "条件が合致しないためQRコード読み取りは行いません。結果 = " + c.result;
    const auto expected =
        c.runs ? std::vector<Message>{}
               : std::vector<Message>{{"Msg1", message, "OK"}, {"Msg2", message, "OK"}};
    EXPECT_EQ(Messages(), expected) << c.text;
  }
  // The step's node is found anew for each action: one put in its place between two files counts.
  const auto checked = trees_.detail->Thread("\\S\\P\\");
  // The last case left a condition that blocks. The empty node has no switch at all, which counts
  // as off, so the action runs.
  trees_.detail->SetThread("\\S\\P\\", common::StructuredDataClass::Create());
  const int before = actions_;
  step_.Execute("/in/a.xdw");
  EXPECT_EQ(actions_ - before, 1);
  trees_.detail->SetThread("\\S\\P\\", checked);
  // The switch is still "1" here: a missing switch is tolerated, but a missing text under an
  // active switch raises out of Execute.
  trees_.detail->Thread("\\S\\P\\")->DeleteData("txtQrCondition");
  EXPECT_EQ(Raised([&] { step_.Execute("/in/a.xdw"); }).Number(), common::kErrTreeKey);
}

TEST_F(StepContractTest, KeywordsSeeTheStepsContextAndFailuresAreReportedAtOnce) {
  step_.SetNowProcFileNo(2);
  step_.SetTotalFileCount(5);
  step_.Execute("/in/sub/a.xdw");
  EXPECT_EQ(step_.StepMacroReplace("{%FILE_NO()}/{%TOTAL_FILE_COUNT()} {%FOLDER_NAME()}"),
            "2/5 sub");
  EXPECT_FALSE(run::ThisRunThread().gErrorRaised);

  // A failing keyword gives back the whole text unchanged, including the x and y around it. The
  // error code stays 0, so the flag is what tells a caller of the failure.
  EXPECT_EQ(step_.StepMacroReplace("x{%ERROR_RAISE(止めます)}y"), "x{%ERROR_RAISE(止めます)}y");
  const std::string error = "エラーマクロによるエラーが発生しました。 内容 = 止めます";
  EXPECT_EQ(Messages(), (std::vector<Message>{{"Msg1", error, "ERR"}, {"Msg2", error, "ERR"}}));
  EXPECT_TRUE(run::ThisRunThread().gErrorRaised);
  EXPECT_EQ(run::ThisRunThread().gErrorCode, 0);
  step_.Execute("/in/sub/a.xdw");  // the next action starts clean
  EXPECT_FALSE(run::ThisRunThread().gErrorRaised);
}

// The keywords that only read the file are answered from the step without its whole context,
// with the file, number and count that context holds, also for a step whose keywords take
// another file than its action's (as the copy and move class takes its source).
TEST_F(StepContractTest, FileKeywordsReadWhatTheWholeContextHolds) {
  struct OtherFileStep : FakeStep {
    const std::string& AnswerPathFileName() const override { return other; }
    using StepClass::AnswerContext;
    std::string other = "/src/sub/b.tar.gz";
  } step;
  step.SetSetPath("\\S\\P\\");
  step.SetDetailSet(trees_.detail);
  step.SetBasicSet(trees_.basic);
  step.SetProcPropertySet(trees_.property);
  step.SetNowProcFileNo(4);
  step.SetTotalFileCount(9);
  step.Execute("/in/a.xdw");
  for (const std::string name : {"FILE_NAME", "BASE_FILE_NAME", "FOLDER_PATH", "FOLDER_NAME",
                                 "FILE_FULL_PATH", "FILE_NO", "TOTAL_FILE_COUNT"}) {
    appmacro::AppMacroReplaceClass whole(step.AnswerContext());
    // The right side takes the route through the whole context, where the keyword is passed
    // without its braces. Agreement alone would not show a mistake common to both routes, hence
    // the literal texts checked after the loop.
    EXPECT_EQ(step.StepMacroReplace("{%" + name + "()}"), whole.ReplaceCustom(name, "%" + name + "()"))
        << name;
  }
  EXPECT_EQ(step.StepMacroReplace("{%FILE_NAME()}|{%FILE_NO()}/{%TOTAL_FILE_COUNT()}"),
            "b.tar.gz|4/9");
  EXPECT_FALSE(run::ThisRunThread().gErrorRaised);
}

TEST_F(StepContractTest, AStepWhoseConditionFailsStillGetsTheDispatchersEndMessage) {
  FakeStepKind qr("2");
  // Must match the step's node-type code "2" in effect: the override supplies the step, and its
  // condition then gives "a.xdw", so no call is recorded.
  Condition("1", "{%FILE_NAME()}");
  const auto file = AddFile("a.xdw");
  Enter(trees_, {"S"});
  engine_->ExecProc();
  EXPECT_TRUE(qr.calls.empty());
  const std::vector<std::string> expected = {
      "条件が合致しないためQRコード読み取りは行いません。結果 = a.xdw",
      "QRデコード処理終了 (\\S\\P\\) FileName = " + file};
  EXPECT_EQ(recorder_->Texts("Msg2"), expected);
}

}  // namespace
}  // namespace veskolm::engine::testing
