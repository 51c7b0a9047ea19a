// How a command line becomes the argument list of a started program.
#include "common/process/ProgramArguments.h"

#include <gtest/gtest.h>

namespace veskolm::common {
namespace {

TEST(ProgramArgumentsTest, CutsAtBlanksOutsideQuotationMarks) {
  using List = std::vector<std::string>;
  struct Case {
    std::string line;
    List arguments;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"prog", {"prog"}},
      {"prog a b", {"prog", "a", "b"}},
      {" prog  a   b ", {"prog", "a", "b"}},  // an expanded empty macro leaves no empty argument
      {"\"/opt/my tools/prog\" \"a b\" c", {"/opt/my tools/prog", "a b", "c"}},
      {"prog x\"a b\"y", {"prog", "xa by"}},  // quoted text joins what touches it
      {"prog \"\" b", {"prog", "", "b"}},     // an empty pair is an empty argument
      {"prog \"\"", {"prog", ""}},
      {"prog \"a b", {"prog", "a b"}},        // an open quotation mark runs to the end
      {"prog 日本語 \"ファイル 名.xdw\"", {"prog", "日本語", "ファイル 名.xdw"}},
      {"prog a\tb", {"prog", "a\tb"}},  // only the blank separates
      {"prog 'a b'", {"prog", "'a", "b'"}},  // no shell: apostrophes are plain characters
      {"prog $HOME;rm", {"prog", "$HOME;rm"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitProgramArguments(c.line), c.arguments) << c.line;
}

}  // namespace
}  // namespace veskolm::common
