// The runner's passes and white lists: "#--" parts, LOOP, IF and main passes with the
// application names, the run condition's reduced form, and service mode in every evaluator.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AppMacroTestSupport.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "run/RunThreadState.h"
#include "support/HeadlessUiServices.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;

// Answers application names from a script and records what reached it.
class ScriptedCallback : public macro::MacroReplaceCallback {
 public:
  explicit ScriptedCallback(std::map<std::string, std::string> answers)
      : answers_(std::move(answers)) {}
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override {
    calls.push_back(vString);
    const auto it = answers_.find(vKeyword);
    return it == answers_.end() ? "?" : it->second;
  }
  std::vector<std::string> calls;

 private:
  std::map<std::string, std::string> answers_;
};

class AppMacroPassesTest : public AppMacroTest {
 protected:
  void SetUp() override {
    context_ = ContextBuilder().File("/in/sub/a.xdw").FileNo(3, 5).Step("S1", "P1", "移動");
  }
};

TEST_F(AppMacroPassesTest, FullFormEvaluatesEveryPartWithTheWholeVocabulary) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"{%FILE_NAME}", "a.xdw"},
      {"{%FILE_NAME()}", "a.xdw"},
      {"{%FILE_NAME}#--{%FILE_NO}", "a.xdw3"},
      {"#--#--x#--", "x"},
      // Application keywords nest in each other and in IF.
      {"{%IF({%FOLDER_NAME}=sub,{%BASE_FILE_NAME},x)}", "a"},
      // An application keyword gives a LOOP its count, evaluated with the callback's context;
      // the body is repeated with only inner LOOPs expanded, the rest in the main pass.
      {"{%LOOP L1 {%FILE_NO}(x)}", "xxx"},
      {"{%LOOP L1 2([L_IDX(L1)]{%FILE_NAME},)}", "1a.xdw,2a.xdw,"},
      // IF operands may use every keyword; the chosen branch is evaluated in the main pass.
      {"{%IF({%FILE_NO}=3,{%FILE_NAME},no)}", "a.xdw"},
      {"{%IF({%TOTAL_FILE_COUNT}>{%FILE_NO},more,last)}", "more"},
      // A name on no list stays as written.
      {"{%NO_SUCH_KEYWORD(x)}", "{%NO_SUCH_KEYWORD(x)}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
  }
  EXPECT_TRUE(messages_.All().empty());
}

// A text evaluated again (as a step's texts are, for every file) follows what it reads each
// time, in every pass: nothing of an earlier evaluation is taken over but the analysis of
// texts whose LOOP and IF passes found nothing to do.
TEST_F(AppMacroPassesTest, TheSameTextEvaluatedAgainFollowsTheData) {
  const std::vector<std::string> texts = {"{%FILE_NO}", "{%IF({%FILE_NO}=3,yes,no)}",
                                          "{%LOOP L1 {%FILE_NO}(x)}", "a{%LEFT({%FILE_NAME},1)}"};
  const std::vector<std::string> third = {"3", "yes", "xxx", "aa"};
  const std::vector<std::string> first = {"1", "no", "x", "aa"};
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      context_ = ContextBuilder().File("/in/sub/a.xdw").FileNo(3, 5).Step("S1", "P1", "移動");
      EXPECT_EQ(Evaluate(texts[i]), third[i]) << texts[i];
      context_ = ContextBuilder().File("/in/sub/a.xdw").FileNo(1, 5).Step("S1", "P1", "移動");
      EXPECT_EQ(Evaluate(texts[i]), first[i]) << texts[i];
    }
  }
}

// Each half is a text with unbalanced braces, which the processor answers with the empty text.
TEST_F(AppMacroPassesTest, ACallWrittenAcrossThePartSeparatorIsNotEvaluated) {
  EXPECT_EQ(Evaluate("a#--{%FILE_#--NAME}#--b"), "ab");
}

