// Nested runs: a text evaluated from inside a keyword sees and changes the caller's context,
// its failing keywords are reported one by one, and a text that reaches itself again ends at
// the nesting limit with status 8 instead of exhausting the stack.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "AppMacroTestSupport.h"
#include "common/base/CodePage.h"
#include "support/TempDir.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;
using testing::kRuleA;
using testing::kRuleB;
using Texts = std::vector<std::string>;

class AppNestedRunsTest : public AppMacroTest {
 protected:
  void SetUp() override { context_ = ContextBuilder().File("/in/a.xdw").SavedFile("/in/a.xdw"); }
  std::string MacroFile(const std::string& name, const std::string& text) {
    return dir_.Write(name, common::ToAnsi(text));
  }
  veskolm::testing::TempDir dir_;
};

TEST_F(AppNestedRunsTest, APathChangedInsideAMacroFileHoldsForTheCallerUnderRuleB) {
  const std::string file = MacroFile("change.txt", "{%CHANGE_FILE(/other/b.xdw)}");
  const std::string text = "{%LOAD_MACRO(" + file + ")}{%FILE_NAME}";
  EXPECT_EQ(Evaluate(text, kRuleB), "b.xdw");
  EXPECT_EQ(callback_->Context().PathFileName, "/other/b.xdw");
  // Under rule A the change ends with the LOAD_MACRO call.
  EXPECT_EQ(Evaluate(text, kRuleA), "a.xdw");
  EXPECT_EQ(callback_->Context().PathFileName, "/in/a.xdw");
}

TEST_F(AppNestedRunsTest, RunNestedMacroAnswersWithTheRunnersContext) {
  AppMacroReplaceClass answerer(ContextBuilder().File("/in/x.xdw").FileNo(2, 9).Page(4, 6));
  EXPECT_EQ(answerer.RunNestedMacro("{%FILE_NAME}:{%FILE_NO}/{%TOTAL_FILE_COUNT}"), "x.xdw:2/9");
  EXPECT_EQ(answerer.RunNestedMacro("{%CHANGE_FILE(/y/z.xdw)}{%FILE_NAME}"), "z.xdw");
  EXPECT_EQ(answerer.PathFileName(), "/y/z.xdw");
  EXPECT_EQ(answerer.Context().NowProcScopeEndPage, 6);  // kept here, not handed on
  EXPECT_EQ(answerer.RunNestedMacro(""), "");
}

TEST_F(AppNestedRunsTest, AMacroFileThatLoadsItselfEndsAtTheNestingLimit) {
  const std::string file = dir_.File("self.txt");
  MacroFile("self.txt", "x{%LOAD_MACRO(" + file + ")}");
  EXPECT_EQ(Evaluate("{%LOAD_MACRO(" + file + ")}"),
            std::string(kNestedMacroDepthLimit, 'x'));
  const Texts msg1 = messages_.Texts("Msg1");
  ASSERT_EQ(msg1.size(), static_cast<std::size_t>(kNestedMacroDepthLimit) + 2);
  EXPECT_EQ(msg1.back(),
            "マクロでエラー発生が発生しました。 マクロの入れ子が" +
                std::to_string(kNestedMacroDepthLimit) +
                "段を超えたため、これ以上展開しません。 マクロ = {%LOAD_MACRO(" + file + ")}");
  EXPECT_EQ(messages_.Texts("Msg2"), Texts{msg1.back()});
  EXPECT_TRUE(Raised());
  // The limit counts the runs active now, not the runs so far.
  messages_.Clear();
  EXPECT_EQ(Evaluate("{%LOAD_MACRO(" + file + ")}").size(),
            static_cast<std::size_t>(kNestedMacroDepthLimit));
}

// The deepest nesting the limit allows fits a thread's stack with room to spare: run it on a
// thread with a small stack.
TEST_F(AppNestedRunsTest, TheNestingLimitFitsASmallStack) {
  const std::string file = dir_.File("deep.txt");
  // Each level evaluates the next inside an IF operand, the deepest path through the processor.
  MacroFile("deep.txt", "{%IF({%LOAD_MACRO(" + file + ")}=,{%FILE_NAME},)}");
  struct Run {
    AppMacroContext context;
    std::string text;
    std::string lastMessage;
    std::size_t messages = 0;
  } run{context_, "{%LOAD_MACRO(" + file + ")}", "", 0};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 1024 * 1024);  // a release build needs under 256 KiB
  pthread_t thread;
  const auto body = [](void* argument) -> void* {
    auto* r = static_cast<Run*>(argument);
    veskolm::testing::ThreadMessages messages;
    AppKeywordCallback callback(r->context, kRuleA);
    AppMacroReplaceClass().MacroReplace(r->text, &callback);
    r->messages = messages.Texts("Msg1").size();
    if (r->messages != 0) r->lastMessage = messages.Texts("Msg1").back();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_NE(run.lastMessage.find("マクロの入れ子が"), std::string::npos);
  EXPECT_EQ(run.messages, static_cast<std::size_t>(kNestedMacroDepthLimit) + 2);
}

}  // namespace
}  // namespace veskolm::appmacro
