// The writer's escapes of a macro argument: what is escaped, what stays as written, and that the
// argument matcher of the keywords takes the escaped text back as one argument.
#include <gtest/gtest.h>

#include <string>

#include "gui/editor/MacroArgumentEscape.h"
#include "macro/MacroArguments.h"

namespace veskolm::gui::editor {
namespace {

TEST(MacroArgumentEscapeTest, CommasAndBackslashesOutsideCallsAreEscaped) {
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
      // Braces that open no call are text.
      {"{a,b}", "{a\\,b}"},
      {"%a,b}", "%a\\,b}"},
      // A call left open is left as written.
      {"a,{%LEFT(b,c", "a\\,{%LEFT(b,c"},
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

}  // namespace
}  // namespace veskolm::gui::editor
