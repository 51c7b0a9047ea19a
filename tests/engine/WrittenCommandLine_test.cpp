// How the command step cuts its written command line before any keyword is evaluated: by the
// program starter's rules, with every macro call whole in its piece.
#include "engine/steps/WrittenCommandLine.h"

#include <gtest/gtest.h>

namespace veskolm::engine::testing {
namespace {

TEST(WrittenCommandLineTest, CutsTheWrittenLineAndKeepsEachCallWhole) {
  using Pieces = std::vector<WrittenArgument>;
  struct Case {
    std::string line;
    Pieces pieces;
  };
  const Case cases[] = {
      {"", {}},
      {"prog  a   b ", {{"prog"}, {"a"}, {"b"}}},
      {"\"/opt/my tools/prog\" \"a b\" x\"c d\"y", {{"/opt/my tools/prog", true}, {"a b", true},
                                                    {"xc dy", true}}},
      {"prog \"\" \"{%FILE_NAME()}\"", {{"prog"}, {"", true}, {"{%FILE_NAME()}", true}}},
      // A call keeps its blanks and quotation marks; what touches it joins its piece.
      {"prog {%COMMAND(/bin/sh -c \"sleep 0.2\")} -o{%N_DATA(QR1.取引先)}.txt",
       {{"prog"}, {"{%COMMAND(/bin/sh -c \"sleep 0.2\")}"}, {"-o{%N_DATA(QR1.取引先)}.txt"}}},
      {"prog {%IF({%N_EXISTS(QR1.a)} = TRUE, \"a b\", c)} d",
       {{"prog"}, {"{%IF({%N_EXISTS(QR1.a)} = TRUE, \"a b\", c)}"}, {"d"}}},
      {"prog \"x {%FILE_NO()} y\" z", {{"prog"}, {"x {%FILE_NO()} y", true}, {"z"}}},
      {"prog \"a b", {{"prog"}, {"a b", true}}},  // an open quotation mark runs to the end
      // Braces that do not pair up: the whole line expands to nothing, so no pieces.
      {"prog {%FILE_NAME()", {}},
      {"prog } {", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrittenArguments(c.line), c.pieces) << c.line;
}

}  // namespace
}  // namespace veskolm::engine::testing
