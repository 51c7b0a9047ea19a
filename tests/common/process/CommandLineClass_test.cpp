// Taking command lines apart and putting them together again.
#include "common/process/CommandLineClass.h"

#include <gtest/gtest.h>

namespace veskolm::common {
namespace {

// A tree's entries as "key=value" texts, in order.
std::vector<std::string> EntriesOf(const StructuredDataPtr& tree) {
  std::vector<std::string> entries;
  // Numbers run from 1, so the loop goes up to Count() itself; an empty tree gives an empty list.
  for (std::int16_t i = 1; i <= tree->Count(); ++i) {
    entries.push_back(tree->DataKeyOfNumber(i) + "=" + tree->DataValueOfNumber(i));
  }
  return entries;
}

TEST(CommandLineClassTest, AnalyzesLines) {
  using List = std::vector<std::string>;
  struct Case {
    std::string line;
    std::string exeName;
    std::string argument;
    List files;
    List switches;
    List switchArguments;
  };
  // Each blank outside quotation marks separates, so two in a row leave an empty item that is
  // numbered as a file: "prog a  b" gives 2= between a and b, and the trailing blank of the quoted
  // case gives 3=, though Argument() comes back trimmed there. One leading blank is tolerated, but
  // two leave the program name empty and turn prog into file 1.
  const Case cases[] = {
      {"prog.exe -Pname a.xdw b.xdw", "prog.exe", "-Pname a.xdw b.xdw", {"1=a.xdw", "2=b.xdw"},
       {"P=-Pname"}, {"P=name"}},
      {"\"/opt/my tools/prog\"  -x \"a b.xdw\" ", "/opt/my tools/prog", "-x \"a b.xdw\"",
       {"1=", "2=a b.xdw", "3="}, {"X=-x"}, {}},
      {"prog /h -? -a", "prog", "/h -? -a", {}, {"H=/h", "?=-?", "A=-a"}, {}},
      {"prog -afoo -A", "prog", "-afoo -A", {}, {"A=-A"}, {"A=foo"}},  // the later switch wins
      {"prog /Pone -ptwo", "prog", "/Pone -ptwo", {}, {"P=-ptwo"}, {"P=two"}},
      {"prog - / x", "prog", "- / x", {"1=x"}, {}, {}},
      {"prog a  b", "prog", "a  b", {"1=a", "2=", "3=b"}, {}, {}},
      {" prog a", "prog", "a", {"1=a"}, {}, {}},
      {"  prog a", "", "prog a", {"1=prog", "2=a"}, {}, {}},
      {"prog x\"a b\"y", "prog", "x\"a b\"y", {"1=xa by"}, {}, {}},
      {"prog \"a b", "", "prog \"a b", {}, {}, {}},  // unbalanced: no item at all
      {"prog -P設定 -あいう", "prog", "-P設定 -あいう", {}, {"P=-P設定", "あ=-あいう"},
       {"P=設定", "あ=いう"}},
      {"prog", "prog", "", {}, {}, {}},
  };
  for (const auto& c : cases) {
    CommandLineClass line;
    line.AnalyzeComanndLine(c.line);
    EXPECT_EQ(line.Command(), c.line);
    EXPECT_EQ(line.ExeName(), c.exeName) << c.line;
    EXPECT_EQ(line.Argument(), c.argument) << c.line;
    EXPECT_EQ(EntriesOf(line.Files()), c.files) << c.line;
    EXPECT_EQ(EntriesOf(line.Switch()), c.switches) << c.line;
    // In "prog -afoo -A" the two trees part ways: -A replaces the switch under key A but brings no
    // argument of its own, so the earlier foo stays.
    EXPECT_EQ(EntriesOf(line.SwitchArgument()), c.switchArguments) << c.line;
  }
}

TEST(CommandLineClassTest, SwitchesAnswerInEitherCase) {
  CommandLineClass line;
  line.AnalyzeComanndLine("VeskolmCmd -P設定 a.xdw");
  // Keys are stored in upper case, yet a lower-case "p" has to find them too.
  EXPECT_TRUE(line.Switch()->Exists("p"));
  EXPECT_EQ(line.SwitchArgument()->DataValue("p"), "設定");
  EXPECT_FALSE(line.Switch()->Exists("H"));
}

TEST(CommandLineClassTest, AnEmptyArgumentAnalyzesTheCommandSetBefore) {
  CommandLineClass line;
  line.AnalyzeComanndLine();
  EXPECT_EQ(line.ExeName(), "");
  EXPECT_EQ(line.Files()->Count(), 0);

  line.SetCommand("prog a");
  line.AnalyzeComanndLine("");
  EXPECT_EQ(line.ExeName(), "prog");
  // A second analysis adds to the trees: the files count on.
  line.AnalyzeComanndLine("other b -x");
  // The program name is replaced while the file numbers carry on, so a caller who wants the files
  // of one line alone needs a new object.
  EXPECT_EQ(line.ExeName(), "other");
  EXPECT_EQ(EntriesOf(line.Files()), (std::vector<std::string>{"1=a", "2=b"}));
}

TEST(CommandLineClassTest, CreatesLines) {
  CommandLineClass line;
  line.SetExeName("prog.exe");
  // The blank after the program name is written even when nothing follows, yet Argument() stays
  // empty.
  EXPECT_EQ(line.CreateCommandLine(), "prog.exe ");
  EXPECT_EQ(line.Argument(), "");

  line.Files()->AddData("a b.txt");
  line.Files()->AddData("c.txt");
  // The value comes first and the key second, the same X=-x that an analysis stores.
  line.Switch()->AddData("-x", "X");
  EXPECT_EQ(line.CreateCommandLine(), "prog.exe \"a b.txt\" c.txt -x");
  EXPECT_EQ(line.Command(), "prog.exe \"a b.txt\" c.txt -x");
  EXPECT_EQ(line.Argument(), "\"a b.txt\" c.txt -x");
  // Building the line leaves the Files() tree at its end, which matters to a caller who steps
  // through it afterwards.
  EXPECT_TRUE(line.Files()->EndOfData());

  // What a line analyses into, it is built back from.
  CommandLineClass again;
  again.AnalyzeComanndLine(line.Command());
  EXPECT_EQ(again.CreateCommandLine(), line.Command());
}

}  // namespace
}  // namespace veskolm::common
