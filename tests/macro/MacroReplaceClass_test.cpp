// One evaluation pass: the white list decides what is evaluated, inner calls first, the host
// gets the names it owns as written, results keep their commas and backslashes inside the call
// around them, and no result marker is left in the output.
#include "macro/MacroReplaceClass.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "MacroTestSupport.h"
#include "macro/KeywordNames.h"
#include "macro/LevelAnalyzeClass2.h"
#include "macro/LevelEventClass.h"
#include "macro/MacroDefaultKeywords.h"

namespace veskolm::macro {
namespace {

using testing::Caught;
using testing::FakeHost;
using testing::OnePass;

struct PassCase {
  std::string text;
  std::initializer_list<std::string> whiteList;
  std::string expected;
};

TEST(MacroReplaceClassTest, EvaluatesWhiteListedCallsAndLeavesTheOthers) {
  FakeHost host;
  host.Returns("X", "a,b");
  host.Returns("EMPTY", "");
  host.Returns("PATH", "C:\\in");
  host.Returns("NAME", "ECHO");
  const std::string markers = "a\x01" "b\x02" "c";
  const PassCase cases[] = {
      {"", {"ECHO"}, ""},
      {"abc", {"ECHO"}, "abc"},
      {"a{b}c", {"ECHO"}, "a{b}c"},
      {"a{ }c{}", {"ECHO"}, "a{ }c{}"},
      {"{%DATE(yyyy)}", {}, "{%DATE(yyyy)}"},
      {"<{%ECHO(x)}>", {"ECHO"}, "<x>"},
      {"<{%ECHO(x)}>", {"echo"}, "<x>"},  // the white list ignores letter case
      {"{%ECHO(x)}", {"ECHO2"}, "{%ECHO(x)}"},
      {"{%ECHO (x)}", {"ECHO"}, "{%ECHO (x)}"},  // the name keeps its blank
      {"{%(x)}{%}", {"ECHO"}, "{%(x)}{%}"},
      // Inner results are in place inside a call that stays.
      {"{%OTHER({%X()},{%ECHO(y)})}", {"X", "ECHO"}, "{%OTHER(a,b,y)}"},
      {"{%ECHO({%OTHER({%X()})})}", {"X", "ECHO"}, "{%OTHER(a,b)}"},
      // A result keeps its comma inside the call around it.
      {"{%HLEFT({%X()},2)}", {"X", "HLEFT"}, "a,"},
      {"{%ARGS({%X()},{%PATH()},z)}", {"X", "PATH", "ARGS"}, "a,b|C:\\in|z"},
      {"{%ARGS(a\\,b,c\\\\,d)}", {"ARGS"}, "a,b|c\\|d"},
      // Three levels deep.
      {"[{%ECHO(1{%ECHO(2{%ECHO(3)}2)}1)}]", {"ECHO"}, "[12321]"},
      // An empty result removes the call.
      {"a{%EMPTY()}b", {"EMPTY"}, "ab"},
      // A level-1 text that starts with a per cent sign is dispatched like a call.
      {"%ECHO( a )", {"ECHO"}, " a "},
      {"%xyz", {"ECHO"}, "%xyz"},
      {"%ECHO(a", {"ECHO"}, "%ECHO(a"},  // the host's pattern decides
      // Unbalanced range strings give an empty text.
      {"{{%ECHO( a )}", {"ECHO"}, ""},
      {"{%ECHO(a)}}", {"ECHO"}, ""},
      // Characters 1 and 2 leave no pass, also those of the input.
      {markers, {}, "abc"},
      {"0123456\x01" "89abcde\x02" "g\x01\x02hijklmnop\x01", {}, "012345689abcdeghijklmnop"},
      {"<{%ECHO(0123456789)}{%X()}>\x02", {"ECHO", "X"}, "<0123456789a,b>"},
      // The whole text is a call's only as written with its results' markers.
      {"%{%NAME()}(x)", {"NAME", "ECHO"}, "%ECHO(x)"},
      {"{%EMPTY()}%ECHO(b)", {"EMPTY", "ECHO"}, "b"},
      {"{%X()}%ECHO(b)", {"X", "ECHO"}, "a,b%ECHO(b)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OnePass(c.text, c.whiteList, &host), c.expected) << c.text;
  }
}

TEST(MacroReplaceClassTest, TheHostGetsTheNameAsWrittenAndInnerCallsFirst) {
  FakeHost host;
  EXPECT_EQ(OnePass("{%File_Name()}-{%Outer({%Inner(1)},{%ECHO(2)})}",
                    {"FILE_NAME", "OUTER", "INNER", "ECHO"}, &host),
            "?File_Name-?Outer");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"File_Name", "%File_Name()"},
      {"Inner", "%Inner(1)"},
      {"ECHO", "%ECHO(2)"},
      {"Outer", "%Outer(\x01?Inner\x02,\x01" "2\x02)"},
  };
  EXPECT_EQ(host.calls, expected);
}

TEST(MacroReplaceClassTest, LoopNamesAreDispatchedAsLoop) {
  FakeHost host;
  // A name starting with LOOP is LOOP: it needs LOOP on the list and never reaches the host.
  EXPECT_EQ(OnePass("{%LOOPX(a)}", {"LOOPX"}, &host), "{%LOOPX(a)}");
  EXPECT_EQ(OnePass("{%LOOPX(a)}", {"LOOP"}, &host), "%LOOPX(a)");
  EXPECT_EQ(OnePass("{%loop i 3(a)}", {"LOOP"}, &host), "%loop i 3(a)");
  EXPECT_TRUE(host.calls.empty());
  // A built-in name is compared without letter case, but its handler wants it in capitals.
  EXPECT_EQ(OnePass("{%if(1=1,a,b)}", {"IF"}, &host), "%if(1=1,a,b)");
  EXPECT_TRUE(host.calls.empty());
}

TEST(MacroReplaceClassTest, OtherRangeStrings) {
  FakeHost host;
  MacroReplaceClass processor;
  processor.SetCallBackObject(&host);
  processor.SetRangeKeyword("<<", ">>");
  processor.ExecKeyword()->AddData("ECHO", "ECHO");
  EXPECT_EQ(processor.MacroReplace("a<<%ECHO(b)>>c{%ECHO(d)}<<%NO()>>"), "abc{%ECHO(d)}<<%NO()>>");
  // A text analysed for other range strings is analysed for the processor's.
  EXPECT_EQ(processor.MacroReplace(AnalyzeForPass("a<<%ECHO(b)>>c{%ECHO(d)}", "{", "}")),
            "abc{%ECHO(d)}");
  EXPECT_EQ(processor.MacroReplace(AnalyzeForPass("a<<%ECHO(b)>>c", "<<", ">>")), "abc");
}

TEST(MacroReplaceClassTest, ErrorsEndThePass) {
  FakeHost host;
  host.Add("FAIL", [](const std::string&) -> std::string {
    common::Raise(common::kErrValidation, "host", "ホストのエラー");
  });
  const auto hostError = Caught([&] { OnePass("a{%FAIL()}", {"FAIL"}, &host); });
  EXPECT_EQ(hostError.number, 6300);
  EXPECT_EQ(hostError.description, "ホストのエラー");

  // A pass after one ended by an error starts from nothing, on a new processor or the same.
  MacroReplaceClass processor;
  processor.SetCallBackObject(&host);
  testing::FillList(*processor.ExecKeyword(), {"FAIL", "ECHO"});
  EXPECT_EQ(Caught([&] { processor.MacroReplace("a{%ECHO(b{%ECHO(c{%FAIL()})})}"); }).number,
            6300);
  EXPECT_EQ(processor.MacroReplace("<{%ECHO(x{%ECHO(y)})}>"), "<xy>");
  EXPECT_EQ(OnePass("<{%ECHO(x{%ECHO(y)})}>", {"ECHO"}, &host), "<xy>");

  const auto nesting = Caught([&] { OnePass("}{", {"ECHO"}, &host); });
  EXPECT_EQ(nesting.number, 5000);
  EXPECT_NE(nesting.description.find("ErrNo = 5000"), std::string::npos);

  // A tree walk needs a running pass to take its texts.
  MacroReplaceClass idle;
  EXPECT_EQ(Caught([&] { common::StructuredDataClass::Create()->Accept(idle); }).number, 91);

  // A name the processor does not know needs a host; a name off the list does not.
  EXPECT_EQ(Caught([] { OnePass("{%HOSTED()}", {"HOSTED"}); }).number, 91);
  EXPECT_EQ(OnePass("{%HOSTED()}", {}), "{%HOSTED()}");
}

TEST(MacroReplaceClassTest, TheDefaultListAndTheSharedWhiteLists) {
  MacroReplaceClass processor;
  processor.SetMainDefaultKeyword();
  processor.SetMainDefaultKeyword();  // adding again makes no duplicates
  const common::StructuredDataPtr& list = processor.ExecKeyword();
  ASSERT_EQ(list->Count(), 42);
  for (std::size_t i = 0; i < kDefaultKeywordList.size(); ++i) {
    EXPECT_EQ(list->DataKeyOfNumber(static_cast<std::int16_t>(i + 1)), kDefaultKeywordList[i]);
  }
  EXPECT_FALSE(list->Exists("IF"));
  EXPECT_FALSE(list->Exists("LOOP"));
  EXPECT_EQ(processor.LoopIfExecKeyword()->Count(), 0);
  processor.SetLoopDefaultKeyword();
  EXPECT_EQ(processor.LoopIfExecKeyword()->Count(), 42);

  // The processor shares a node handed over, and empties it when it ends.
  const common::StructuredDataPtr shared = common::StructuredDataClass::Create();
  {
    FakeHost host;
    MacroReplaceClass borrower;
    borrower.SetCallBackObject(&host);
    borrower.SetExecKeyword(shared);
    shared->AddData("ECHO", "ECHO");
    EXPECT_EQ(borrower.MacroReplace("{%ECHO(x)}"), "x");
  }
  EXPECT_EQ(shared->Count(), 0);
}

// A host that evaluates a text on the very processor that called it leaves the outer pass whole.
TEST(MacroReplaceClassTest, AHostMayEvaluateOnTheCallingProcessor) {
  MacroReplaceClass processor;
  FakeHost host;
  host.Add("REENTER", [&](const std::string&) { return processor.MacroReplace("<{%ECHO(in)}>"); });
  processor.SetCallBackObject(&host);
  testing::FillList(*processor.ExecKeyword(), {"REENTER", "ECHO"});
  EXPECT_EQ(processor.MacroReplace("a{%ECHO({%REENTER()})}b"), "a<in>b");
}

// A text is evaluated alike each time, also when a keyword in it evaluates more texts than the
// thread keeps analysed while the outer text's walk goes on, and a text under other range
// strings is another text.
TEST(MacroReplaceClassTest, TextsEvaluateAlikeWhateverTheHostEvaluatesMeanwhile) {
  MacroReplaceClass processor;
  FakeHost host;
  int round = 0;
  host.Add("MANY", [&](const std::string&) {
    int evaluated = 0;
    for (int i = 0; i < 40; ++i) {
      const std::string number = std::to_string(i + 100 * round);
      if (processor.MacroReplace("{%ECHO(" + number + ")}") == number) ++evaluated;
    }
    ++round;
    return std::to_string(evaluated);
  });
  processor.SetCallBackObject(&host);
  testing::FillList(*processor.ExecKeyword(), {"MANY", "ECHO"});
  const std::string text = "[{%ECHO(x)}{%MANY()}|{%ECHO(y)}{%MANY()}]";
  EXPECT_EQ(processor.MacroReplace(text), "[x40|y40]");
  EXPECT_EQ(processor.MacroReplace(text), "[x40|y40]");
  processor.SetRangeKeyword("<<", ">>");
  EXPECT_EQ(processor.MacroReplace(text), text);
  EXPECT_EQ(round, 4);
}

// What a walk of the text's nesting through the plain level accumulator gives, the processor
// answering each closed level; "error N" for a raised error.
std::string WalkedThroughTheAccumulator(MacroReplaceClass& processor, const std::string& text) {
  try {
    LevelAnalyzeClass2 analyzer;
    analyzer.SetRegEx(false);
    analyzer.SetOmitTag(true);
    LevelEventClass levels;
    levels.SetCallBackObject(&processor);
    for (const LevelSegment& segment : analyzer.AnalyzeSegments(text, "{", "}")) {
      levels.PushString(segment.text, segment.level);
    }
    std::string result = levels.TakeLevelText(1);
    if (IsCallText(result)) result = processor.LevelEventClass_LevelEvent(result, 1);
    std::erase(result, kResultStart);
    std::erase(result, kResultEnd);
    return result;
  } catch (const common::RaisedError& error) {
    return "error " + std::to_string(error.Number());
  }
}

std::string Passed(MacroReplaceClass& processor, const std::string& text) {
  try {
    return processor.MacroReplace(text);
  } catch (const common::RaisedError& error) {
    return "error " + std::to_string(error.Number());
  }
}

// A pass answers what the analysis found of its calls, and keeps their dispatch with them: it
// must give what the plain accumulator gives, under one white list after another, each text
// evaluated again under each.
TEST(MacroReplaceClassTest, APassGivesWhatThePlainAccumulatorGives) {
  const std::vector<std::string> pieces = {
      "{", "{", "}", "}", "%", "(", ")", ",", "\\", "\n", "a", "2", "%ECHO(", "%echo(",
      "%LEFT(", "%X(", "%NAME(", "%EMPTY(", "%HLEFT(", "%IF(", "%if(", "%LOOP i 2(", "%LOOPX(",
      "\x01", "\x02", "%ECHO()}", "{%X()}", "{%ECHO(", ",1)}", "=a,", "ECHO"};
  FakeHost host;
  host.Returns("X", "a,b");
  host.Returns("EMPTY", "");
  host.Returns("NAME", "ECHO");
  const KeywordNames many{"ECHO", "LEFT", "X", "NAME", "EMPTY", "HLEFT", "IF", "LOOP"};
  const KeywordNames few{"echo", "X", "LOOPX"};
  const common::StructuredDataPtr node = common::StructuredDataClass::Create();
  testing::FillList(*node, {"LEFT", "NAME", "EMPTY", "ECHO", "IF"});
  MacroReplaceClass processor;
  processor.SetCallBackObject(&host);
  testing::FillList(*processor.LoopIfExecKeyword(), {"ECHO", "X", "IF", "LOOP"});
  const auto under = [&](int list) {
    if (list == 0) processor.SetExecKeyword(many);
    if (list == 1) processor.SetExecKeyword(few);
    if (list == 2) processor.SetExecKeyword(node);
  };
  std::mt19937 random(20261218);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 12);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    for (int i = count(random); i > 0; --i) text += pieces[piece(random)];
    for (const int list : {0, 1, 0, 2, 1}) {
      under(list);
      const std::string expected = WalkedThroughTheAccumulator(processor, text);
      ASSERT_EQ(Passed(processor, text), expected) << "list " << list << ": " << text;
    }
  }
  processor.SetExecKeyword(nullptr);
}

// A fixed white list that gains a name is another list for the calls met before it did.
TEST(MacroReplaceClassTest, ANameAddedToAFixedListCountsForTextsEvaluatedBefore) {
  FakeHost host;
  host.Returns("X", "x");
  KeywordNames names{"ECHO"};
  MacroReplaceClass processor;
  processor.SetCallBackObject(&host);
  processor.SetExecKeyword(names);
  const std::string text = "{%X()}{%ECHO({%X()})}";
  EXPECT_EQ(processor.MacroReplace(text), "{%X()}{%X()}");
  names.Add("X");
  EXPECT_EQ(processor.MacroReplace(text), "xx");
}

}  // namespace
}  // namespace veskolm::macro
