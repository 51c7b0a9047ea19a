// The writer's escapes of a macro argument: what is escaped, what stays as written, that the
// argument matcher of the keywords takes the escaped text back as one argument, and that a whole
// evaluation, parts and passes, hands it over as written and leaves the text around it alone.
#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "appmacro/AppMacroReplaceClass.h"
#include "gui/editor/MacroArgumentEscape.h"
#include "macro/MacroArguments.h"
#include "macro/MacroReplaceCallback.h"

namespace veskolm::gui::editor {
namespace {

const std::string kOpen = "{%STR_CONV(｛,8)}";
const std::string kClose = "{%STR_CONV(｝,8)}";
const std::string kHash = "{%STR_CONV(＃,8)}";

TEST(MacroArgumentEscapeTest, WhatTheMacroLanguageWouldReadOutsideCallsIsEscaped) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"", ""},
      {"請求書", "請求書"},
      {"No,5", "No\\,5"},
      {"C:\\data", "C:\\\\data"},
      // A text that already looks escaped keeps its characters.
      {"a\\,b", "a\\\\\\,b"},
      {",\\", "\\,\\\\"},
      {"一行目,\n二行目", "一行目\\,\n二行目"},
      // Calls stay calls, nested ones included; what follows them is escaped again.
      {"{%LEFT(a,b,1)},c", "{%LEFT(a,b,1)}\\,c"},
      {"x{%IF({%A(1,2)}=1,{b,c},d)}y,z", "x{%IF({%A(1,2)}=1,{b,c},d)}y\\,z"},
      // Braces outside calls come from calls, so the count of braces never changes.
      {"{a,b}", kOpen + "a\\,b" + kClose},
      {"%a,b}", "%a\\,b" + kClose},
      // A call left open is no call: its brace too.
      {"a,{%LEFT(b,c", "a\\," + kOpen + "%LEFT(b\\,c"},
      {"}{%DATE(yyyy)}{", kClose + "{%DATE(yyyy)}" + kOpen},
      // The separator of parts, also inside a call.
      {"#--x", kHash + "--x"},
      {"##--#-", "#" + kHash + "--#-"},
      {"{%LEFT(#--,2)}", "{%LEFT(" + kHash + "--,2)}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EscapeMacroArgument(c.text), c.escaped);
  }
}

TEST(MacroArgumentEscapeTest, TheKeywordsArgumentMatcherTakesTheEscapedTextBackAsOneArgument) {
  for (const std::string text : {"No,5", "C:\\data", "a\\,b", "\\\\,,\\", "末尾\\", "改行,\r\nの後"}) {
    SCOPED_TRACE(text);
    const auto match = macro::MatchMacroArguments(R"(/\%PASTE\(((?:.|\n)*?),(\d+?),(.*?)\)$/k)",
                                                  "%PASTE(" + EscapeMacroArgument(text) + ",12,set)");
    ASSERT_TRUE(macro::HasGroups(match, 3));
    EXPECT_EQ((*match)[3], text);
    EXPECT_EQ((*match)[4], "12");
    EXPECT_EQ((*match)[5], "set");
  }
}

// Records the third argument of every SET_USER_DATA call it answers.
class ArgumentRecorder : public macro::MacroReplaceCallback {
 public:
  std::string MacroReplaceClass_ReplaceCustom(const std::string& vKeyword,
                                              const std::string& vString) override {
    const auto match = macro::MatchMacroArguments(
        R"(/\%SET_USER_DATA\((.*?),(.*?),((?:.|\n)*?)\)$/k)", vString);
    if (vKeyword == "SET_USER_DATA" && macro::HasGroups(match, 3)) values.push_back((*match)[5]);
    return {};
  }
  std::vector<std::string> values;
};

TEST(MacroArgumentEscapeTest, AWholeEvaluationHandsTheTextOverAsWrittenAndKeepsTheRest) {
  const struct {
    std::string text;
    std::string arrives;
  } cases[] = {
      {"No,5 C:\\data", "No,5 C:\\data"},
      // A lone brace emptied the whole part, or closed the call before its last arguments.
      {"}", "}"},
      {"{", "{"},
      {"顔 (^_^)}/", "顔 (^_^)}/"},
      {"a}b{c", "a}b{c"},
      {"{a,b}", "{a,b}"},
      {"a,{%LEFT(b,c", "a,{%LEFT(b,c"},
      // "#--" cut the call in two parts.
      {"#--", "#--"},
      {"x#--y\r\n#--", "x#--y\r\n#--"},
      // Calls are evaluated.
      {"}{%LEFT(abc,2)},{", "}ab,{"},
      {"{%LEFT(#--,2)}", "#-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ArgumentRecorder recorder;
    appmacro::AppMacroReplaceClass runner;
    EXPECT_EQ(runner.MacroReplace("A{%SET_USER_DATA(s,e," + EscapeMacroArgument(c.text) +
                                      ")}B\r\n#--C{%SET_USER_DATA(s,e,z)}D",
                                  &recorder),
              "AB\r\nCD");
    EXPECT_EQ(recorder.values, (std::vector<std::string>{c.arrives, "z"}));
  }
}

}  // namespace
}  // namespace veskolm::gui::editor
