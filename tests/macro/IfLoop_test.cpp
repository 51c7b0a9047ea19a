// IF and LOOP: the chosen branch and the repeated body come back as macro text for the later
// passes; operands and counts are evaluated by nested processors with the host's keywords.
#include <gtest/gtest.h>

#include <string>

#include "MacroTestSupport.h"
#include "macro/MacroReplaceClass.h"

namespace veskolm::macro {
namespace {

using testing::Caught;
using testing::FakeHost;
using testing::OnePass;
using testing::ThreePasses;

std::string IfPass(const std::string& text, FakeHost& host) {
  return OnePass(text, {"IF"}, &host, {"A", "ECHO", "X"});
}

std::string LoopPass(const std::string& text, FakeHost& host) {
  return OnePass(text, {"LOOP"}, &host, {"N", "ECHO"});
}

TEST(IfTest, ChoosesTheThenOrTheElseText) {
  FakeHost host;
  host.Returns("A", "1");
  host.Returns("X", "a,b");
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"{%IF({%A()}=1,yes,no)}", "yes"},
      {"{%IF({%A()}!=1,yes,no)}", "no"},
      {"{%IF(x=x, {%DATE(yyyy)},no)}", " {%DATE(yyyy)}"},  // left for the main pass
      {"{%IF(x=y,yes, {%DATE(yyyy)} )}", " {%DATE(yyyy)} "},
      // Numbers compare as numbers, other texts by their character codes.
      {"{%IF(10>9,a,b)}", "a"},
      {"{%IF(10>9a,a,b)}", "b"},
      {"{%IF(1.0=1,a,b)}", "a"},
      {"{%IF(1e1=10,a,b)}", "b"},   // exponent notation is no number here
      {"{%IF(1,000=1000,a,b)}", "%IF(1,000=1000,a,b)"},  // four parts
      {"{%IF(-2<1,a,b)}", "a"},
      {"{%IF(-2<-10,a,b)}", "b"},
      {"{%IF(0.00001=0,a,b)}", "a"},  // four decimal places
      {"{%IF(abc<abd,a,b)}", "a"},
      {"{%IF(B<a,a,b)}", "a"},
      {"{%IF(𠀋<｡,a,b)}", "a"},  // by UTF-16 units: a surrogate pair sorts below U+FF61
      {"{%IF(x>=x,a,b)}", "a"},
      {"{%IF(x<=w,a,b)}", "b"},
      {"{%IF( a = a ,yes,no)}", "no"},  // outer blanks stay part of the operands
      {"{%IF( a = a,yes,no)}", "no"},
      {"{%IF(a = a,yes,no)}", "yes"},
      {"{%IF(=,yes,no)}", "yes"},  // two empty operands
      // Commas: escaped at the IF's own level, or inside an inner call.
      {"{%IF(a\\,b=a\\,b,yes,no)}", "yes"},
      {"{%IF({%ECHO(p,q)}=p\\,q,yes,no)}", "yes"},
      {"{%IF({%X()}=a,yes,no)}", "no"},
      {"{%IF(a\\\\=a\\\\,yes,no)}", "yes"},  // "\\" is one backslash, not an escape
      {"{%IF(x=x,a\\,b,c)}", "a,b"},
      {"{%IF(x=x,{%ECHO(a,b)},c)}", "{%ECHO(a,b)}"},
      // Malformed calls come back as their call text.
      {"{%IF(a=b,c)}", "%IF(a=b,c)"},
      {"{%IF(a=b,c,d,e)}", "%IF(a=b,c,d,e)"},
      {"{%IF(a=>b,c,d)}", "%IF(a=>b,c,d)"},
      {"{%IF(ab,c,d)}", "%IF(ab,c,d)"},
      {"{%IF(a=a,c,d}", "%IF(a=a,c,d"},  // no closing parenthesis for the else text
  };
  for (const auto& c : cases) EXPECT_EQ(IfPass(c.text, host), c.expected) << c.text;
}

TEST(IfTest, TheElseTextMaySpanLinesAndTheThenTextKeepsItsBlanks) {
  FakeHost host;
  EXPECT_EQ(IfPass("{%IF(a=b, x ,line1\nline2)}", host), "line1\nline2");
  EXPECT_EQ(IfPass("{%IF(a=a, x ,y)}", host), " x ");
}