TEST_F(AppMacroPassesTest, ConditionFormKnowsOnlyTheBuiltInsAndFourApplicationNames) {
  ScriptedCallback callback({{"GET_G", "v"}, {"FILE_NAME", "f"}, {"SETTING_NAME", "s"}});
  AppMacroReplaceClass runner;
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"{%FILE_NAME}", "{%FILE_NAME}"},
      {"{%GET_G(n)}", "v"},
      {"{%SETTING_NAME}/{%TRIM( ab )}", "s/ab"},
      {"{%LOOP L1 2(x)}", "{%LOOP L1 2(x)}"},
      // IF operands see the built-ins only: the call text itself is compared.
      {"{%IF({%GET_G(n)}=v,yes,no)}", "no"},
      {"{%IF({%LEN(abc)}=3,{%GET_G(n)},no)}", "v"},
      {"a#--b", "a#--b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runner.MacroReplace2(c.text, &callback), c.expected) << c.text;
  }
  EXPECT_EQ(callback.calls, (std::vector<std::string>{"%GET_G(n)", "%SETTING_NAME", "%GET_G(n)"}));
}

TEST_F(AppMacroPassesTest, FullFormHandsEveryApplicationCallToTheCallbackAsWritten) {
  ScriptedCallback callback({{"SET_U", ""}, {"GET_U", "1,2"}, {"Get_U", "3"}});
  AppMacroReplaceClass runner;
  EXPECT_EQ(runner.MacroReplace("{%SET_U(g,k,{%GET_U(g,j)})}{%Get_U(g, k)}", &callback), "3");
  EXPECT_EQ(callback.calls,
            (std::vector<std::string>{"%GET_U(g,j)", "%SET_U(g,k,\x01" "1,2\x02)", "%Get_U(g, k)"}));
}

// The white lists are shared by every evaluation of the thread; one that ends by an error must
// leave them whole for the next.
TEST_F(AppMacroPassesTest, AnEvaluationEndedByAnErrorLeavesTheWhiteListsWhole) {
  class Failing : public macro::MacroReplaceCallback {
   public:
    std::string MacroReplaceClass_ReplaceCustom(const std::string&, const std::string&) override {
      common::Raise(6000, "test", "no such key");
    }
  } failing;
  for (const char* text : {"{%FILE_NAME}", "{%LOOP L1 {%FILE_NO}(x)}", "{%IF({%FILE_NO}=1,a,b)}"}) {
    EXPECT_THROW(AppMacroReplaceClass().MacroReplace(text, &failing), common::RaisedError);
    EXPECT_THROW(AppMacroReplaceClass().MacroReplace2("{%GET_G(x)}", &failing), common::RaisedError);
  }
  EXPECT_EQ(Evaluate("{%IF({%FILE_NO}=3,{%LOOP L1 2({%FILE_NAME})},)}"), "a.xdwa.xdw");
  EXPECT_EQ(EvaluateCondition("{%IF(1=1,{%FILE_NAME},)}"), "{%FILE_NAME}");
}

TEST_F(AppMacroPassesTest, ServiceCallersShowNoDialogsInAnyPass) {
  const std::string text =
      "{%MSGBOX(a)}{%IF({%MSGBOX(b)}=x,1,2)}{%LOOP L1 {%LEN({%MSGBOX(c)})}(z)}";
  struct Case {
    std::string caller;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"Veskolm Command", 0}, {"Veskolm Service", 0}, {"Veskolm Manual", 4}, {"", 4}};
  for (const Case& c : cases) {
    veskolm::testing::HeadlessUiServices ui;
    common::ThisThread().ui = &ui;
    run::ThisRunThread().gCallProgramName = c.caller;
    Evaluate(text);
    EvaluateCondition("{%MSGBOX(d)}");
    common::ThisThread().ui = nullptr;
    EXPECT_EQ(ui.Boxes().size(), c.boxes) << c.caller;
  }
}

}  // namespace
}  // namespace veskolm::appmacro
