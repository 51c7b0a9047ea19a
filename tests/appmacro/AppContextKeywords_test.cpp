// The keywords that name the file being processed and its place in the run.
#include <gtest/gtest.h>

#include <string>

#include "AppMacroTestSupport.h"

namespace veskolm::appmacro {
namespace {

using testing::AppMacroTest;
using testing::ContextBuilder;

// Each case sets up a context with a path or a place in the run, evaluates a short text and
// compares the whole result. The path cases run from a table of path, text and expected result,
// while the number cases build their contexts directly. All of them go through the fixture's
// context_, which must be assigned before Evaluate, and its message store stays empty when every
// keyword succeeds.
class AppContextKeywordsTest : public AppMacroTest {};

TEST_F(AppContextKeywordsTest, NamesOfTheFileAndItsPlaceInTheRun) {
  struct Case {
    std::string path;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"/in/sub/a.b.xdw", "{%FILE_NAME}", "a.b.xdw"},
      {"/in/sub/a.b.xdw", "{%FILE_NAME(anything, at all)}", "a.b.xdw"},
      {"/in/sub/a.b.xdw", "{%BASE_FILE_NAME}", "a.b"},
      {"/in/sub/a.b.xdw", "{%FOLDER_PATH}", "/in/sub/"},
      {"/in/sub/a.b.xdw", "{%FOLDER_NAME}", "sub"},
      {"/in/sub/a.b.xdw", "{%FILE_FULL_PATH}", "/in/sub/a.b.xdw"},
      {"/in/sub/a.b.xdw", "{%FILE_NO}/{%TOTAL_FILE_COUNT}", "3/5"},
      {"/受信/請求書 1.xdw", "{%FOLDER_NAME}|{%BASE_FILE_NAME}", "受信|請求書 1"},
      {"/a.xdw", "{%FOLDER_NAME}|{%FOLDER_PATH}", "|/"},
      {"a.xdw", "{%FOLDER_NAME}|{%FOLDER_PATH}|{%FILE_NAME}", "||a.xdw"},
      {"/in/noext", "{%BASE_FILE_NAME}", "noext"},
      // The name's own last dot ends the base name; a folder's dots do not count.
      {"/in/v1.2/noext", "{%BASE_FILE_NAME}", "noext"},
      {"/in/v1.2/.profile", "[{%BASE_FILE_NAME}]", "[]"},
      {"a.b.xdw", "{%BASE_FILE_NAME}", "a.b"},
      {"/in/sub/", "{%FILE_NAME}|{%FOLDER_NAME}", "|"},
      {"", "[{%FILE_NAME}{%FOLDER_PATH}{%FOLDER_NAME}{%BASE_FILE_NAME}{%FILE_FULL_PATH}]", "[]"},
  };
  for (const Case& c : cases) {
    // The context is replaced whole for each row, so no earlier path remains; 3 and 5 are what the
    // "3/5" row reads back.
    context_ = ContextBuilder().File(c.path).FileNo(3, 5);
    EXPECT_EQ(Evaluate(c.text), c.expected) << c.path << " " << c.text;
    // An empty result is still a success: "/a.xdw" has no folder name, yet the status is 0.
    EXPECT_EQ(Status(), 0);
  }
  EXPECT_TRUE(messages_.All().empty());
}

TEST_F(AppContextKeywordsTest, NumbersOutsideAFileRun) {
  context_ = ContextBuilder();
  EXPECT_EQ(Evaluate("{%FILE_NO},{%TOTAL_FILE_COUNT}"), "0,0");
  // The upper end of a signed 32-bit count must come out as plain digits.
  context_ = ContextBuilder().FileNo(100000, 2147483647);
  EXPECT_EQ(Evaluate("{%FILE_NO},{%TOTAL_FILE_COUNT}"), "100000,2147483647");
}

}  // namespace
}  // namespace veskolm::appmacro