TEST(IfTest, OperandsUseTheHostsKeywordsOfTheNestedLists) {
  FakeHost host;
  host.Returns("A", "7");
  host.Returns("B", "7");
  // B is not among the names handed to nested processors: it stays a call and compares as text.
  EXPECT_EQ(IfPass("{%IF({%B()}=7,same,differ)}", host), "differ");
  // Inner IFs are chosen first, in the same pass.
  EXPECT_EQ(IfPass("{%IF({%A()}=7,{%IF(1=2,x,y)},no)}", host), "y");
  EXPECT_EQ(IfPass("{%IF({%IF(1=1,7,8)}={%A()},ok,no)}", host), "ok");
  EXPECT_EQ(ThreePasses("{%IF({%A()}=7,{%IF(1=2,x,y)},no)}", host, {"A"}), "y");
}

TEST(IfTest, ErrorsOfTheOperandsEndThePass) {
  FakeHost host;
  host.Add("FAIL", [](const std::string&) -> std::string {
    common::Raise(common::kErrValidation, "host", "失敗");
  });
  EXPECT_EQ(Caught([&] { OnePass("{%IF({%FAIL()}=1,a,b)}", {"IF"}, &host, {"FAIL"}); }).number,
            6300);
}

TEST(LoopTest, RepeatsTheBodyWithItsIndexes) {
  FakeHost host;
  host.Returns("N", "2.5");
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"{%LOOP i 3([L_IDX(i)]-[L_IDX_R(i)];)}", "1-3;2-2;3-1;"},
      {"{%LOOP i 1(x)}", "x"},
      {"{%LOOP i 0(x)}", ""},
      {"{%LOOP i 007(x)}", "xxxxxxx"},
      {"{%LOOP  idx  2([L_IDX(idx)])}", "12"},
      {"{%LOOP i abc(x)}", "%LOOP i abc(x)"},
      {"{%LOOP i 2.5(x)}", "%LOOP i 2.5(x)"},
      {"{%LOOP i -1(x)}", "%LOOP i -1(x)"},
      {"{%LOOP i3(x)}", "%LOOP i3(x)"},
      {"{%LOOP i 2()}", ""},
      // The count as an inner call; halves go to the even number.
      {"{%LOOP i {%N()}(x)}", "xx"},
      {"{%LOOP i {%ECHO(3.5)}(x)}", "xxxx"},
      {"{%LOOP i {%ECHO(abc)}(x)}", ""},
      {"{%LOOP i {%ECHO( 2 )}(x)}", "xx"},
      // Other calls in the body stay for the later passes.
      {"{%LOOP i 2({%DATE(yyyy)})}", "{%DATE(yyyy)}{%DATE(yyyy)}"},
      {"{%LOOP i 2({%ECHO([L_IDX(i)],x)})}", "{%ECHO(1,x)}{%ECHO(2,x)}"},
      // Nested loops: the inner one first, leaving the outer index for the outer one.
      {"{%LOOP i 2(a{%LOOP j 2([L_IDX(i)].[L_IDX(j)];)})}", "a1.1;1.2;a2.1;2.2;"},
      {"{%LOOP i 2({%LOOP j 2({%LOOP k 2([L_IDX(i)][L_IDX(j)][L_IDX(k)] )})})}",
       "111 112 121 122 211 212 221 222 "},
      // The inner count taken from the outer index.
      {"{%LOOP i 3({%LOOP j [L_IDX(i)](x)})}", "xxxxxx"},
      {"{%LOOP i 2(\nline [L_IDX(i)]\n)}", "\nline 1\n\nline 2\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoopPass(c.text, host), c.expected) << c.text;
}

TEST(LoopTest, ACountBeyondSixteenBitsIsAnOverflow) {
  FakeHost host;
  EXPECT_EQ(Caught([&] { LoopPass("{%LOOP i 40000(x)}", host); }).number, 6);
  EXPECT_EQ(Caught([&] { LoopPass("{%LOOP i {%ECHO(-40000)}(x)}", host); }).number, 6);
  EXPECT_EQ(LoopPass("{%LOOP i {%ECHO(-5)}(x)}", host), "");
}

TEST(LoopTest, AllThreePassesTogether) {
  FakeHost host;
  host.Returns("X", "a,b");
  EXPECT_EQ(ThreePasses("{%LOOP i 3({%ECHO([L_IDX(i)])},)}", host, {"ECHO"}), "1,2,3,");
  EXPECT_EQ(ThreePasses("{%LOOP i 3({%IF([L_IDX(i)]>1,big,small)};)}", host, {"ECHO"}),
            "small;big;big;");
  EXPECT_EQ(ThreePasses("{%LOOP i 2({%HLEFT({%X()},[L_IDX(i)])}|)}", host, {"X", "HLEFT"}),
            "a|a,|");
  EXPECT_EQ(ThreePasses("{%LOOP n 2({%LOOP m 2({%IF([L_IDX(n)]=[L_IDX(m)],=,{%ECHO(x)})})};)}",
                        host, {"ECHO"}),
            "=x;x=;");
}

}  // namespace
}  // namespace veskolm::macro
